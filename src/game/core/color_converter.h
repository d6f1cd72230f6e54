#pragma once

#include <string_view>

#include "engine/app.h"

namespace game {

class ColorConverter : public engine::Manager<ColorConverter> {
public:
    /// Reads #RGB, #RGBA, #RRGGBB, #RRGGBBAA or one of the basic colour names. Anything else gives opaque white.
    engine::Color ConverHexToRGB(std::string_view hexValue) const;

private:
    engine::Color _defaultColorRGBCode{1, 1, 1, 1};
};

}  // namespace game
