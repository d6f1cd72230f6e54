/*
 * Unlocks achievements with the games service and remembers how far each one has got. Two flags
 * are kept for a key: achieved, set at once, and reported, set only when the service confirms. As
 * they are separate, an achievement earned offline stays unreported and is sent when the same key
 * is handled again.
 */
#include "game/progress/achievement_reporting.h"

#include <fmt/core.h>

#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/logger.h"
#include "game/progress/game_progress_manager.h"

namespace game {

bool CanReachGamesService() {
    // The connection is asked about first, so the sign-in state is not looked at while offline.
    return InternetConnection::Instance().HasInternetConnection() && engine::Platform().games.IsSignedIn();
}

void GoogleAchievementsManager::HandleAchievement(const std::string& achievementId, const std::string& key,
                                                  AchievementType type) {
    ReportFailure([&] {
        auto& progress = GameProgressManager::Instance();
        const auto isAchieved = progress.GetGoogleAchievementReport(key, type, GoogleReporter::IsAchived);
        const auto logLine = fmt::format("IsAchieved in google : {0}", isAchieved ? FlagText(*isAchieved) : "");
        ULogger::Log(logLine);
        // No flag at all means that there is no entry to record under, so nothing is written or
        // sent.
        if (!isAchieved) return;
        if (!*isAchieved) {
            ULogger::Log(logLine);
            progress.SetGoogleAchievementReported(achievementId, key, type, GoogleReporter::IsAchived);
        }
        // Read whether or not the achievement is new, which is what gives an earlier failed report
        // another try.
        const auto isReported = progress.GetGoogleAchievementReport(key, type, GoogleReporter::IsReported);
        if (isReported && !*isReported) GrantAchievement(achievementId, key, type);
    });
}

void GoogleAchievementsManager::GrantAchievement(const std::string& achievementsId, const std::string& key,
                                                 AchievementType achievementType) {
    // Leaving here keeps the reported flag unset, so a later call can try again.
    if (!CanReachGamesService()) return;
    constexpr double kComplete = 100;
    // The callback may run after this method has returned, so it takes copies of the id and key
    // and not references to them.
    engine::Platform().games.ReportProgress(achievementsId, kComplete, [=](bool succeeded) {
        if (!succeeded) {
            ULogger::Log("Achivements has not been Unlocked for " + key);
            return;
        }
        GoogleAchievementsUpdater::Instance().UpdatingIsAchievementsReportedToGoogle(achievementsId, key,
                                                                                     achievementType);
        ULogger::Log("Achivements has been Unlocked for " + key);
    });
}

void GoogleAchievementsUpdater::UpdatingIsAchievementsReportedToGoogle(const std::string& achievementsId,
                                                                       const std::string& key,
                                                                       AchievementType achievementType) {
    GameProgressManager::Instance().SetGoogleAchievementReported(achievementsId, key, achievementType,
                                                                 GoogleReporter::IsReported);
}

}  // namespace game
