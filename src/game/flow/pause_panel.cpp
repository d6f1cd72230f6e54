/*
 * Ties the freezing of game time to the panel's being enabled, with a flag and an event that tell
 * the rest of the game. Both are kept per app, not per panel, so the static functions work where
 * no panel exists.
 */
#include "game/flow/pause_panel.h"

#include "engine/app.h"
#include "game/core/logger.h"
#include "game/flow/scene_transition_manager.h"

namespace game {
namespace {

struct PauseState {
    bool isShowing = false;
    engine::Event<bool> paused;
};

}  // namespace

engine::Event<bool>& PausePanel::OnGamePausedEvent() {
    return engine::PerApp<PauseState>().paused;
}

bool PausePanel::IsShowing() {
    return engine::PerApp<PauseState>().isShowing;
}

void PausePanel::OnEnable() {
    ULogger::Log("Game Paused and Freezed");
    // The flag changes before the event goes out, so a listener that asks IsShowing gets the new
    // state.
    engine::PerApp<PauseState>().isShowing = true;
    OnGamePausedEvent().Raise(true);
    engine::App::Current().time.SetScale(0);
}

void PausePanel::OnDisable() {
    ULogger::Log("Game UnFreezed and Resumed");
    engine::PerApp<PauseState>().isShowing = false;
    OnGamePausedEvent().Raise(false);
    // A transition keeps the new scene frozen, and lets time run again itself.
    if (!SceneTransitionManager::IsInTransition()) engine::App::Current().time.SetScale(1);
}

}  // namespace game
