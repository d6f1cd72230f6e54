/*
 * Builds the strip at the top of the level screen: bounce counter, status box with level, lives
 * and timer bar, and pause button. Texts start out empty and are handed to game components or
 * filled by callbacks, which also adjust colours, icons and stars while their object is shown. The
 * bounce intro and the debug texts lie on canvases of their own. The counter must be built before
 * the intro, which animates it.
 */
#include "scenes/level_screen/hud.h"

#include <fmt/format.h>

#include "engine/app.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/economy/energy_manager.h"
#include "game/level_screen/game_ui_manager.h"
#include "game/level_screen/level_hud.h"
#include "game/level_screen/timer_star_script.h"
#include "game/levels/bounce_count.h"
#include "scenes/level_screen/pieces.h"

namespace scenes::level_screen {
namespace {

using engine::Align;
using engine::Ease;
using engine::Eased;
using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

constexpr float kMargin = 40;
constexpr float kBoxHeight = 196;
// Offsets from a top anchor run downwards as negative numbers: -40 - 98 = -138.
constexpr float kMiddleY = -kMargin - kBoxHeight / 2;
constexpr float kCounterWidth = 200;
constexpr float kPauseSize = 130;
constexpr float kStatusLeft = kMargin + kCounterWidth + kit::kGapSmall;
// Whatever the counter and the pause button leave over, with a small gap on either side of the
// box.
constexpr float kStatusWidth = engine::Canvas::kSize.x - kStatusLeft - kit::kGapSmall - kPauseSize - kMargin;

Object& BounceCounter(Object& hud) {
    Object& box = kit::Box(hud, "Bounces", kit::kGlassBox)
                      .Place(anchor::kTopLeft, {kMargin + kCounterWidth / 2, kMiddleY}, {kCounterWidth, kBoxHeight});
    engine::Text& count = kit::Label(box, "Count", "", {.size = 104});
    count.Owner().Place(anchor::kCenter, {38, 24}, {100, 130});
    kit::Icon(box, "bounce", anchor::kCenter, {-46, 22}, 66, kit::kMint);
    kit::Label(box, "Caption", "Bounces", {.size = 36, .color = kit::kMist})
        .Owner()
        .Place(anchor::kBottom, {0, 42}, {kCounterWidth - kit::kGap, 48});

    box.Add<game::BounceCountUIUpdater>().bounceText = count;
    JumpOnChange(count.Owner(), count);
    // The colour is chosen by comparing the text itself, so the warning depends on the count being
    // written as a plain "0".
    WhileShown(box, 0,
               [&count](float /*seconds*/) { count.SetColor(count.GetText() == "0" ? kit::kCoral : kit::kWhite); });
    return box;
}

/// A bubble drops from the counter, which throbs for as long as the bubble stays.
void BounceIntro(Object& screen, Object& counter) {
    constexpr float kSeconds = 2.8f;
    constexpr float kFade = 0.3f;
    constexpr Vec2 kSize{560, 110};
    Object& intro = screen.AddChild("BounceIntro").Stretch();
    // The animator sits on `intro`, which is not hidden, so its pose can switch the hidden bubble
    // on.
    Object& bubble = intro.AddChild("Bubble").SetActive(false).Place(
        anchor::kTopLeft, {kMargin + kSize.x / 2, -kHudHeight - kit::kGap - kSize.y / 2}, kSize);
    // A square turned by 45 degrees, whose upper corner points at the counter. Its centre is 40 +
    // 100 = 140 from the left, the same as the counter's. The plate is added after it and covers
    // its lower half.
    kit::Box(bubble, "Tip", {kit::kMint, kit::kMint, 8})
        .Place(anchor::kTopLeft, {kCounterWidth / 2, -4}, {48, 48})
        .rotation = 45;
    kit::Box(bubble, "Plate", {kit::kMint, kit::kMint, kit::kRadius}).Stretch();
    engine::Text& text = kit::Label(bubble, "Text", "", {.size = 50, .color = kit::Reward.ink});
    text.Owner().Stretch({kit::kGap, kit::kGapSmall});

    const auto play = [&bubble, &counter, &text](float t) {
        const float seconds = t * kSeconds;
        // Read at each pose and not at build time. A count below zero is shown as none.
        const int bounces = std::max(game::BounceCountSO::Instance().BounceCount(), 0);
        text.SetText(bounces == 0 ? "No bounces to spare!"
                                  : fmt::format("You have {} bounce{}!", bounces, bounces == 1 ? "" : "s"));
        bubble.SetActive(t > 0 && t < 1);
        bubble.look.scale = Eased(Ease::OutBack, Progress(seconds, 0, kFade));
        bubble.look.tint.a = 1 - Progress(seconds, kSeconds - kFade, kFade);
        // `Wave(t * 2)` makes two full turns, and its absolute value four bumps, so the counter
        // throbs four times up to 1.1 and is back at 1 when t reaches 1.
        counter.look.scale = 1 + 0.1f * std::abs(kit::Wave(t * 2));
    };
    intro.Add<engine::Animator>(std::vector<engine::Animator::State>{
        {.name = "Idle"},
        {.name = "Intro",
         .seconds = kSeconds,
         .pose = play,
         .trigger = game::Constants::BounceIntroAnimationKeys::BOUNCE_INTRO_TRIGGER},
    });
    intro.Add<game::BounceCountIntroHandler>();
}

/// A star on the timer bar. It flares and drops away as the bar passes it, and leaves its outline.
void StarMarker(Object& marker, const engine::Slider& bar) {
    constexpr float kSize = 72;
    constexpr float kSeconds = 0.45f;
    kit::Icon(marker, "star_empty", anchor::kCenter, {}, kSize);
    Object& star = kit::Icon(marker, "star", anchor::kCenter, {}, kSize).Owner();
    // The drop starts whenever the bar passes the star, and not when the star is shown.
    WhileShown(marker, 0, [&marker, &star, &bar, lastLit = 0.f](float seconds) mutable {
        // While the bar is at or above the star, `lastLit` keeps up with the clock and t stays 0.
        // Once the bar drops below, `lastLit` stands still and t grows. For a star at 0.4 that is
        // passed at second 12, t is 0.5 at 12.225: the star is 18 units down, half transparent and
        // 1.525 times its size. If the bar rises again, the star returns.
        if (bar.Value() >= marker.anchorMin.x) lastLit = seconds;
        const float t = Progress(seconds, lastLit, kSeconds);
        if (t > 0 && t < 1) engine::App::Current().NoteMotion();
        star.SetActive(t < 1);
        star.look = {.offset = {0, -kSize * Eased(Ease::InQuad, t)},
                     .scale = 1 + 0.6f * Eased(Ease::OutCubic, t),
                     .tint = engine::Color{}.WithAlpha(1 - t)};
    });
}

game::TimerStarScript& TimerBar(Object& status) {
    engine::Slider& bar = kit::Bar(status, "Timer", {kStatusWidth - 100, 40}, kit::kMint);
    bar.Owner().position = {14, -42};
    auto& timer = bar.Owner().Add<game::TimerStarScript>();
    timer.timerSlider = bar;
    timer.handleSlideAreaTransform = bar.Owner();
    timer.uiStarTemplate = [&bar](Object& marker) { StarMarker(marker, bar); };
    return timer;
}

game::GameSceneHUDUI& LevelAndLives(Object& status) {
    constexpr float kY = 44;
    auto& readOuts = status.Add<game::GameSceneHUDUI>();
    readOuts.levelText = kit::Label(status, "Level", "", {.size = 54, .color = kit::kWhite, .align = Align::Left});
    readOuts.levelText->Owner().Place(anchor::kLeft, {kit::kGap + 130, kY}, {260, 70});
    engine::Text& lives = kit::Label(status, "Lives", "", kit::Aligned(kit::kCaption, Align::Right));
    lives.Owner().Place(anchor::kRight, {-kit::kGap - 110, kY}, {220, 56});
    readOuts.livesText = lives;

    constexpr float kIconSize = 56;
    engine::Image& icon = kit::Icon(status, "life", anchor::kRight, {0, kY}, kIconSize);
    // `limited` takes the icon's first sprite here, before the callback can replace it.
    WhileShown(status, 0,
               [&icon, &lives, limited = icon.GetSprite(),
                unlimited = engine::Sprite::Asset("icons/life_unlimited")](float /*seconds*/) {
                   icon.SetSprite(game::EnergyManager::Instance().IsUnlimitedEnergyActive() ? unlimited : limited);
                   // The text is right-aligned and ends one gap from the box's edge, so its
                   // measured width tells where it begins. The icon goes just left of that, and
                   // moves when the text gets longer.
                   icon.Owner().position.x = -kit::kGap - lives.Width() - kit::kGapSmall / 2 - kIconSize / 2;
               });
    return readOuts;
}

void DebugTexts(Object& hud, game::GameSceneHUDUI& readOuts, game::TimerStarScript& timer) {
    const auto column = [&hud](std::string name, float x) -> engine::Text& {
        engine::Text& text = kit::Label(hud, std::move(name), "", {.size = 28, .color = kit::kMist});
        // The columns are 130 wide and 130 apart, so they touch without overlapping: -435 to -305,
        // -305 to -175 and -175 to -45.
        text.Owner().Place(anchor::kTopRight, {x, -kHudHeight - kit::kGap}, {130, 72});
        return text;
    };
    timer.winTimerText = column("TimeUsed", -370);
    timer.gameTimerText = column("TimeLeft", -240);
    readOuts.levelIdText = column("LevelId", -110);
}

}  // namespace

game::TimerStarScript& BuildHud(Object& root, game::GameUIManager& ui) {
    Object& hud = kit::SafeCanvas(root, "Hud", kit::order::kLevelHud);
    Object& counter = BounceCounter(hud);
    BounceIntro(kit::SafeCanvas(root, "Intro", kit::order::kScreen), counter);

    Object& status =
        kit::Box(hud, "Status", kit::kGlassBox)
            .Place(anchor::kTopLeft, {kStatusLeft + kStatusWidth / 2, kMiddleY}, {kStatusWidth, kBoxHeight});
    game::GameSceneHUDUI& readOuts = LevelAndLives(status);
    game::TimerStarScript& timer = TimerBar(status);
    // In other builds the three debug text fields are left as they were.
    if (game::IsDebugBuild()) DebugTexts(kit::SafeCanvas(root, "DebugTexts", kit::order::kPanels), readOuts, timer);

    engine::Button& pause =
        kit::IconButton(hud, {"Pause", kit::Quiet, Bind(ui, &game::GameUIManager::HUDPauseButton), "pause"},
                        anchor::kTopRight, {-kMargin - kPauseSize / 2, kMiddleY}, kPauseSize);
    CountPresses(pause.Owner(), "pause_hud");
    return timer;
}

}  // namespace scenes::level_screen
