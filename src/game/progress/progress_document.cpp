/*
 * Builds the JSON text that a new player's progress starts from. Small helpers make the level,
 * achievement and leaderboard lists out of constants, and AllDefaultGameValue joins them and
 * writes them out once.
 */
#include "game/progress/progress_document.h"

#include <fmt/core.h>

#include <span>

#include "game/progress/built_in.h"

namespace game::progress {
namespace {

using Keys = Constants::PrefsKey::ALLGameDataKeys;

// These numbers become the keys of the report lists, where thresholds must ascend, so keep both
// arrays in rising order.
constexpr std::array kLevelThresholds{5, 10, 15, 20, 30, 40, 50};
constexpr std::array kStarThresholds{20, 40, 60, 100, 150};

PlatformReport Achievement(std::string id) {
    return {GoogleReport{.AchievementId = std::move(id), .IsAchieved = false, .IsReported = false}, AppleReport{}};
}

ReportList OneAchievement(const std::string& key, std::string id) {
    ReportList list;
    list[key] = Achievement(std::move(id));
    return list;
}

ReportList AchievementsAt(std::span<const int> thresholds, std::string_view idPrefix) {
    ReportList list;
    for (const int threshold : thresholds) {
        // The key is the plain number, while the id pads it with zeros to nine digits: threshold 5
        // under "ml_level_" gets the key "5" and the id "ml_level_000000005".
        list[std::to_string(threshold)] = Achievement(fmt::format("{}{:09}", idPrefix, threshold));
    }
    return list;
}

ReportAchievements Achievements() {
    return {.Level = AchievementsAt(kLevelThresholds, "ml_level_"),
            .Stars = AchievementsAt(kStarThresholds, "ml_stars_"),
            .Energy = AchievementsAt(built_in::kEnergyThresholds, "ml_lives_"),
            .SkinsAndThemes = OneAchievement(Keys::SKINS_AND_THEMES_DICTKEY, built_in::kSkinsAndThemesAchievementId),
            .TutorialCompletion = OneAchievement(Keys::TUTORIAL_COMPLETION_KEY, built_in::kTutorialAchievementId)};
}

LevelList Levels() {
    LevelList levels;
    // Levels count from 1 up to and including COUNT. Only level 1 starts unlocked, and the star
    // count isn't named here, so it keeps its default of 0.
    for (int level = 1; level <= Constants::LevelIds::COUNT; ++level) {
        levels[std::to_string(level)] =
            LevelData{.IsLevelComplete = false, .IsUnlocked = level == 1, .IsTutorialCompleted = false};
    }
    return levels;
}

// A board uses the same report type as an achievement but sets only the leaderboard id. Its
// achievement id and both flags stay null.
ReportList Leaderboards() {
    ReportList boards;
    for (const auto& board : {built_in::kEnergyBoard, built_in::kBounceBoard, built_in::kStarBoard}) {
        boards[board.key] = PlatformReport{GoogleReport{.LeaderboardId = board.id}, AppleReport{}};
    }
    return boards;
}

}  // namespace

const std::string& DefaultGameData::AllDefaultGameValue() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The statistics not named here take their member defaults, such as 0 for both
    // lifetime totals.
    static const std::string text =
        json::Write(AllGameData{Version1{Levels(), Achievements(), GameStatistics{.Leaderboards = Leaderboards()}}});
    return text;
}

}  // namespace game::progress
