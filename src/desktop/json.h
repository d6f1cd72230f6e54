#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

using Json = nlohmann::ordered_json;

/// None unless the text is a JSON object, of a depth that is safe to copy and to write out.
std::optional<Json> ParseObject(std::string_view text);

/// Bytes that aren't UTF-8 are replaced. A negative `indent` gives one line.
std::string ToText(const Json& json, int indent = -1);

}  // namespace desktop
