/*
 * Gates scene changes and draws a curtain over the slower ones. Each loader first asks
 * AcceptsRequest, and the two Transit loaders then start LevelTransition. That routine loads the
 * scene held back, closes the curtain, activates the scene with time frozen and opens the curtain
 * on it.
 */
#include "game/flow/scene_transition_manager.h"

#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/flow/pause_panel.h"
#include "game/levels/level_map_manager.h"

namespace game {

bool SceneTransitionManager::IsInternetAvailable() const {
    const bool online = InternetConnection::Instance().HasInternetConnection();
    if (!online) noInternetConnectionPanel->SetActive(true);
    return online;
}

void SceneTransitionManager::LoadScene(const std::string& sceneName) {
    if (AcceptsRequest()) engine::App::Current().scenes.Load(sceneName);
}

void SceneTransitionManager::LoadMainMenuSceneTransit() {
    if (AcceptsRequest()) StartRoutine(LevelTransition(Constants::SceneNames::MAIN_MENU_SCENE_NAME));
}

void SceneTransitionManager::LoadSceneNameTransit(const std::string& sceneName) {
    if (!AcceptsRequest()) return;
    if (sceneName.empty()) {
        ULogger::LogWarning("Scene name is null or empty.");
    } else if (LevelMapManager::Instance().IsSceneAvailable(sceneName)) {
        StartRoutine(LevelTransition(sceneName));
    } else {
        ULogger::LogWarning("Scene : " + sceneName + " is not present in buildIndex");
    }
}

engine::Routine SceneTransitionManager::LevelTransition(std::string sceneName) {
    using Triggers = Constants::SceneTransitionAnimationTriggers;
    engine::App& app = engine::App::Current();
    engine::Animator& curtain = *transitionAnimator;
    // Needs the trigger as well as the time, since the state before it may also have played to its
    // end.
    const auto curtainHasClosed = [&curtain] {
        return curtain.CurrentState().trigger == Triggers::LEVEL_END_TRIGGER && curtain.NormalizedTime() >= 1;
    };

    // First, so that a scene which the build lacks leaves everything as it was.
    const auto load = app.scenes.LoadHeld(sceneName);
    // Lives in the coroutine's frame, so the block lasts as long as the routine does.
    const engine::Subscription inputBlock = app.input.Block();
    _inTransition = true;

    curtain.SetTrigger(Triggers::LEVEL_END_TRIGGER);
    while (load->Progress() < engine::SceneLoad::kReady || !curtainHasClosed()) co_await engine::NextFrame{};

    load->AllowActivation();
    app.time.SetScale(0);
    while (!load->IsDone()) co_await engine::NextFrame{};

    // The new scene is already running while the curtain opens on it.
    curtain.SetTrigger(Triggers::LEVEL_START_TRIGGER);
    // Cleared before the time scale is looked at: from here on, a pause panel that closes restores
    // time itself. If one is showing now, time stays at 0 until then.
    _inTransition = false;
    if (!PausePanel::IsShowing()) app.time.SetScale(1);
}

}  // namespace game
