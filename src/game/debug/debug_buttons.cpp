/*
 * Handlers for debug buttons, which act straight on the economy managers, the scene list and the
 * level's panels. Navigation goes through two helpers: JumpLevels steps by level number and leaves
 * the loading to the transition manager, while JumpScenes steps by scene index and loads at once.
 * ForDebugBuild switches off the object it sits on when the build isn't a debug one.
 */
#include "game/debug/debug_buttons.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "game/core/analytics.h"
#include "game/core/logger.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "game/flow/scene_transition_manager.h"
#include "game/levels/bounce_count.h"
#include "game/levels/level_config.h"
#include "game/levels/level_map_manager.h"

namespace game {
namespace {

// The step is relative to the current level number, which LevelMapManager then turns into the id
// that the transition loads.
void JumpLevels(int step) {
    const int level = LevelConfigManager::Instance().LevelNum + step;
    SceneTransitionManager::Instance()->LoadLevelSceneTransit(LevelMapManager::Instance().GetLevelId(level));
}

// A step past either end of the scene list does nothing. A step of 0 loads the active scene again,
// which is how reload and retry work.
void JumpScenes(int step) {
    engine::Scenes& scenes = engine::App::Current().scenes;
    const int index = scenes.ActiveIndex() + step;
    if (index >= 0 && index < scenes.Count()) scenes.Load(index);
}

}  // namespace

void ForDebugBuild::OnCreate() {
    if (!IsDebugBuild()) Owner().SetActive(false);
}

void DebugMainMenuButtons::BLoseLife() {
    EnergyManager::Instance().UseEnergy();
}

void DebugMainMenuButtons::BLoseCoin() {
    constexpr int kCoins = 100;
    CoinsManager::Instance().RemoveCoins(kCoins);
}

void DebugMainMenuButtons::BGainCoins(int amount) {
    CoinsManager::Instance().AddCoins(amount);
}

void DebugMainMenuButtons::BGainLives(int amount) {
    EnergyManager::Instance().AddEnergies(amount);
}

void DebugMainMenuButtons::BUnlimitedLives() {
    EnergyManager::Instance().StartUnlimitedEnergy();
}

void DebugMainMenuButtons::BResetPrefsButtons() {
    // Erased before the load, so that the first scene starts with the stored values already gone.
    engine::Platform().preferences.DeleteAll();
    engine::App::Current().scenes.Load(0);
}

void DebugMainMenuButtons::BReloadScene() {
    JumpScenes(0);
}

void DebugMainMenuButtons::BLoggerToggler() {
    _loggerCanvas->SetActive(!_loggerCanvas->IsActiveInHierarchy());
}

void DebugMainMenuButtons::BCrashCheck() {
    throw std::runtime_error("Crash Check Test Exception");
}

void DebugMainMenuButtons::BFirebaseLogCheck() {
    CustomFirebaseAnalytics::SetEvent("Firebase_Button_Check");
    // The returned text goes into the event below: decorated with class, method and line in a
    // debug build, the bare message in a release build.
    const std::string message = ULogger::LogError("A small error not occured, Be careful");
    engine::Platform().backend.LogEvent("Button_Error_Event_Check", {{"message", message}});
    ULogger::Log("Firebase analytics clicked");
}

void DebugGameSceneButtons::BGameOverButton() {
    ULogger::Log("GameOver");
    _gameOverPanel->SetActive(true);
}

void DebugGameSceneButtons::BWinGameButton() {
    ULogger::Log("Level Won");
    _winnerPanel->SetActive(true);
}

void DebugGameSceneButtons::BNextButton() {
    ULogger::Log("Next Level");
    JumpLevels(1);
}

void DebugGameSceneButtons::BPreviousButton() {
    ULogger::Log("Previous Level");
    JumpLevels(-1);
}

void DebugGameSceneButtons::BNextSceneButton() {
    ULogger::Log("Next Scene");
    JumpScenes(1);
}

void DebugGameSceneButtons::BPreviousSceneButton() {
    ULogger::Log("Previous Scene");
    JumpScenes(-1);
}

void DebugGameSceneButtons::BAddBounceCountButton() {
    constexpr int kBounces = 2;
    BounceCountSO& budget = BounceCountSO::Instance();
    if (const int bounces = budget.BounceCount(); bounces != 0) {
        // Capping before the addition keeps the sum from overflowing: 5 becomes 7, and a count
        // within two of the largest int ends exactly at that int.
        budget.SetBounceCount(std::min(bounces, std::numeric_limits<int>::max() - kBounces) + kBounces);
    }
    ULogger::Log(fmt::format("Added 2 bounce counts with total of {0}", budget.BounceCount()));
}

void DebugGameSceneButtons::BRetryButton() {
    ULogger::Log("Retry Level");
    JumpScenes(0);
}

}  // namespace game
