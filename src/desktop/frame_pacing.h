#pragma once

#include <chrono>

namespace engine {
class App;
}

namespace desktop {

/// What the game loop tells the time between its frames by, and waits with.
class FrameClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~FrameClock() = default;
    virtual TimePoint Now() const = 0;
    /// Waits this long, whatever comes.
    virtual void Sleep(std::chrono::nanoseconds length) = 0;
    /// Waits this long, or until an event comes, which the loop then reads first.
    virtual void AwaitEvent(std::chrono::milliseconds longest) = 0;
};

/// Paces the game loop: a frame at the display's rate while the app moves, and at 20 a second while only ambient motion
/// plays, when an event ends the wait at once. No wait is negative or longer than one frame, whatever the clock does.
class FramePacing {
public:
    explicit FramePacing(FrameClock& clock) : _clock(clock) {}

    /// After a frame is shown, waits until the next is due. `displayFrame` is the shortest frame of the display.
    void AwaitNextFrame(const engine::App& app, std::chrono::nanoseconds displayFrame);

private:
    FrameClock& _clock;
    FrameClock::TimePoint _nextFrame;
};

}  // namespace desktop
