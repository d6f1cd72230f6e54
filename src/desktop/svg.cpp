#include "desktop/svg.h"

#include <SDL_image.h>
#include <fmt/core.h>

namespace desktop {

Owned<SDL_Surface> RasteriseSvg(std::string svg, int width, int height) {
    const std::size_t rootEnd = svg.find('>', svg.find("<svg"));
    if (rootEnd == std::string::npos || svg.find("viewBox") > rootEnd) {
        throw std::runtime_error("a picture needs an <svg> element with a viewBox");
    }
    // SDL only scales evenly, and rounds the size up past the drawing's edge. Stretching the view box does neither,
    // and of two attributes with one name the later counts.
    svg.insert(rootEnd, fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", width, height));
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* pixels = IMG_LoadSVG_RW(source);
    SDL_RWclose(source);
    return Own(pixels, "cannot draw a picture");
}

}  // namespace desktop
