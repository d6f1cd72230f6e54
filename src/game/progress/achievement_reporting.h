#pragma once

#include <string>

#include "engine/app.h"
#include "game/progress/selectors.h"

namespace game {

/// Whether the player is online and signed in. Offline, it tells them so in a toast.
bool CanReachGamesService();

/// The one way to unlock an achievement.
class GoogleAchievementsManager : public engine::Manager<GoogleAchievementsManager> {
public:
    /// Records the achievement at once, then reports it unless the games service has confirmed it before. Never throws.
    void HandleAchievement(const std::string& achievementId, const std::string& key, AchievementType type);

private:
    void GrantAchievement(const std::string& achievementsId, const std::string& key, AchievementType achievementType);
};

class GoogleAchievementsUpdater : public engine::Manager<GoogleAchievementsUpdater> {
public:
    /// Records the games service's confirmation.
    void UpdatingIsAchievementsReportedToGoogle(const std::string& achievementsId, const std::string& key,
                                                AchievementType achievementType);
};

}  // namespace game
