/*
 * Starts the back end on creation, then fills the bar while the scene next in build order loads
 * held back. That scene is let in only once the bar is full. RotateObject is independent of this
 * and turns its object at a steady rate.
 */
#include "game/flow/splash_screen.h"

#include "engine/app.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/flow/firebase_manager.h"

namespace game {
namespace {

/// How much of the bar the load's own progress may fill.
constexpr float kLoadingShare = 0.9f;
// Both speeds are in units of the bar's value a second: at 3, the stretch from 0.9 to 1 takes
// about 0.03 seconds.
constexpr float kLoadingSpeed = 2;
constexpr float kFillingSpeed = 3;

}  // namespace

void SplashScreen::OnCreate() {
    FirebaseManager::Instance().InitializeFirebase();
}

engine::Routine SplashScreen::UpdateLoadingProgressBar() {
    engine::Scenes& scenes = engine::App::Current().scenes;
    const auto load = scenes.LoadHeld(scenes.ActiveIndex() + 1);
    while (load->Progress() < engine::SceneLoad::kReady) {
        // The target follows the load: at a progress of 0.5 the bar heads for 0.45.
        MoveBar(load->Progress() * kLoadingShare, kLoadingSpeed);
        co_await engine::NextFrame{};
    }
    while (_loadingProgressBar->Value() < 1) {
        MoveBar(1, kFillingSpeed);
        co_await engine::NextFrame{};
    }
    load->AllowActivation();
    while (!load->IsDone()) co_await engine::NextFrame{};

    using Events = Constants::FirebaseAnalyticsEvents;
    CustomFirebaseAnalytics::SetEvent(Events::GAME_OPENED, Events::SCENE_PARAM_NAME, Underscored(ActiveSceneName()));
    Owner().Destroy();
}

void SplashScreen::MoveBar(float target, float perSecond) {
    engine::Slider& bar = *_loadingProgressBar;
    const float value = engine::MoveTowards(bar.Value(), target, perSecond * engine::DeltaTime());
    // A bar that waits at its target for the load notes no motion.
    if (value != bar.Value()) engine::App::Current().NoteMotion();
    bar.SetValue(value);
}

void RotateObject::OnFrame() {
    Owner().rotation -= _rotationSpeed * engine::DeltaTime();
    // It turns too quickly to be drawn at the rate of ambient motion.
    if (_rotationSpeed != 0) engine::App::Current().NoteMotion();
}

}  // namespace game
