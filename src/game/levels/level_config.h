#pragma once

#include <string>
#include <string_view>

#include "engine/app.h"

namespace game {

/// Reads what is stored about each level: 0 for one never cleared, its best stars, or the mark of a skip.
class SkipLevelStarsConfiguration {
public:
    static constexpr int SkippedLevelStarValue = -2;

    static int StoredStars(int levelNumber);
    /// Whether the level was won or skipped.
    static bool IsCompletedThisLevelBefore(int currentLevelNumber);
};

/// The most recently started level. Its stars are stored without a flush, and reach the disk with the next one.
class LevelConfigManager : public engine::Manager<LevelConfigManager> {
public:
    /// Takes the level's settings from the game-data document, or the defaults for those it lacks.
    void InitializeLevelDataFromSource(std::string_view levelId);
    /// The level's best stars, 0 to 3. A skipped level has none.
    int GetCurrentStars() const;
    /// Takes the stars of the play just won, and stores them if they are the best so far.
    void SaveCurrentStars(int currentStars);
    /// Marks the level as skipped, whatever was stored.
    void SkipThisLevel();
    /// Preloads the ad that the winner panel offers.
    void LoadLevelAds() const;

    int LevelNum = 0;
    int LevelSkipCoinsAmount = 0;
    int BounceCount = 0;
    /// The length of the star timer.
    int LevelDurationInSeconds = 0;
    int PerStarCoinValue = 0;
    int RepeatLevelClearCoins = 0;
    /// 0 means no hint.
    int HintPurchaseCoins = 0;
    /// Empty means no hint.
    std::string HintUrl;
    /// The best stars before this play; then the stars of this play, or the mark of a skip.
    int LevelCurrentStars = 0;
};

/// Starts the level of its scene. It must be created before anything that reads the level's settings.
class LevelConfigInit : public engine::Component {
private:
    void OnCreate() override;
    void OnDestroy() override;

    std::string _levelId;
};

}  // namespace game
