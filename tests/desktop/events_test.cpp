/*
 * Feeds SDL events to the game and checks the touches, back presses and pauses that come of them.
 * Each send delivers one event for a window of 1000 x 750 and then plays frames, so the checks see
 * the input after the event has been taken in.
 */
#include "desktop/events.h"

#include <gtest/gtest.h>

#include "support/rig.h"

namespace desktop {
namespace {

SDL_Event Click(int x, int y, Uint32 device = 0, Uint8 button = SDL_BUTTON_LEFT) {
    return {.button = {.type = SDL_MOUSEBUTTONDOWN, .which = device, .button = button, .x = x, .y = y}};
}

SDL_Event OfWindow(Uint8 what) {
    return {.window = {.type = SDL_WINDOWEVENT, .event = what}};
}

struct Events : testing::Test {
    /// The screen is 360 x 750 in this window, between bars of 320.
    void Send(const SDL_Event& event) {
        Deliver(event, {1000, 750}, rig.App());
        rig.Frames();
    }
    const std::vector<engine::Touch>& Touches() const { return rig.App().input.Touches(); }

    support::Rig rig{[](engine::Object& /*scene*/) {}};
};

TEST_F(Events, OnlyTheLeftButtonInsideTheLetterboxTouches) {
    Send(Click(319, 375));
    Send(Click(500, 375, 0, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(Touches().empty());
    Send(Click(410, 0));
    ASSERT_EQ(Touches().size(), 1u);
    // The game has two units to a pixel here and its y grows upwards: (410 - 320) * 2 = 180, and
    // the window's top edge is 750 * 2 = 1500.
    EXPECT_EQ(Touches()[0].position, (engine::Vec2{180, 1500}));
}

TEST_F(Events, AFingerIsNotDoubledByTheMouseEventMadeOfIt) {
    Send(Click(500, 375, SDL_TOUCH_MOUSEID));
    Send({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 0, .x = 0.5f, .y = 0.75f}});
    ASSERT_EQ(Touches().size(), 1u);
    // A finger comes in fractions of the window: 0.5 is pixel 500, so (500 - 320) * 2 = 360, and
    // 0.25 of the height is left below it, 187.5 * 2 = 375.
    EXPECT_EQ(Touches()[0].position, (engine::Vec2{360, 375}));
}

TEST_F(Events, AHeldEscapeGoesBackOnce) {
    SDL_Event escape{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}};
    Send(escape);
    EXPECT_TRUE(rig.App().input.BackPressed());
    escape.key.repeat = 1;
    Send(escape);
    EXPECT_FALSE(rig.App().input.BackPressed());
}

TEST_F(Events, LosingTheFocusPausesUntilItOrAClickComes) {
    for (const SDL_Event& comeback : {OfWindow(SDL_WINDOWEVENT_FOCUS_GAINED), Click(500, 375)}) {
        Send(OfWindow(SDL_WINDOWEVENT_FOCUS_LOST));
        EXPECT_TRUE(rig.App().IsPaused());
        Send(comeback);
        EXPECT_FALSE(rig.App().IsPaused());
    }
}

}  // namespace
}  // namespace desktop
