#pragma once

#include <string>

/// The built-in texts of the remote documents, which hold while no other is stored.
namespace game {

struct DefaultRemoteConfigDataJson {
    static const std::string& RemoteDataJSON();
};

struct DefaultAdsConfigDataJson {
    static const std::string& AdsConfigJson();
};

struct DefaultBounceIntroDataJson {
    static const std::string& BounceIntroJson();
};

struct DefaultValueOfGooglePlayGamesConfigLevelsData {
    static constexpr auto DefaultValue = R"({"google_play_games_auth_levels": [4, 14, 24, 34, 44]})";
};

struct DefaultValueOfMobileNotificationRequestConfigLevelData {
    static constexpr auto DefaultValue = R"({"levelNumber": [2, 4, 6, 8, 10, 12]})";
};

}  // namespace game
