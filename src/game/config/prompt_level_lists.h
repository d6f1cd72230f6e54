#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/app.h"
#include "game/core/json_binding.h"

/// The levels at whose start the game asks the player for something. Each list comes from the remote configuration
/// and is stored as it came: an empty text stands for the built-in list, and an unreadable one for a short list of
/// last resort. A document without its list names no level.
namespace game {

struct GooglePlayGamesConfigLevelsData {
    std::optional<std::vector<int>> GooglePlayGamesAuthLeveList;

    bool Lists(int levelNumber) const;

    static constexpr auto JsonMembers() {
        return std::tuple{json::Member{"google_play_games_auth_levels",
                                       &GooglePlayGamesConfigLevelsData::GooglePlayGamesAuthLeveList}};
    }
};

struct MobileNotificationRequestConfigLevelData {
    std::optional<std::vector<int>> MobileNotificationPermissionRequestLevels;

    bool Lists(int levelNumber) const;

    static constexpr auto JsonMembers() {
        return std::tuple{json::Member{
            "levelNumber", &MobileNotificationRequestConfigLevelData::MobileNotificationPermissionRequestLevels}};
    }
};

/// Keeps the levels that ask the player to sign in to the games service.
class LevelsConfigOfGooglePlayGamesAuthPrefs : public engine::Manager<LevelsConfigOfGooglePlayGamesAuthPrefs> {
public:
    LevelsConfigOfGooglePlayGamesAuthPrefs() { LoadPlayGamesAuthLevelData(); }

    void SavePlayGamesAuthLevelData(std::string_view playGamesAuthLevelDataValue);
    void LoadPlayGamesAuthLevelData();
    GooglePlayGamesConfigLevelsData GetGooglePlayGamesConfigLevelsData() const { return _googlePlayGamesLevelData; }

private:
    GooglePlayGamesConfigLevelsData _googlePlayGamesLevelData;
};

/// Keeps the levels that ask for the permission to show notifications.
class NotificationConfigLevelDataManagerPrefs : public engine::Manager<NotificationConfigLevelDataManagerPrefs> {
public:
    NotificationConfigLevelDataManagerPrefs() { LoadLevelData(); }

    void SaveLevelData(std::string_view levelDataValue);
    void LoadLevelData();
    MobileNotificationRequestConfigLevelData GetLevelData() const { return _notificationConfigLevelData; }

private:
    MobileNotificationRequestConfigLevelData _notificationConfigLevelData;
};

}  // namespace game
