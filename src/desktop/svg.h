#pragma once

#include <filesystem>
#include <string>

#include "desktop/sdl.h"

namespace desktop {

/// The text of an SVG file. Throws when it is missing.
std::string ReadSvg(const std::filesystem::path& file);

/// The drawing stretched to exactly this many pixels, with alpha that is not premultiplied.
Owned<SDL_Surface> RasteriseSvg(std::string svg, int width, int height);

}  // namespace desktop
