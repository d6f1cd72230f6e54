#include "desktop/window.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

#include "desktop/build_info.h"
#include "desktop/files.h"
#include "desktop/svg.h"

namespace desktop {
namespace {

constexpr SDL_Point kUsualSize{432, 900};
/// Where the captions, 16 pixels tall at the usual size, are still 9.6 tall.
constexpr SDL_Point kSmallestSize{260, 540};
/// A display of twice this height gets a window of twice the usual size.
constexpr int kUsualDisplayHeight = 1080;
constexpr int kRoomForTitleBar = 64;
constexpr int kIconSize = 128;
constexpr int kCappedFramesPerSecond = 60;

Owned<SDL_Window> OpenHiddenWindow() {
    SDL_Rect size{0, 0, kUsualSize.x, kUsualSize.y};
    SDL_Rect display{};
    SDL_Rect usable{};
    if (SDL_GetDisplayBounds(0, &display) == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int height = kUsualSize.y * std::max(1, display.h / kUsualDisplayHeight);
        size = Letterbox(usable.w, std::min(height, usable.h - kRoomForTitleBar));
    }
    return Own(SDL_CreateWindow(kProductName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
               "cannot open a window");
}

}  // namespace

Window::Video::Video() {
    // Left to itself SDL would fall back on a driver that shows nothing. SDL_VIDEODRIVER overrides this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    SDL_SetHint(SDL_HINT_APP_NAME, kProductName);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) ThrowSdlError("no display to open a window on");
    SDL_StopTextInput();
}

Window::Window(const std::filesystem::path& assetsFolder, const std::filesystem::path& rasterFolder)
    : _window(OpenHiddenWindow()),
      _renderer(Own(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_PRESENTVSYNC), "cannot draw in the window")),
      _surface(assetsFolder, rasterFolder) {
    _surface.SetRenderer(*_renderer);
    const auto icon = RasteriseSvg(ReadFile(assetsFolder / "art/ui/window_icon.svg"), kIconSize, kIconSize);
    SDL_SetWindowIcon(_window.get(), icon.get());
    SDL_SetWindowMinimumSize(_window.get(), kSmallestSize.x, kSmallestSize.y);
    SDL_ShowWindow(_window.get());
}

SDL_Point Window::Size() const {
    SDL_Point size{};
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return size;
}

bool Window::IsMinimised() const {
    return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::BeginFrame() {
    SDL_Point pixels{};
    SDL_GetRendererOutputSize(_renderer.get(), &pixels.x, &pixels.y);
    _surface.BeginFrame(Letterbox(pixels.x, pixels.y));
}

void Window::PresentAndWait(const engine::App& app) {
    // SDL measures fingers against the viewport, and they are wanted against the whole window.
    SDL_RenderSetViewport(_renderer.get(), nullptr);
    SDL_RenderPresent(_renderer.get());
    _pacing.AwaitNextFrame(app, ShortestFrame());
}

bool Window::PollEvent(SDL_Event& event) {
    if (!_clock.woken) return SDL_PollEvent(&event) == 1;
    event = *std::exchange(_clock.woken, std::nullopt);
    return true;
}

void Window::EventClock::Sleep(std::chrono::nanoseconds length) {
    std::this_thread::sleep_for(length);
}

void Window::EventClock::AwaitEvent(std::chrono::milliseconds longest) {
    if (woken) return;
    // The wait takes the event itself: a poll just after it would give nothing, and the event would wait a frame.
    // A negative timeout would wait for ever.
    SDL_Event event;
    const auto timeout = static_cast<int>(std::max(longest, std::chrono::milliseconds{0}).count());
    if (SDL_WaitEventTimeout(&event, timeout) == 1) woken = event;
}

std::chrono::nanoseconds Window::ShortestFrame() const {
    SDL_RendererInfo renderer{};
    SDL_DisplayMode display{};
    SDL_GetRendererInfo(_renderer.get(), &renderer);
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.get()), &display);
    const bool vsync = (renderer.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && display.refresh_rate > 0;
    // Some drivers promise vsync and never wait. A cap just above the display's rate holds those, and no others.
    const int framesPerSecond = vsync ? display.refresh_rate + 1 : kCappedFramesPerSecond;
    return std::chrono::nanoseconds{std::chrono::seconds{1}} / framesPerSecond;
}

}  // namespace desktop
