/*
 * Two components check in their first frame whether a configured list holds the current level, and
 * only then ask the player for something. Sign-in goes straight to the authentication manager. The
 * notification request takes a detour: MobileNotificationManager hands its screen to the shared
 * provider and makes the prompt object, whose own first frame starts the request. The answer
 * arrives in a callback that records it and then closes the pause panel.
 */
#include "game/level_screen/level_prompts.h"

#include <fmt/format.h>

#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/level_screen/game_ui_manager.h"
#include "game/level_screen/level_actions.h"
#include "game/progress/authentication.h"

namespace game {

void GooglePlayGameAuthInitializer::OnFirstFrame() {
    // Despite the name, this tells whether the sign-in list holds the level, not whether the
    // player is signed in; Authenticate checks that.
    if (IslevelAuthenticated()) Authenticate();
}

bool GooglePlayGameAuthInitializer::IslevelAuthenticated() {
    auto& store = LevelsConfigOfGooglePlayGamesAuthPrefs::Instance();
    return store.GetGooglePlayGamesConfigLevelsData().Lists(CurrentLevelNumber());
}

void GooglePlayGameAuthInitializer::Authenticate() {
    if (engine::Platform().games.IsSignedIn()) {
        engine::App::Current().log.Write(engine::LogType::Log, "You have already Loagged In ");
        return;
    }
    try {
        VedezavAuthenticationManager::Instance().ManualAuthenticationSignInbutton(
            {}, engine::Bind(*gameUIManager, &GameUIManager::DisablePausePanel));
    } catch (const engine::NullReference& error) {
        Report(fmt::format("Null Reference Exception Occured in Authenticate() of GoogleAuthInitializer class{}",
                           error.what()));
    }
}

void MobileNotificationManager::OnCreate() {
    _levelDataForMobileNotificationPopUp = NotificationConfigLevelDataManagerPrefs::Instance().GetLevelData();
    ULogger::Log("Level data for mobile notification popup is loaded.");
}

void MobileNotificationManager::OnFirstFrame() {
    if (!_levelDataForMobileNotificationPopUp.Lists(CurrentLevelNumber())) return;
    const bool enabled = AndroidNotificationStatus::ArePushNotificationsAvailable();
    if (enabled) {
        ULogger::Log(fmt::format("Mobile Notitication Instatiation Done  {}", FlagText(enabled)));
        return;
    }
    ULogger::Log(fmt::format("Mobile Notitication Instatiation begin {}", FlagText(enabled)));
    // Has to come before Instantiate: the prompt's request copies this reference, and a late write
    // would leave the answer with an earlier level's screen or none.
    MobileNotificationProvider::Instance().gameUIManager = gameUIManager;
    Owner().Instantiate("NotificationPrompt", promptTemplate);
}

void NotificationPopUpManager::OnFirstFrame() {
    MobileNotificationProvider::Instance().EnableNotificationRequestPopUp();
}

std::string MobileNotificationProvider::GetActiveSceneName() {
    return Underscored(ActiveSceneName());
}

void MobileNotificationProvider::RequestNotificationPermission() {
    try {
        // The callback holds its own copy of the screen, so a later level that overwrites
        // gameUIManager doesn't get its panel closed by this answer.
        engine::Platform().notifications.Request([askingScreen = gameUIManager](platform::PermissionStatus status) {
            RecordAnswer(status);
            if (askingScreen) askingScreen->DisablePausePanel();
        });
    } catch (const std::exception& error) {
        Report(fmt::format("Exception Occured in MobileNotificationProvider Class{}", error.what()));
    }
}

// A status other than Allowed or Denied sends no event, but the callback still closes the panel.
void MobileNotificationProvider::RecordAnswer(platform::PermissionStatus status) {
    using Events = Constants::FirebaseAnalyticsEvents;
    if (status == platform::PermissionStatus::Allowed) {
        CustomFirebaseAnalytics::SetEvent(Events::NOTIFICATION_ENABLED, Events::SCENE_PARAM_NAME, GetActiveSceneName());
    } else if (status == platform::PermissionStatus::Denied) {
        ULogger::Log("Denied Permission");
        CustomFirebaseAnalytics::SetEvent(Events::NOTIFICATION_DENIED, Events::SCENE_PARAM_NAME, GetActiveSceneName());
    }
}

}  // namespace game
