#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app.h"

// The three lifetime figures and their leaderboards. A score that can't be sent is not kept for later: the next push
// carries the whole total anyway.
namespace game {

/// Everything here needs the player online and signed in.
class GoogleLeaderboardManager : public engine::Manager<GoogleLeaderboardManager> {
public:
    void ReportToGoogleLeaderboards(std::int64_t score, const std::string& leaderboardId);
    /// Sends the star, lives and hit totals as they are stored, whatever the boards held before.
    void ReportStoredTotals();

    void ShowStarCountLeaderboard();
    void ShowEnergyConsumedLeaderboard();
    void ShowBounceCountLeaderboard();
};

/// The sum of every level's best stars.
class TotalStarCountManager : public engine::Manager<TotalStarCountManager> {
public:
    /// Also pushes the total to its leaderboard.
    std::optional<int> GetTotalStarCount();
    /// Pushes a total above 0, unless a higher one was pushed in this run.
    void UpdateTotalStarToLeaderboard(int totalStarCount);

    std::optional<std::string> GetNextStarAchievementKey(int totalStarCount) const;
    std::optional<std::string> GetStarAchievementId(const std::string& key) const;

private:
    int _priviousCount = 0;
};

/// The lives spent.
class TotalEnergyConsumptionManager : public engine::Manager<TotalEnergyConsumptionManager> {
public:
    /// Counts one life, pushes the total and runs the lives-spent rule.
    void UpdateEnergyConsumption();
    void UpdateLeaderboardWithEnergyConsumption();

    int GetTotalEnergyConsumptionCount();
    /// The document's thresholds, or the built-in ones where it has none. Never empty.
    std::vector<int> GetEnergyThresholds() const;
    std::optional<std::string> GetAchievementIdForEnergyKey(const std::string& key) const;

private:
    /// 0 until it has been read.
    int _totalEnergyConsumed = 0;
};

/// The obstacles hit.
class TotalHitBounceCountManager : public engine::Manager<TotalHitBounceCountManager> {
public:
    TotalHitBounceCountManager();

    /// Counts a hit in memory.
    void IncrementHitBounceCount();
    /// Adds the counted hits to the stored total and pushes it.
    void SaveHitBounceCount();
    void UpdateLeaderboardWithBounceCount();

private:
    std::int64_t _bounceHitCount = 0;
};

}  // namespace game
