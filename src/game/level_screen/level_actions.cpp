/*
 * Gathers what the level screen's panels share: the current level's number, id and prices, the
 * payment for an attempt and the loads that follow. Everything is read from the singletons at the
 * time of the call. The loads go through the scene transition manager, which may refuse them.
 */
#include "game/level_screen/level_actions.h"

#include <algorithm>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/economy/energy_manager.h"
#include "game/flow/scene_transition_manager.h"
#include "game/levels/level_config.h"
#include "game/levels/level_map_manager.h"

namespace game {

int CurrentLevelNumber() {
    return LevelConfigManager::Instance().LevelNum;
}

std::string CurrentLevelId() {
    return LevelMapManager::Instance().GetLevelId(CurrentLevelNumber());
}

bool IsLastLevel() {
    // Level numbers count from 1, so of 30 levels number 30 is the last.
    return CurrentLevelNumber() == LevelMapManager::Instance().GetTotalLevelCount();
}

int SkipPrice() {
    return std::max(LevelConfigManager::Instance().LevelSkipCoinsAmount, 0);
}

int HintPrice() {
    return std::max(LevelConfigManager::Instance().HintPurchaseCoins, 0);
}

bool PayToEnterLevel() {
    return SceneTransitionManager::Instance()->HasInternetConnection() && EnergyManager::Instance().UseEnergy();
}

void RetryLevel() {
    CustomFirebaseAnalytics::SetEvent(Constants::FirebaseAnalyticsEvents::LEVEL_RETRY_ +
                                      Underscored(ActiveSceneName()));
    // A level is its own scene, so the active scene's name is enough to load it again.
    SceneTransitionManager::Instance()->LoadLevelSceneTransit(ActiveSceneName());
}

// Expects a level after this one: on level 30 of 30 it would ask for the id of number 31.
void LoadNextLevel() {
    SceneTransitionManager::Instance()->LoadLevelSceneTransit(
        LevelMapManager::Instance().GetLevelId(CurrentLevelNumber() + 1));
}

void LoadLevelSelection() {
    SceneTransitionManager::Instance()->LoadSceneNameTransit(Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME);
}

}  // namespace game
