#pragma once

#include <string>

#include "desktop/sdl.h"

namespace desktop {

/// The drawing stretched to exactly this many pixels, with alpha that is not premultiplied.
Owned<SDL_Surface> RasteriseSvg(std::string svg, int width, int height);

}  // namespace desktop
