/*
 * Draws frames into a picture in memory, which can then be saved or read pixel by pixel.
 * `BeginFrame` has to come before either; until then `FinishedPixels` throws.
 */
#include "desktop/offscreen.h"

#include <SDL_image.h>

#include <cmath>

#include "desktop/sdl_surface.h"

namespace desktop {

struct Offscreen::State {
    explicit State(const std::filesystem::path& assetsFolder) : surface(assetsFolder) {}

    SDL_Surface& FinishedPixels() const {
        if (!pixels) throw std::logic_error("nothing was drawn yet");
        // SDL may hold drawing commands back in a batch; without the flush the picture could lack
        // the latest ones.
        SDL_RenderFlush(renderer.get());
        return *pixels;
    }

    // The order matters: members are destroyed from the last to the first, so the renderer goes
    // before the pixels it draws into.
    Owned<SDL_Surface> pixels;
    Owned<SDL_Renderer> renderer;
    SdlSurface surface;
};

Offscreen::Offscreen(const std::filesystem::path& assetsFolder) : _state(std::make_unique<State>(assetsFolder)) {}

Offscreen::~Offscreen() = default;

platform::Surface& Offscreen::Surface() {
    return _state->surface;
}

void Offscreen::BeginFrame(int width) {
    using platform::kScreenSize;
    const int height = static_cast<int>(std::lround(static_cast<float>(width) * kScreenSize.y / kScreenSize.x));
    // The height follows from the width, so comparing the width is enough to reuse the picture.
    if (!_state->pixels || _state->pixels->w != width) {
        const auto lock = LockSdlGlobals();
        auto pixels = Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, SDL_PIXELFORMAT_XRGB8888),
                          "cannot make a picture in memory");
        auto renderer = Own(SDL_CreateSoftwareRenderer(pixels.get()), "cannot start the software renderer");
        // The surface gets the new renderer before the old one is freed, and the old renderer goes
        // before its pixels.
        _state->surface.SetRenderer(*renderer);
        _state->renderer = std::move(renderer);
        _state->pixels = std::move(pixels);
    }
    _state->surface.BeginFrame({0, 0, width, height});
}

void Offscreen::SavePng(const std::filesystem::path& file) {
    SDL_Surface& pixels = _state->FinishedPixels();
    const auto lock = LockSdlGlobals();
    if (IMG_SavePNG(&pixels, file.c_str()) != 0) ThrowSdlError("cannot write " + file.string());
}

std::uint32_t Offscreen::PixelAt(int x, int y) {
    const SDL_Surface& pixels = _state->FinishedPixels();
    if (x < 0 || y < 0 || x >= pixels.w || y >= pixels.h) throw std::out_of_range("no such pixel");
    // The pitch is in bytes and a pixel takes 4: with a pitch of 400, pixel (3, 2) is at 2 * 100 +
    // 3 = 203. The mask drops the unused top byte.
    return static_cast<const std::uint32_t*>(pixels.pixels)[y * (pixels.pitch / 4) + x] & 0xFFFFFF;
}

std::size_t Offscreen::RasterisationCount() const {
    return _state->surface.RasterisationCount();
}

}  // namespace desktop
