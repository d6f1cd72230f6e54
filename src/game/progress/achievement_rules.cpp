/*
 * Decides which achievements the player has earned from finished levels, stars, energy spent and
 * tutorials, and keeps the level flags those rules count. Each rule writes its progress first,
 * reads a total from the progress store, turns that into a key and looks up an id for it. All of
 * them end in one hand-out step, which passes the id and key on for recording and reporting.
 * Handing the same achievement out twice does no harm, since one that is already confirmed is not
 * sent again.
 */
#include "game/progress/achievement_rules.h"

#include <stdexcept>
#include <vector>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/levels/level_config.h"
#include "game/levels/level_map_manager.h"
#include "game/progress/achievement_reporting.h"
#include "game/progress/built_in.h"
#include "game/progress/game_progress_manager.h"
#include "game/progress/leaderboards.h"

namespace game {
namespace {

using Keys = Constants::PrefsKey::ALLGameDataKeys;

constexpr int kTutorialsForAchievement = 8;

GameProgressManager& Progress() {
    return GameProgressManager::Instance();
}

int OrCurrentLevel(int levelNumber) {
    // Zero or a negative number stands for the level now being played.
    return levelNumber > 0 ? levelNumber : LevelConfigManager::Instance().LevelNum;
}

/// Without an id nothing is handed out.
void HandOut(const std::optional<std::string>& id, const std::string& key, AchievementType type) {
    if (id && !id->empty()) GoogleAchievementsManager::Instance().HandleAchievement(*id, key, type);
}

std::string StoredIdOr(const char* builtInId, const std::string& key, AchievementType type) {
    // A missing id and an empty one are treated alike: both give way to the built-in id.
    const std::string stored = Progress().GetAchievementId(key, type).value_or("");
    return stored.empty() ? builtInId : stored;
}

/// The store has reported why it has no count; this reports that a rule ends for it.
int Required(std::optional<int> count, const std::string& what) {
    // The callers run inside `ReportFailure`, so the throw ends that one rule and not the game's
    // flow.
    if (!count) throw std::runtime_error("The progress document gives no count of " + what);
    return *count;
}

// Finds the highest threshold reached. The list must be ascending and hold at least one entry.
// With 10, 20 and 30, a total of 25 steps from 10 to 20, stops because 30 is more than 25, and
// gives "20". Totals of 9 and 31 lie outside the range and give no key.
std::optional<std::string> DetermineAchievementKey(const std::vector<int>& thresholds, int total) {
    if (total < thresholds.front() || total > thresholds.back()) return std::nullopt;
    std::size_t index = 0;
    while (index + 1 < thresholds.size() && thresholds[index] != total && thresholds[index + 1] <= total) ++index;
    return std::to_string(thresholds[index]);
}

}  // namespace

void AchievementHelper::UpdateLevelAchievements(int levelNumber, bool isLevelCompleted, int starCount) {
    // Resolved once here, so that both updates below work on the same level.
    const int level = OrCurrentLevel(levelNumber);
    LevelAchievementManager::Instance().LevelCompletionUpdater(level, isLevelCompleted);
    // Each of the two updates catches its own failures, so stars are still recorded when the level
    // rule ends early.
    StarAchievementManager::Instance().UpdateStarAchievement(level, starCount);
}

std::optional<int> TotalLevelCompletion::GetTotalLevelCompletionCount() const {
    return Progress().GetCompletionCount(LevelInfoType::LevelCompletion);
}

std::optional<std::string> TotalLevelCompletion::GetLevelAchievementId(const std::string& key) const {
    if (!Progress().IsKeyPresentInAchievementReport(key, AchievementType::Level)) return std::nullopt;
    return Progress().GetAchievementId(key, AchievementType::Level);
}

void LevelAchievementManager::LevelCompletionUpdater(int levelNumber, bool /*isLevelCompleted*/) {
    ReportFailure([&] {
        const std::string level = std::to_string(levelNumber);
        // Replaying a completed level writes nothing, but the steps below still run, so an
        // achievement that could not be reported earlier gets another try.
        if (!Progress().GetLevelInfo<bool>(level, LevelInfoType::LevelCompletion)) {
            Progress().SetLevelInfo(true, level, LevelInfoType::LevelCompletion);
        }
        // The flag is stored before the total is read, so that the total can include this level.
        ReportLevelAchivementsToGoogle(
            Required(TotalLevelCompletion::Instance().GetTotalLevelCompletionCount(), "completed levels"));
        UpdateIsLevelUnlockedForNextLevel(levelNumber);
    });
}

void LevelAchievementManager::UpdateIsLevelUnlockedForNextLevel(int levelNum) {
    ReportFailure([&] {
        const int level = OrCurrentLevel(levelNum);
        // The last level has no successor: of 50 levels, finishing 49 unlocks 50, and finishing 50
        // unlocks nothing.
        if (level >= LevelMapManager::Instance().GetTotalLevelCount()) return;
        const std::string next = std::to_string(level + 1);
        if (!Progress().GetLevelInfo<bool>(next, LevelInfoType::LevelUnlock)) {
            Progress().SetLevelInfo(true, next, LevelInfoType::LevelUnlock);
        }
    });
}

void LevelAchievementManager::ReportLevelAchivementsToGoogle(int completedLevels) {
    // The total itself is the key, so only an exact match earns something: with 10 levels done the
    // entry "10" is looked up, and if there is none, nothing is handed out.
    const std::string key = std::to_string(completedLevels);
    HandOut(TotalLevelCompletion::Instance().GetLevelAchievementId(key), key, AchievementType::Level);
}

void StarAchievementManager::UpdateStarAchievement(int levelNumber, int starCount) {
    ReportFailure([&] {
        const std::string level = std::to_string(OrCurrentLevel(levelNumber));
        // Keeps the best result: with 3 stars stored, a replay that earns 2 changes nothing.
        if (Progress().GetLevelInfo<int>(level, LevelInfoType::LevelStar) < starCount) {
            Progress().SetLevelInfo(starCount, level, LevelInfoType::LevelStar);
        }
        auto& stars = TotalStarCountManager::Instance();
        // Read after the write above, so that newly won stars count. This part runs even when the
        // result did not improve.
        const int total = Required(stars.GetTotalStarCount(), "stars");
        if (total <= 0) return;
        if (const auto key = stars.GetNextStarAchievementKey(total)) {
            HandOut(stars.GetStarAchievementId(*key), *key, AchievementType::Stars);
        }
    });
}

void EnergyAchievementManager::CheckAndUnlockEnergyAchievement() {
    if (const auto key = GetAchievementKeyBasedOnEnergyConsumption()) {
        HandOut(TotalEnergyConsumptionManager::Instance().GetAchievementIdForEnergyKey(*key), *key,
                AchievementType::Energy);
    }
}

// Nothing is due before any energy has been spent. After that, the key is the highest threshold
// reached, so it stays the same until the next one, and repeated checks hand out the same
// achievement.
std::optional<std::string> EnergyAchievementManager::GetAchievementKeyBasedOnEnergyConsumption() const {
    auto& consumption = TotalEnergyConsumptionManager::Instance();
    const std::vector<int> thresholds = consumption.GetEnergyThresholds();
    const int total = consumption.GetTotalEnergyConsumptionCount();
    return total > 0 ? DetermineAchievementKey(thresholds, total) : std::nullopt;
}

void TutorialAchievementController::TutorialCompleted(const std::string& currentLevelNumber) {
    // Stored before counting, so that this tutorial is part of the total.
    Progress().SetLevelInfo(true, currentLevelNumber, LevelInfoType::LevelTutorial);
    // Tests for equality, so a total of 7 does nothing and 8 hands the achievement out. Finishing
    // one of the eight again leaves the total at 8 and retries a report that did not go through.
    if (GetTotalTutorialCompletionCount() == kTutorialsForAchievement) UpdateTutorialCompletionToAchievements();
}

int TutorialAchievementController::GetTotalTutorialCompletionCount() const {
    int count = 0;
    // If the count cannot be had, the result stays 0, which never equals the number needed, so a
    // failure cannot unlock the achievement.
    ReportFailure([&] { count = Required(Progress().GetCompletionCount(LevelInfoType::LevelTutorial), "tutorials"); });
    return count;
}

std::string TutorialAchievementController::GetTutorialAchievementId() const {
    constexpr auto kType = AchievementType::TutorialCompletion;
    if (!Progress().IsKeyPresentInAchievementReport(Keys::TUTORIAL_COMPLETION_KEY, kType)) {
        return built_in::kTutorialAchievementId;
    }
    return StoredIdOr(built_in::kTutorialAchievementId, Keys::TUTORIAL_COMPLETION_KEY, kType);
}

void TutorialAchievementController::UpdateTutorialCompletionToAchievements() {
    HandOut(GetTutorialAchievementId(), Keys::TUTORIAL_COMPLETION_KEY, AchievementType::TutorialCompletion);
}

// Nothing here checks what the player owns; the caller must make sure that the collection is
// complete before calling.
void AllSkinsAndThemesAchievemetsManager::UnlockAllSkinsAndThemesAchivements() {
    constexpr auto kType = AchievementType::SkinsAndThemes;
    constexpr auto kKey = Keys::SKINS_AND_THEMES_DICTKEY;
    HandOut(StoredIdOr(built_in::kSkinsAndThemesAchievementId, kKey, kType), kKey, kType);
}

}  // namespace game
