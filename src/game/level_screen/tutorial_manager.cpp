/*
 * Ties the tutorial overlay to the level timer: while one shows, the other stands still. The first
 * frame shows the overlay and subscribes to the ghost's touch callback, which later hides it and
 * reports the tutorial as completed.
 */
#include "game/level_screen/tutorial_manager.h"

#include "game/core/analytics.h"
#include "game/level_screen/level_actions.h"
#include "game/level_screen/timer_star_script.h"
#include "game/playfield/ghost/ghost_input_handler.h"
#include "game/progress/achievement_rules.h"
#include "game/progress/game_progress_manager.h"

namespace game {

void TutorialManager::OnFirstFrame() {
    ReportFailure([this] { SetTheTutorialAndTimeObjects(); });
}

void TutorialManager::SetTheTutorialAndTimeObjects() {
    _currentLevelNum = std::to_string(CurrentLevelNumber());
    // Throws for a level whose tutorial couldn't be recorded, which then goes without one.
    GameProgressManager::Instance().GetLevelInfo<bool>(_currentLevelNum, LevelInfoType::LevelTutorial);
    // Stays behind the lookup above: if that throws, the overlay isn't shown by this code, the
    // timer isn't held and no touch is subscribed.
    UpdateStateOfTimeAndTutorialObject(true);
    _touchSubscription = ghostInputHandler->tutorialCallback.Subscribe([this] { UpdateTutorialState(); });
}

void TutorialManager::UpdateTutorialState() {
    UpdateStateOfTimeAndTutorialObject(false);
    TutorialAchievementController::Instance().TutorialCompleted(_currentLevelNum);
}

void TutorialManager::UpdateStateOfTimeAndTutorialObject(bool showing) {
    for (const auto& object : tutorialObjects) object->SetActive(showing);
    timerStarScript->SetIsGameOn(!showing);
}

}  // namespace game
