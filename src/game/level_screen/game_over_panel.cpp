/*
 * Presents a lost attempt and sells the level's hint. Enabling GameOverPanel closes the active
 * panel, hides the offers that don't apply, then ends the attempt and records it. Its buttons
 * retry, leave or open a confirmation. The hint panel takes the coins, remembers the purchase in
 * the preferences and opens the link.
 */
#include "game/level_screen/game_over_panel.h"

#include <fmt/format.h>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/core/panel_manager.h"
#include "game/economy/coins_manager.h"
#include "game/level_screen/level_actions.h"
#include "game/level_screen/timer_star_script.h"
#include "game/levels/level_config.h"
#include "game/progress/leaderboards.h"

namespace game {
namespace {

// Each level has its own key, the prefix followed by the level number: for level 12 it ends in 12.
std::string HintKey() {
    return Constants::PrefsKey::HINT_PURCHASED_PREFIX_KEY + std::to_string(CurrentLevelNumber());
}

void OpenHint() {
    engine::Platform().device.OpenUrl(LevelConfigManager::Instance().HintUrl);
}

}  // namespace

bool HintConfirmPurchasePanel::IsHintPurchased() {
    // A key that was never written reads as 0, so a hint counts as unbought until the Yes button
    // stores 1.
    return engine::Platform().preferences.GetInt(HintKey(), 0) == 1;
}

void HintConfirmPurchasePanel::OnEnable() {
    hintCoinsCount->SetText(std::to_string(HintPrice()));
}

void HintConfirmPurchasePanel::HintConfirmPurchasePanelYesButton() {
    // This is the check and the payment in one. On a refusal the method returns before anything is
    // stored or opened.
    if (!CoinsManager::Instance().RemoveCoins(HintPrice())) {
        ULogger::LogWarning("Not Enough Coins to purchase Hint");
        return;
    }
    platform::Preferences& preferences = engine::Platform().preferences;
    preferences.SetInt(HintKey(), 1);
    // The hint is paid for by now, so it opens even if the disk is full.
    ReportFailure([&preferences] { preferences.Flush(); });
    ULogger::Log("Opening Hint url");
    OpenHint();
    PanelManager::CloseActivePanel();
}

void HintConfirmPurchasePanel::HintConfirmPurchasePanelCancelButton() {
    PanelManager::CloseActivePanel();
    PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
}

void GameOverPanel::OnEnable() {
    Initializers();
    HandleGameOver();
}

void GameOverPanel::Initializers() {
    PanelManager::CloseActivePanel();
    HandleSkipButton();
    HandleHintButton();
}

void GameOverPanel::HandleSkipButton() {
    // This only hides. Nothing in this class shows the button again, so it has to start out
    // active.
    if (!ShouldDisableSkipButton()) return;
    if (IsLastLevel()) {
        ULogger::Log(
            fmt::format("This is the Last Level... Current Level :{0}    Total levels: {0}", CurrentLevelNumber()));
    }
    skipButton->Owner().SetActive(false);
}

bool GameOverPanel::ShouldDisableSkipButton() {
    // On the last level there is nothing to skip to: LoadNextLevel would ask for a number past the
    // level count.
    return SkipLevelStarsConfiguration::IsCompletedThisLevelBefore(CurrentLevelNumber()) || IsLastLevel();
}

void GameOverPanel::HandleHintButton() {
    // HintPrice raises negative prices to 0, so a price of 0 or -5 hides the button just as an
    // empty link does.
    if (!LevelConfigManager::Instance().HintUrl.empty() && HintPrice() > 0) return;
    ULogger::Log("Disabling Hint Button");
    hintButton->Owner().SetActive(false);
}

void GameOverPanel::HandleGameOver() {
    using Events = Constants::FirebaseAnalyticsEvents;
    timerStarScript->GameOver();
    TotalHitBounceCountManager::Instance().SaveHitBounceCount();
    SoundManager::Instance()->PlayGhostEventSoundEffect(GhostEventSoundEffect::GhostGameOverSFX);
    CustomFirebaseAnalytics::SetEvent(Events::LEVEL_BOUNCE_OVER, Events::SCENE_PARAM_NAME, CurrentLevelId());
}

void GameOverPanel::GameOverPanelRetryButton() {
    // The life is already spent when this returns true. On false the panel stays as it is.
    if (PayToEnterLevel()) RetryLevel();
}

void GameOverPanel::GameOverPanelMainMenuButton() {
    PanelManager::SetActive(confirmHomePanel);
}

void GameOverPanel::GameOverPanelLevelSelectionButton() {
    LoadLevelSelection();
}

void GameOverPanel::GameOverPanelSkipButton() {
    PanelManager::SetActive(skipConfirmPanel);
    PlayButtonSound();
}

void GameOverPanel::GameOverPanelHintButton() {
    // A bought hint bypasses the purchase panel, so it is not charged a second time.
    if (HintConfirmPurchasePanel::IsHintPurchased()) {
        OpenHint();
        return;
    }
    PanelManager::SetActive(hintConfirmPurchasePanel->Owner());
    PlayButtonSound();
}

}  // namespace game
