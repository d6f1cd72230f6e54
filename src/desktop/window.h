#pragma once

#include <chrono>
#include <filesystem>

#include "desktop/sdl.h"
#include "desktop/sdl_surface.h"

namespace desktop {

/// The game's window, with the screen letterboxed in it.
class Window {
public:
    /// Throws when there is no display. `rasterFolder` keeps the art's rasters for the next run, unless it is empty.
    Window(const std::filesystem::path& assetsFolder, const std::filesystem::path& rasterFolder);

    platform::Surface& Surface() { return _surface; }
    /// In the units of mouse events, which are not pixels on a high-DPI display.
    SDL_Point Size() const;
    bool IsMinimised() const;

    void BeginFrame();
    /// Shows the frame, and returns when it is time for the next: at the display's rate, or at a lower one where the
    /// frame's only motion is `ambient`, unless an event comes first.
    void Present(bool ambient);
    /// For when the graphics device has lost its textures.
    void DropTextures() { _surface.SetRenderer(*_renderer); }

private:
    /// Keeps SDL's video running.
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video() { SDL_Quit(); }
    };

    std::chrono::nanoseconds ShortestFrame() const;

    Video _video;
    Owned<SDL_Window> _window;
    Owned<SDL_Renderer> _renderer;
    SdlSurface _surface;
    std::chrono::steady_clock::time_point _nextFrame;
};

}  // namespace desktop
