#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/routine.h"
#include "game/progress/selectors.h"

namespace game {

namespace progress {
struct LoadedDocument;
}

template <class T>
concept LevelInfoValue = std::same_as<T, bool> || std::same_as<T, int>;

template <class T>
concept StatisticValue = std::same_as<T, int> || std::same_as<T, std::int64_t>;

/// The only reader and writer of the progress document. It parses the stored text once, and keeps the document for as
/// long as the stored text is the one that it read or wrote; each change is written back whole and flushed at once.
///
/// Failures are reported and give the empty result. A text that can't be parsed is never written over. A level is named
/// by its number in decimal, an achievement by its key in the list of its type.
class GameProgressManager : public engine::Manager<GameProgressManager> {
public:
    using Reporter = std::function<void(const std::string& achievementId, const std::string& key, AchievementType)>;

    /// Throws `std::out_of_range` for a level that the document lacks.
    template <LevelInfoValue T>
    T GetLevelInfo(const std::string& level, LevelInfoType type) const;
    /// Stars take an int and the flags a bool; a value of the other kind changes nothing.
    template <LevelInfoValue T>
    void SetLevelInfo(T value, const std::string& level, LevelInfoType type);
    /// How many levels are complete or have their tutorial done, or the sum of the stars.
    std::optional<int> GetCompletionCount(LevelInfoType levelInfo) const;

    template <StatisticValue T>
    T GetGameStatistics(GameStatisticType type) const;
    /// Adds to a total. Lives take an int and hits a 64-bit one; a value of the other kind changes nothing.
    template <StatisticValue T>
    void SetGameStatistics(T value, GameStatisticType type);
    std::optional<std::string> GetLeaderBoardId(const std::string& key) const;

    bool IsKeyPresentInAchievementReport(const std::string& key, AchievementType type) const;
    std::optional<std::string> GetAchievementId(const std::string& key, AchievementType type) const;
    /// The lowest threshold within reach that hasn't been granted.
    std::optional<std::string> GetNextStarAchievementKey(int totalStarCount, AchievementType type) const;
    /// The keys of the lives-spent list that are numbers.
    std::optional<std::vector<int>> GetEnergyThresholds() const;

    std::optional<bool> GetGoogleAchievementReport(const std::string& key, AchievementType type,
                                                   GoogleReporter reporter) const;
    /// Sets a flag. A confirmation counts only for the id that the entry holds.
    void SetGoogleAchievementReported(const std::string& achievementsId, const std::string& key, AchievementType type,
                                      GoogleReporter reporter);
    /// Hands the reporter each achievement that was granted but never confirmed, after a frame's wait for each.
    engine::Routine ReportPendingAchievementsAsync(AchievementType type, Reporter reporter) const;

private:
    /// Made on first use.
    mutable std::shared_ptr<progress::LoadedDocument> _loaded;
};

}  // namespace game
