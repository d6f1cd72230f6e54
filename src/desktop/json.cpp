#include "desktop/json.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace desktop {
namespace {

/// Builds the value that the parser reads, in the order of the text. The parser's own builder looks each key up in
/// the object by a search through it, which takes time in the square of the keys; this keeps an index of each open
/// object's keys.
class Builder {
public:
    /// None unless the text was an object.
    std::optional<Json> Take() { return std::move(_read); }

    // What the parser calls.
    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const std::string& /*text*/) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t /*size*/) { return Open(Json::object()); }
    bool key(std::string& key) {
        _open.back().key = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*size*/) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) {
        return false;
    }

private:
    // The parser needs no stack for nesting, but copying and writing do.
    static constexpr std::size_t kDeepest = 128;

    struct Container {
        Json value;
        /// The key of the member that is read next.
        std::string key;
        /// Where each key of an object stands in it.
        std::unordered_map<std::string, std::size_t> places;
    };

    bool Open(Json container) {
        // Only an object will do, and nothing need be read to know that the text is none.
        if (_open.empty() && !container.is_object()) return false;
        if (_open.size() == kDeepest) return false;
        _open.push_back({std::move(container), {}, {}});
        return true;
    }

    bool Close() {
        Json closed = std::move(_open.back().value);
        _open.pop_back();
        return Add(std::move(closed));
    }

    bool Add(Json value) {
        if (_open.empty()) {
            if (!value.is_object()) return false;
            _read = std::move(value);
            return true;
        }
        Container& container = _open.back();
        if (container.value.is_array()) {
            container.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        auto& members = container.value.get_ref<Json::object_t&>();
        const auto [place, isNew] = container.places.try_emplace(container.key, members.size());
        if (isNew) {
            members.emplace_back(std::move(container.key), std::move(value));
        } else {
            // A key given twice has the last value, in the place of the first, as the parser's own builder gives it.
            (members.begin() + static_cast<std::ptrdiff_t>(place->second))->second = std::move(value);
        }
        return true;
    }

    std::vector<Container> _open;
    std::optional<Json> _read;
};

}  // namespace

std::optional<Json> ParseObject(std::string_view text) {
    Builder builder;
    try {
        if (!Json::sax_parse(text, &builder)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return builder.Take();
}

std::string ToText(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace desktop
