#pragma once

#include <optional>
#include <string>

#include "engine/app.h"

// When achievements are earned. A rule's failure is reported and ends only that rule. A level number of 0 or less means
// the current level.
namespace game {

class AchievementHelper : public engine::Manager<AchievementHelper> {
public:
    /// Runs the rules of a won level: completed levels, then stars.
    void UpdateLevelAchievements(int levelNumber, bool isLevelCompleted, int starCount);
};

class TotalLevelCompletion : public engine::Manager<TotalLevelCompletion> {
public:
    std::optional<int> GetTotalLevelCompletionCount() const;
    std::optional<std::string> GetLevelAchievementId(const std::string& key) const;
};

class LevelAchievementManager : public engine::Manager<LevelAchievementManager> {
public:
    /// Marks the level complete, grants the achievement for exactly this many levels, and unlocks the next level.
    void LevelCompletionUpdater(int levelNumber, bool isLevelCompleted);
    void UpdateIsLevelUnlockedForNextLevel(int levelNum);

private:
    void ReportLevelAchivementsToGoogle(int completedLevels);
};

class StarAchievementManager : public engine::Manager<StarAchievementManager> {
public:
    /// Keeps the level's best stars and grants the lowest star achievement that is due: one for each call.
    void UpdateStarAchievement(int levelNumber, int starCount);
};

class EnergyAchievementManager : public engine::Manager<EnergyAchievementManager> {
public:
    /// Grants the achievement of the highest threshold reached; nothing once the total is past the last.
    void CheckAndUnlockEnergyAchievement();

private:
    std::optional<std::string> GetAchievementKeyBasedOnEnergyConsumption() const;
};

/// Whom the tutorial overlay tells that it is done.
class ITutorialCompleted {
public:
    virtual ~ITutorialCompleted() = default;
    virtual void TutorialCompleted(const std::string& levelNumber) = 0;
};

class TutorialAchievementController : public engine::Manager<TutorialAchievementController>, public ITutorialCompleted {
public:
    /// Marks the level's tutorial done; the eighth brings the achievement.
    void TutorialCompleted(const std::string& currentLevelNumber) override;

private:
    int GetTotalTutorialCompletionCount() const;
    std::string GetTutorialAchievementId() const;
    void UpdateTutorialCompletionToAchievements();
};

class AllSkinsAndThemesAchievemetsManager : public engine::Manager<AllSkinsAndThemesAchievemetsManager> {
public:
    void UnlockAllSkinsAndThemesAchivements();
};

}  // namespace game
