/*
 * Forwards button presses to analytics, adding the place of the press when the event is sent, so
 * one component can serve different scenes and event names.
 */
#include "game/levels/analytics_button_event.h"

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/levels/level_config.h"

namespace game {
namespace {

using Events = Constants::FirebaseAnalyticsEvents;

std::string GetActiveSceneName() {
    return Underscored(ActiveSceneName());
}

}  // namespace

void AnalyticsButtonEvent::SetButtonEvent(std::string_view eventName) const {
    CustomFirebaseAnalytics::SetButtonEvent(eventName, Events::SCENE_PARAM_NAME, GetActiveSceneName());
}

void AnalyticsButtonEvent::SetButtonEventForLevel(std::string_view eventName) const {
    // The id comes from the active scene's name but the number from LevelConfigManager, so both
    // agree only in a level scene whose configuration has been loaded.
    CustomFirebaseAnalytics::SetButtonEvent(eventName, Events::LEVEL_ID_PARAM_NAME, GetActiveSceneName(),
                                            Events::LEVEL_NUM_PARAM_NAME,
                                            std::to_string(LevelConfigManager::Instance().LevelNum));
}

}  // namespace game
