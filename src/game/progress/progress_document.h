#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/json_binding.h"

/// The document that achievements and leaderboards work from. Coins, lives and the stars that the menus show are stored
/// elsewhere. Any member may be null.
namespace game::progress {

struct LevelData {
    std::optional<bool> IsLevelComplete;
    /// The best stars that the achievement rules have seen.
    std::optional<int> StarCount = 0;
    std::optional<bool> IsUnlocked;
    std::optional<bool> IsTutorialCompleted;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"is_level_complete", &LevelData::IsLevelComplete},
            json::Member{"star_count", &LevelData::StarCount},
            json::Member{"is_unlocked", &LevelData::IsUnlocked},
            json::Member{"is_tutorial_completed", &LevelData::IsTutorialCompleted},
        };
    }
};

/// What the games service calls an achievement or a leaderboard, and how far an achievement has come.
struct GoogleReport {
    std::optional<std::string> AchievementId;
    /// The game has granted it.
    std::optional<bool> IsAchieved;
    /// The games service has confirmed it.
    std::optional<bool> IsReported;
    std::optional<std::string> LeaderboardId;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"achievement_id", &GoogleReport::AchievementId},
            json::Member{"is_achieved", &GoogleReport::IsAchieved},
            json::Member{"is_reported", &GoogleReport::IsReported},
            json::Member{"leaderboard_id", &GoogleReport::LeaderboardId},
        };
    }
};

struct AppleReport {
    static constexpr auto JsonMembers() { return std::tuple{}; }
};

/// One achievement or leaderboard.
struct PlatformReport {
    std::optional<GoogleReport> Google;
    std::optional<AppleReport> Apple;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"google", &PlatformReport::Google},
            json::Member{"apple", &PlatformReport::Apple},
        };
    }
};

/// By level number, in decimal.
using LevelList = json::Dictionary<LevelData>;
/// Where the keys are thresholds, they must ascend.
using ReportList = json::Dictionary<PlatformReport>;

/// One list for each `AchievementType`.
struct ReportAchievements {
    std::optional<ReportList> Level;
    std::optional<ReportList> Stars;
    std::optional<ReportList> Energy;
    std::optional<ReportList> SkinsAndThemes;
    std::optional<ReportList> TutorialCompletion;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"level", &ReportAchievements::Level},
            json::Member{"stars", &ReportAchievements::Stars},
            json::Member{"energies", &ReportAchievements::Energy},
            json::Member{"skins_and_themes", &ReportAchievements::SkinsAndThemes},
            json::Member{"tutorial_completion", &ReportAchievements::TutorialCompletion},
        };
    }
};

struct GameStatistics {
    std::optional<ReportList> Leaderboards;
    std::optional<int> TotalEnergyConsumed = 0;
    std::optional<std::int64_t> TotalHitBounceCount = 0;
    /// These two are part of the stored form, and nothing reads them.
    std::optional<int> RemainingCoins = 0;
    std::optional<int> RemainingEnergies = 24;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"leaderboards", &GameStatistics::Leaderboards},
            json::Member{"total_energy_consumed", &GameStatistics::TotalEnergyConsumed},
            json::Member{"total_hit_bounce_count", &GameStatistics::TotalHitBounceCount},
            json::Member{"remaining_coins", &GameStatistics::RemainingCoins},
            json::Member{"remaining_energies", &GameStatistics::RemainingEnergies},
        };
    }
};

struct Version1 {
    std::optional<LevelList> LevelData;
    std::optional<progress::ReportAchievements> ReportAchievements;
    std::optional<GameStatistics> GameStats;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"level_data", &Version1::LevelData},
            json::Member{"report_achievements", &Version1::ReportAchievements},
            json::Member{"game_stats", &Version1::GameStats},
        };
    }
};

struct AllGameData {
    std::optional<Version1> V1;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"V1", &AllGameData::V1},
        };
    }
};

class DefaultGameData {
public:
    /// The document of a new player: level 1 open, and nothing achieved.
    static const std::string& AllDefaultGameValue();
};

}  // namespace game::progress
