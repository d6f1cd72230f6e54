#pragma once

#include <string>

#include "engine/app.h"
#include "game/config/prompt_level_lists.h"

// What chosen levels ask the player as they start. A system dialog pauses the app, which opens the pause panel, so each
// answer closes that panel again: in the scene that asked, and only if that scene is still there.
namespace game {

class GameUIManager;

/// Asks a player who isn't signed in to the games service to do so.
class GooglePlayGameAuthInitializer : public engine::Component {
public:
    engine::Ref<GameUIManager> gameUIManager;

private:
    void OnFirstFrame() override;

    static bool IslevelAuthenticated();
    void Authenticate();
};

/// Makes the prompt object where notifications are not allowed yet.
class MobileNotificationManager : public engine::Component {
public:
    /// Fills the prompt object, a child of this one. It must add a `NotificationPopUpManager`.
    engine::Prefab promptTemplate;
    engine::Ref<GameUIManager> gameUIManager;

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    MobileNotificationRequestConfigLevelData _levelDataForMobileNotificationPopUp;
};

/// Starts the permission request in its first frame.
class NotificationPopUpManager : public engine::Component {
private:
    void OnFirstFrame() override;
};

/// Asks the system for the notification permission and records the answer.
class MobileNotificationProvider : public engine::Manager<MobileNotificationProvider> {
public:
    /// Returns at once; the answer comes in a later frame.
    void EnableNotificationRequestPopUp() { RequestNotificationPermission(); }
    /// As it goes into events.
    static std::string GetActiveSceneName();

    /// The level screen that the next request is made for.
    engine::Ref<GameUIManager> gameUIManager;

private:
    void RequestNotificationPermission();
    static void RecordAnswer(platform::PermissionStatus status);
};

}  // namespace game
