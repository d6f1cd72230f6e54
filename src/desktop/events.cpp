#include "desktop/events.h"

#include "desktop/sdl_surface.h"

namespace desktop {
namespace {

using platform::kScreenSize;
using platform::Vec2;

constexpr int kMouse = 0;

Vec2 ToVec2(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vec2 ToScreen(Vec2 inWindow, SDL_Point windowSize) {
    const SDL_Rect box = Letterbox(windowSize.x, windowSize.y);
    const Vec2 inBox = inWindow - ToVec2(box.x, box.y);
    return Vec2{inBox.x / static_cast<float>(box.w), 1 - inBox.y / static_cast<float>(box.h)} * kScreenSize;
}

void Press(engine::App& app, int pointer, Vec2 position) {
    // Without a window manager a click brings no focus, but the player is plainly back.
    app.SetSuspended(false);
    // No panel covers the bars beside the screen, so a press there would reach the playfield behind it.
    if (platform::Rect{{}, kScreenSize}.Contains(position)) app.input.PointerDown(pointer, position);
}

/// A touchpad has fingers too, but it already moves the mouse.
bool IsTouchpad(SDL_TouchID device) {
    // SDL may only be asked about a device that it still knows.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDevice(i) == device) return SDL_GetTouchDeviceType(device) != SDL_TOUCH_DEVICE_DIRECT;
    }
    return false;
}

void DeliverFinger(const SDL_TouchFingerEvent& finger, SDL_Point windowSize, engine::App& app) {
    if (finger.touchId == SDL_MOUSE_TOUCHID || IsTouchpad(finger.touchId)) return;
    constexpr SDL_FingerID kIdMask = 0xFFFFFF;
    const int pointer = kMouse + 1 + static_cast<int>(finger.fingerId & kIdMask);
    const Vec2 position = ToScreen(Vec2{finger.x, finger.y} * ToVec2(windowSize.x, windowSize.y), windowSize);
    if (finger.type == SDL_FINGERDOWN) Press(app, pointer, position);
    if (finger.type == SDL_FINGERMOTION) app.input.PointerMove(pointer, position);
    if (finger.type == SDL_FINGERUP) app.input.PointerUp(pointer, position);
}

void DeliverButton(const SDL_MouseButtonEvent& button, SDL_Point windowSize, engine::App& app) {
    if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 position = ToScreen(ToVec2(button.x, button.y), windowSize);
    if (button.type == SDL_MOUSEBUTTONDOWN) return Press(app, kMouse, position);
    app.input.PointerUp(kMouse, position);
}

void DeliverFocus(const SDL_WindowEvent& event, engine::App& app) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.SetSuspended(false);
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED) {
        app.SetSuspended(true);
        // For a press that is still in the queue, and whose release will go to another window.
        app.input.CancelPointers();
    }
}

}  // namespace

void Deliver(const SDL_Event& event, SDL_Point windowSize, engine::App& app) {
    switch (event.type) {
        case SDL_QUIT:
            return app.RequestQuit();
        case SDL_WINDOWEVENT:
            return DeliverFocus(event.window, app);
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) app.input.BackKey();
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return DeliverButton(event.button, windowSize, app);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            return app.input.PointerMove(kMouse, ToScreen(ToVec2(event.motion.x, event.motion.y), windowSize));
        case SDL_MOUSEWHEEL:
            return app.input.Wheel(ToScreen(ToVec2(event.wheel.mouseX, event.wheel.mouseY), windowSize),
                                   event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return DeliverFinger(event.tfinger, windowSize, app);
        default:
            return;
    }
}

}  // namespace desktop
