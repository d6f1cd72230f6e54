#include "desktop/frame_pacing.h"

#include <algorithm>

#include "engine/app.h"

namespace desktop {
namespace {

/// Enough for slow ambient motion to glide, at a third of the cost.
constexpr std::chrono::milliseconds kAmbientFrame{50};

}  // namespace

void FramePacing::AwaitNextFrame(const engine::App& app, std::chrono::nanoseconds displayFrame) {
    const bool ambient = !app.IsMoving();
    const std::chrono::nanoseconds frame = ambient ? kAmbientFrame : displayFrame;
    // The wait comes from this one reading. One from a second would come out negative when the thread is held up
    // between the two, and a clock that jumps back would push the next frame away by as much.
    const FrameClock::TimePoint now = _clock.Now();
    _nextFrame = std::clamp(_nextFrame + frame, now, now + frame);
    const std::chrono::nanoseconds wait = _nextFrame - now;
    if (!ambient) return _clock.Sleep(wait);
    // What the player does is answered at once.
    _clock.AwaitEvent(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

}  // namespace desktop
