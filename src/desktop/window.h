#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "desktop/frame_pacing.h"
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
    /// Shows the frame, then waits until the next is due by the app's motion (`FramePacing`), or until an event comes.
    void PresentAndWait(const engine::App& app);
    /// Waits at most this long for an event.
    void AwaitEvent(std::chrono::milliseconds longest) { _clock.AwaitEvent(longest); }
    /// Takes the next event: first the one that ended a wait, then SDL's. False when there is none.
    bool PollEvent(SDL_Event& event);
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

    /// The steady clock, and SDL's wait for events.
    struct EventClock final : FrameClock {
        TimePoint Now() const override { return std::chrono::steady_clock::now(); }
        void Sleep(std::chrono::nanoseconds length) override;
        void AwaitEvent(std::chrono::milliseconds longest) override;

        std::optional<SDL_Event> woken;
    };

    std::chrono::nanoseconds ShortestFrame() const;

    Video _video;
    Owned<SDL_Window> _window;
    Owned<SDL_Renderer> _renderer;
    SdlSurface _surface;
    EventClock _clock;
    FramePacing _pacing{_clock};
};

}  // namespace desktop
