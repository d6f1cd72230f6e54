#include "desktop/json.h"

#include <stdexcept>

namespace desktop {

std::optional<Json> ParseObject(std::string_view text) {
    // The parser needs no stack for nesting, but copying and writing do.
    constexpr int kDeepest = 128;
    const auto limitDepth = [](int depth, Json::parse_event_t /*event*/, Json& /*parsed*/) {
        if (depth > kDeepest) throw std::length_error("nested too deeply");
        return true;
    };
    try {
        Json json = Json::parse(text, limitDepth);
        if (json.is_object()) return json;
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string ToText(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace desktop
