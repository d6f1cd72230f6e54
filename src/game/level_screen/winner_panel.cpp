/*
 * Turns a won attempt into stars, coins and events as soon as the panel is enabled. Enabling it
 * stops the timer, and the star count then flows through OnWin into the saved stars, the reward
 * and the texts. The meter starts only after that, since it multiplies the reward computed here.
 * The button handlers work apart from this and lead to another level or screen.
 */
#include "game/level_screen/winner_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/core/panel_manager.h"
#include "game/economy/coins_manager.h"
#include "game/level_screen/level_actions.h"
#include "game/level_screen/speedometer.h"
#include "game/level_screen/timer_star_script.h"
#include "game/levels/bounce_count.h"
#include "game/levels/level_config.h"
#include "game/levels/level_map_manager.h"
#include "game/progress/achievement_rules.h"
#include "game/progress/leaderboards.h"

namespace game {
namespace {

/// Whatever the remote configuration says, a win takes no coins away and its reward doesn't wrap round.
int RewardFor(const LevelConfigManager& level, std::int64_t newStars) {
    // Only stars beyond the previous result are paid, in 64 bits so that the product can't
    // overflow. At 10 coins a star, going from 1 star to 3 pays 20. An equal or lower result gives
    // 0 or less and falls through to the repeat reward.
    const std::int64_t coins = std::max(level.PerStarCoinValue, 0) * newStars;
    if (coins <= 0) return std::max(level.RepeatLevelClearCoins, 0);
    return static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max()));
}

}  // namespace

void WinnerPanel::OnEnable() {
    OnWin(timerStarScript->GetCurrentStarsAndStopTimer());
}

void WinnerPanel::OnWin(int currentStars) {
    ULogger::Log("On Win callback invoked from Winner Panel...");
    PanelManager::CloseActivePanel();
    HideNextButtonOnLastLevel();
    UpdateCoinsCount(currentStars);

    using Events = Constants::FirebaseAnalyticsEvents;
    const LevelConfigManager& level = LevelConfigManager::Instance();
    // The count left can be negative: a budget of 5 with -1 left means 6 bounces used.
    const std::int64_t bouncesUsed = std::int64_t{level.BounceCount} - BounceCountSO::Instance().BounceCount();
    CustomFirebaseAnalytics::SetEvent(Events::LEVEL_WON_ + CurrentLevelId(), Events::BOUNCE_PARAM_NAME,
                                      std::to_string(bouncesUsed));

    // Has to follow UpdateCoinsCount, which sets the CurrentGameCoinCount that the meter copies.
    speedometerScript->Initialize(*this);
    // LevelCurrentStars already holds this attempt's stars, because UpdateCoinsCount has saved
    // them.
    AchievementHelper::Instance().UpdateLevelAchievements(level.LevelNum, true, level.LevelCurrentStars);
    TotalHitBounceCountManager::Instance().SaveHitBounceCount();
}

void WinnerPanel::HideNextButtonOnLastLevel() {
    LevelMapManager& catalogue = LevelMapManager::Instance();
    // The last-level test comes first, so no id is looked up for a level past the end.
    if (!IsLastLevel() && catalogue.IsSceneAvailable(catalogue.GetLevelId(CurrentLevelNumber() + 1))) return;
    ULogger::Log("test", fmt::format("This is the Last Level. Current Level :{}.\nTotal levels: {}.",
                                     CurrentLevelNumber(), catalogue.GetTotalLevelCount()));
    nextButton->Owner().SetActive(false);
}

void WinnerPanel::UpdateCoinsCount(int currentStars) {
    LevelConfigManager& level = LevelConfigManager::Instance();
    // Must be read before SaveCurrentStars overwrites it, or the difference would be 0 and each
    // win would pay as a repeat.
    const int previousStars = level.LevelCurrentStars;
    level.SaveCurrentStars(currentStars);

    CurrentGameCoinCount = RewardFor(level, std::int64_t{currentStars} - previousStars);
    UpdateWinnerCoinMainText(CurrentGameCoinCount);
    CoinsManager::Instance().AddCoins(CurrentGameCoinCount);

    int starsLeft = currentStars;
    // With 2 stars, the first two images are switched on and the third off.
    for (const auto& star : starsImages) star->SetActive(starsLeft-- > 0);
    ULogger::Log("test", fmt::format("Per Star Coin value is {}, \n"
                                     "And gained star in this level is {}.\n"
                                     "And Previous Star in this level is {}"
                                     "Coins before watching ad is {}",
                                     level.PerStarCoinValue, currentStars, previousStars, CurrentGameCoinCount));
}

// The meter calls this too, with the multiplied total, so the text may differ from
// CurrentGameCoinCount.
void WinnerPanel::UpdateWinnerCoinMainText(int coins) {
    gameCoinCountText->SetText(std::to_string(coins));
}

void WinnerPanelButtons::WinnerPanelNextLevelButton() {
    // Entry is paid for first; if that is refused, there is neither a sound nor a scene change.
    if (!PayToEnterLevel()) return;
    PlayButtonSound();
    LoadNextLevel();
}

void WinnerPanelButtons::WinnerPanelRetryButton() {
    if (!PayToEnterLevel()) return;
    PlayButtonSound();
    RetryLevel();
}

void WinnerPanelButtons::WinnerPanelMainMenuButton() {
    // Leaves nothing yet: it only opens the panel that asks for confirmation.
    PanelManager::SetActive(confirmHomePanel);
    PlayButtonSound();
}

void WinnerPanelButtons::WinnerPanelLevelSelectionButton() {
    PlayButtonSound();
    LoadLevelSelection();
}

}  // namespace game
