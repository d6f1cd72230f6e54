/*
 * Sends the lifetime star, lives and hit totals to their leaderboards and opens those boards for
 * the player. The three total managers read their figures through the progress manager and send
 * them with Push, which picks the board's id and hands over to ReportToGoogleLeaderboards, where
 * the connection check is made. Stars are pushed as a side effect of reading them. Lives and hits
 * are first written to the stored statistics and then pushed from what was stored, so the write
 * must come before the push.
 */
#include "game/progress/leaderboards.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/core/analytics.h"
#include "game/core/logger.h"
#include "game/progress/achievement_reporting.h"
#include "game/progress/achievement_rules.h"
#include "game/progress/built_in.h"
#include "game/progress/game_progress_manager.h"

namespace game {
namespace {

GameProgressManager& Progress() {
    return GameProgressManager::Instance();
}

// The id found for the board's key wins. The built-in id is used only when the lookup returns
// nothing.
std::string IdOf(const built_in::Leaderboard& board) {
    return Progress().GetLeaderBoardId(board.key).value_or(board.id);
}

void Push(std::int64_t score, const built_in::Leaderboard& board) {
    GoogleLeaderboardManager::Instance().ReportToGoogleLeaderboards(score, IdOf(board));
}

// The id lookup sits inside the ReportFailure callback, so a failure there is handled like a
// failure to open the board. When the service can't be reached, nothing is opened and nothing is
// logged.
void Show(const built_in::Leaderboard& board) {
    ReportFailure([&] {
        if (CanReachGamesService()) engine::Platform().games.ShowLeaderboard(IdOf(board));
    });
}

}  // namespace

void GoogleLeaderboardManager::ReportToGoogleLeaderboards(std::int64_t score, const std::string& leaderboardId) {
    ReportFailure([&] {
        if (!CanReachGamesService()) {
            ULogger::Log("No Internet or Not Authenticated");
            return;
        }
        // The callback only logs the outcome: a rejected score isn't sent again from here. It
        // captures nothing, so it depends on no object that may be gone when the answer comes.
        engine::Platform().games.ReportScore(score, leaderboardId, [](bool succeeded) {
            ULogger::Log(succeeded ? "Score has been successfully added to Leaderbord"
                                   : "Score has not Uploaded to Leaderboard");
        });
    });
}

void GoogleLeaderboardManager::ReportStoredTotals() {
    // The returned total is dropped on purpose, because the call is made for the push inside it.
    // That push still obeys the rule against sending less than was already pushed in this run.
    TotalStarCountManager::Instance().GetTotalStarCount();
    TotalEnergyConsumptionManager::Instance().UpdateLeaderboardWithEnergyConsumption();
    TotalHitBounceCountManager::Instance().UpdateLeaderboardWithBounceCount();
}

void GoogleLeaderboardManager::ShowStarCountLeaderboard() {
    Show(built_in::kStarBoard);
}

void GoogleLeaderboardManager::ShowEnergyConsumedLeaderboard() {
    Show(built_in::kEnergyBoard);
}

void GoogleLeaderboardManager::ShowBounceCountLeaderboard() {
    Show(built_in::kBounceBoard);
}

std::optional<int> TotalStarCountManager::GetTotalStarCount() {
    const auto total = Progress().GetCompletionCount(LevelInfoType::LevelStar);
    if (total) UpdateTotalStarToLeaderboard(*total);
    return total;
}

void TotalStarCountManager::UpdateTotalStarToLeaderboard(int totalStarCount) {
    // An equal total passes. After 30 has been pushed, 29 is dropped but 30 goes out again, so a
    // score that failed to arrive gets another chance the next time the total is read.
    if (totalStarCount <= 0 || totalStarCount < _priviousCount) return;
    _priviousCount = totalStarCount;
    Push(totalStarCount, built_in::kStarBoard);
}

std::optional<std::string> TotalStarCountManager::GetNextStarAchievementKey(int totalStarCount) const {
    return Progress().GetNextStarAchievementKey(totalStarCount, AchievementType::Stars);
}

std::optional<std::string> TotalStarCountManager::GetStarAchievementId(const std::string& key) const {
    return Progress().GetAchievementId(key, AchievementType::Stars);
}

void TotalEnergyConsumptionManager::UpdateEnergyConsumption() {
    // The 1 is an amount to add, not the new total. It has to be stored before the next call,
    // which reads the stored total back: with 41 stored, 42 is what gets pushed.
    Progress().SetGameStatistics(1, GameStatisticType::Energies);
    UpdateLeaderboardWithEnergyConsumption();
    EnergyAchievementManager::Instance().CheckAndUnlockEnergyAchievement();
}

void TotalEnergyConsumptionManager::UpdateLeaderboardWithEnergyConsumption() {
    _totalEnergyConsumed = Progress().GetGameStatistics<int>(GameStatisticType::Energies);
    Push(_totalEnergyConsumed, built_in::kEnergyBoard);
}

// The cached total is used as soon as it is above 0. A total of 0 can't be told from one not yet
// read, so the statistics are asked again on each call until a life has been spent.
int TotalEnergyConsumptionManager::GetTotalEnergyConsumptionCount() {
    if (_totalEnergyConsumed <= 0)
        _totalEnergyConsumed = Progress().GetGameStatistics<int>(GameStatisticType::Energies);
    return _totalEnergyConsumed;
}

std::vector<int> TotalEnergyConsumptionManager::GetEnergyThresholds() const {
    const auto stored = Progress().GetEnergyThresholds();
    // A stored list that is present but empty counts as missing, which keeps the result from being
    // empty.
    if (stored && !stored->empty()) return *stored;
    return {built_in::kEnergyThresholds.begin(), built_in::kEnergyThresholds.end()};
}

std::optional<std::string> TotalEnergyConsumptionManager::GetAchievementIdForEnergyKey(const std::string& key) const {
    if (!Progress().IsKeyPresentInAchievementReport(key, AchievementType::Energy)) return std::nullopt;
    return Progress().GetAchievementId(key, AchievementType::Energy);
}

TotalHitBounceCountManager::TotalHitBounceCountManager() {
    ULogger::Log(fmt::format(" Load Bounce Count : {}", _bounceHitCount));
}

void TotalHitBounceCountManager::IncrementHitBounceCount() {
    // The count is raised before it is formatted, so the log line includes this hit. Hits stay in
    // memory until SaveHitBounceCount; those not saved by the end of the run are lost.
    ULogger::Log(fmt::format("Bounce Count : {}", ++_bounceHitCount));
}

void TotalHitBounceCountManager::SaveHitBounceCount() {
    ULogger::Log(fmt::format("Saving Bounce Count : {}", _bounceHitCount));
    // This adds to the stored total, and the push then reads the sum. With 100 stored and 7
    // counted, 107 is pushed.
    Progress().SetGameStatistics(_bounceHitCount, GameStatisticType::Bounces);
    UpdateLeaderboardWithBounceCount();
    // Without this reset the next save would add the same hits a second time.
    _bounceHitCount = 0;
}

// The try block also covers the board id lookup in Push, which runs before
// ReportToGoogleLeaderboards reaches its own ReportFailure.
void TotalHitBounceCountManager::UpdateLeaderboardWithBounceCount() {
    try {
        const auto stored = Progress().GetGameStatistics<std::int64_t>(GameStatisticType::Bounces);
        // A negative stored total is sent as 0. Unlike the star total, a 0 is pushed here.
        const auto total = std::max<std::int64_t>(stored, 0);
        ULogger::Log(fmt::format("Updating LeaderBoard with Bounce Count : {}", total));
        Push(total, built_in::kBounceBoard);
    } catch (const std::exception& exception) {
        Report(
            fmt::format("Exception Occured in UpdateLeaderboardWithBounceCount() in TotalHitBounceCountManager Class : "
                        "Exception : {0} ,  Message : {0} ",
                        exception.what()));
    }
}

}  // namespace game
