/*
 * Turns a colour text into channels from 0 to 1: after a "#" it reads hexadecimal digits, anything
 * else it looks up by name, and what it can't read gives the default colour.
 */
#include "game/core/color_converter.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace game {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

constexpr std::array<NamedColor, 8> kNamedColors{{{"black", 0x000000},
                                                  {"white", 0xFFFFFF},
                                                  {"red", 0xFF0000},
                                                  {"green", 0x008000},
                                                  {"blue", 0x0000FF},
                                                  {"yellow", 0xFFFF00},
                                                  {"cyan", 0x00FFFF},
                                                  {"magenta", 0xFF00FF}}};

}  // namespace

engine::Color ColorConverter::ConverHexToRGB(std::string_view hexValue) const {
    if (!hexValue.starts_with('#')) {
        // The match is exact, so "Red" gives the default.
        const auto* named = std::ranges::find(kNamedColors, hexValue, &NamedColor::name);
        return named == kNamedColors.end() ? _defaultColorRGBCode : engine::Color::Rgb(named->rgb);
    }

    const std::string_view digits = hexValue.substr(1);
    // Up to 4 digits count one per channel, more count two; lengths such as 2, 5 or 7 then fail
    // the check below.
    const std::size_t width = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * width && digits.size() != 4 * width) return _defaultColorRGBCode;
    // Alpha stays 1 when only three channels are given.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        const char* begin = digits.data() + i * width;
        unsigned value = 0;
        // The whole channel must be digits: "1G" stops after the "1".
        if (std::from_chars(begin, begin + width, value, 16).ptr != begin + width) return _defaultColorRGBCode;
        // Both scales agree: "#F80" and "#FF8800" give the same green, as 8 / 15 equals 136 / 255.
        channels[i] = static_cast<float>(value) / (width == 1 ? 15.f : 255.f);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace game
