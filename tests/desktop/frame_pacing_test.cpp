/*
 * Measures the wait between frames with a clock that the test and the waits move. Playing a frame
 * leaves that clock still, so the time measured is that of the wait, plus whatever the clock adds
 * at its readings. The last test uses a window on SDL's dummy video driver instead, to check that
 * an event which ends the wait is still handed on.
 */
#include "desktop/frame_pacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "desktop/window.h"
#include "setting.h"
#include "support/player.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

constexpr nanoseconds kDisplayFrame = nanoseconds{1s} / 60;
constexpr nanoseconds kAmbientFrame = 50ms;

/// A clock that only the test and the waits move: a wait moves it by its length, or to the event that ends it.
struct TestClock final : FrameClock {
    // Moves the clock first and then answers, so a positive step looks like a thread held up and a
    // negative one like a clock set back.
    TimePoint Now() const override { return now += atEachReading; }
    void Sleep(nanoseconds length) override {
        waits.push_back(length);
        now += length;
    }
    void AwaitEvent(std::chrono::milliseconds longest) override {
        waits.push_back(longest);
        // An event due in 10 ms ends a wait of 50 ms after 10. The exchange takes it away, so that
        // it ends one wait and the next runs its full length.
        if (eventAt && *eventAt <= now + longest) {
            // An event already past ends the wait at once, without setting the clock back.
            now = std::max(now, *std::exchange(eventAt, std::nullopt));
        } else {
            now += longest;
        }
    }

    // Starts far from zero, so that the jumps backwards keep the time positive.
    mutable TimePoint now = TimePoint{} + 1000h;
    /// How far the clock moves when it is read: a thread held up, or a clock that jumps.
    nanoseconds atEachReading{0};
    std::optional<TimePoint> eventAt;
    std::vector<nanoseconds> waits;
};

struct Pacing : testing::Test {
    /// Plays one frame of the game, then waits as the window does; gives how far the clock moved.
    nanoseconds Frame() {
        const auto before = clock.now;
        player.Frames();
        pacing.AwaitNextFrame(player.App(), kDisplayFrame);
        return clock.now - before;
    }

    support::Player player;
    TestClock clock;
    FramePacing pacing{clock};
};

TEST_F(Pacing, TheIdleMenuIsDrawn20TimesASecondAndALevelAtTheDisplaysRate) {
    player.Wait(1);
    // One frame goes unjudged after the change of scene, and the pace is checked from the next one
    // on.
    Frame();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), kAmbientFrame) << "the main menu, with its buttons in";
    player.EnterLevel(1).Wait(1);
    Frame();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), kDisplayFrame) << "a level";
}

TEST_F(Pacing, AnEventEndsTheIdleWaitWhenItComes) {
    player.Wait(1);
    Frame();
    clock.eventAt = clock.now + 10ms;
    EXPECT_EQ(Frame(), 10ms);
    EXPECT_EQ(Frame(), kAmbientFrame);
}

TEST_F(Pacing, NoWaitIsNegativeOrLongerThanAFrameWhateverTheClockDoes) {
    const std::pair<const char*, nanoseconds> clocks[] = {
        {"held up 30 ms at each reading", 30ms},
        {"jumping forwards by seconds", 5s},
        {"jumping backwards", -5s},
    };
    for (const bool inALevel : {false, true}) {
        if (inALevel) player.EnterLevel(1);
        player.Wait(1);
        const nanoseconds frame = inALevel ? kDisplayFrame : kAmbientFrame;
        for (const auto& [what, jump] : clocks) {
            clock.waits.clear();
            clock.atEachReading = jump;
            for (int each = 0; each < 5; ++each) Frame();
            clock.atEachReading = 0s;
            // The first frame with a steady clock may still make up for the jumps. Its wait is
            // checked for its range, and the exact pace is asked of the frame after it.
            Frame();
            for (const nanoseconds wait : clock.waits) {
                EXPECT_GE(wait, 0s) << what;
                EXPECT_LE(wait, frame) << what;
            }
            EXPECT_EQ(Frame(), frame) << "the pace, once the clock is " << what << " no longer";
        }
    }
}

TEST(Window, TheClickThatEndsTheIdleWaitIsTheFirstEventOfTheNextFrameAndComesOnce) {
    const Setting driver("SDL_VIDEODRIVER", "dummy");
    support::Rig idle{[](engine::Object& /*scene*/) {}};
    // An empty raster folder keeps nothing on disk.
    Window window(support::AssetsFolder(), {});
    // Drops what opening the window has queued, so that the click is the first event left.
    for (SDL_Event event; window.PollEvent(event);) continue;
    SDL_Event click{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 200}};
    SDL_PushEvent(&click);
    window.PresentAndWait(idle.App());
    SDL_Event event{};
    ASSERT_TRUE(window.PollEvent(event));
    EXPECT_EQ(event.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(event.button.x, 100);
    int clicks = 1;
    // The bound ends the loop even if events keep coming, and a click handed on twice would make
    // the count 2.
    for (int more = 0; more < 100 && window.PollEvent(event); ++more) clicks += event.type == SDL_MOUSEBUTTONDOWN;
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace desktop
