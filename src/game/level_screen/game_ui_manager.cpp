/*
 * Runs the level screen's panels from game events and button presses. While enabled, the manager
 * listens for the ghost's arrival or death and for shortages of coins or energy, and opens the
 * panel that belongs to each. The two result panels are switched on directly, and each gives way
 * if the other already shows. Popups and confirmations go through PanelManager, whose close call
 * acts on whichever panel is active. Buttons that leave or reload the level end in a request to
 * the scene transition manager.
 */
#include "game/level_screen/game_ui_manager.h"

#include <fmt/format.h>

#include "game/audio/music_manager.h"
#include "game/core/connectivity.h"
#include "game/core/logger.h"
#include "game/core/panel_manager.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "game/flow/scene_transition_manager.h"
#include "game/level_screen/level_actions.h"
#include "game/level_screen/timer_star_script.h"
#include "game/level_screen/winner_panel.h"
#include "game/levels/level_config.h"
#include "game/playfield/ghost/ghost_damage_handler.h"
#include "game/playfield/ghost/ghost_destination_handler.h"
#include "game/progress/achievement_rules.h"

namespace game {
namespace {

using enum ButtonSoundEffect;

/// Seconds of game time from the loss to its panel.
constexpr float kGameOverPopUpTime = 0.5f;

void ShowShortage(const engine::Ref<engine::Object>& popup) {
    PanelManager::ClosePreviousAndSetActive(popup);
    SoundManager::Instance()->PlayEventSoundEffect(EventSoundEffect::DrawSFX);
}

void CloseTopPanel(ButtonSoundEffect sound) {
    PanelManager::CloseActivePanel();
    PlayButtonSound(sound);
}

}  // namespace

void GameUIManager::OnEnable() {
    // The lambdas capture this, so the subscriptions are tied to the component's being enabled and
    // do not call into it afterwards.
    WhileEnabled(GhostDestinationHandler::OnDestination().Subscribe([this] { EnableWinnerPanel(); }));
    WhileEnabled(GhostDamageHandler::OnGhostDied().Subscribe([this] { EnableGameOverPanel(); }));
    WhileEnabled(CoinsManager::NotEnoughCoinsEvent().Subscribe([this] { EnableNotEnoughCoinsPanel(); }));
    WhileEnabled(EnergyManager::NotEnoughEnergyEvent().Subscribe([this] { EnableGetMoreLivesPanel(); }));
}

void GameUIManager::OnFirstFrame() {
    InitializeUI();
    UpdateAudioUI();
}

void GameUIManager::OnAppPause(bool paused) {
    // Returning to the app does not close the panel here, so the game does not run on at once.
    if (paused) EnablePausePanel();
}

void GameUIManager::InitializeUI() {
    // Kept in a field so that the price shown is also the price that SkipLevelPanelYesButton
    // charges, even if the configuration changes in between.
    _skipLevelCoinsAmount = SkipPrice();
    skipCoinCountText->SetText(std::to_string(_skipLevelCoinsAmount));
}

// Runs again after each toggle and reads the managers' own state, so the icons cannot drift from
// it.
void GameUIManager::UpdateAudioUI() {
    musicButtonImg->SetSprite(musicSprites[MusicManager::Instance()->IsMusicOn ? 1 : 0]);
    soundButtonImg->SetSprite(soundSprites[SoundManager::Instance()->IsSoundOn ? 1 : 0]);
}

void GameUIManager::EnableWinnerPanel() {
    // A spent ghost lingers for a moment, in which an obstacle may still shove it into the goal.
    if (gameOverPanel->IsActive()) return;
    ULogger::Log("Level Won Event");
    winnerPanelScript->Owner().SetActive(true);
}

void GameUIManager::EnableGameOverPanel() {
    // This only starts the delay. IsWon is asked again when it ends, because the ghost may still
    // reach the goal in that half second.
    if (!IsWon()) StartRoutine(DelayedEnableGameOverPanel());
}

engine::Routine GameUIManager::DelayedEnableGameOverPanel() {
    // The wait counts game time, so it stands still while the pause panel holds the time scale at
    // 0.
    co_await engine::Seconds{kGameOverPopUpTime};
    if (!IsWon()) gameOverPanel->SetActive(true);
}

bool GameUIManager::IsWon() const {
    return winnerPanelScript->Owner().IsActive();
}

void GameUIManager::EnableNotEnoughCoinsPanel() {
    ShowShortage(notEnoughCoinsPanel);
}

void GameUIManager::EnableGetMoreLivesPanel() {
    ShowShortage(getMoreLivesPanel);
}

void GameUIManager::EnablePausePanel() {
    if (timerStarScript->IsGameOn()) PanelManager::SetActive(pausePanel);
}

void GameUIManager::DisablePausePanel() {
    if (PanelManager::CurrentActivePanel() == pausePanel.Get()) PanelManager::CloseActivePanel();
}

void GameUIManager::HUDPauseButton() {
    EnablePausePanel();
    PlayButtonSound(ExitButtonSFX);
}

void GameUIManager::PausePanelExitButton() {
    DisablePausePanel();
    PlayButtonSound();
}

void GameUIManager::PausePanelMusicToggleButton() {
    MusicManager::Instance()->ToggleMusic();
    UpdateAudioUI();
    PlayButtonSound();
}

void GameUIManager::PausePanelSoundToggleButton() {
    SoundManager::Instance()->ToggleSound();
    UpdateAudioUI();
    PlayButtonSound();
}

void GameUIManager::PausePanelRestartButton() {
    PanelManager::SetActive(confirmRestartPanel);
    PlayButtonSound();
}

void GameUIManager::PausePanelHomeButton() {
    PanelManager::SetActive(confirmQuitPanel);
    PlayButtonSound(ExitButtonSFX);
}

void GameUIManager::ConfirmRestartPanelYesButton() {
    // A refusal ends here, with neither the click sound nor the reload.
    if (!PayToEnterLevel()) return;
    PlayButtonSound();
    RetryLevel();
}

void GameUIManager::ConfirmRestartPanelCancelButton() {
    CloseTopPanel(ExitButtonSFX);
}

void GameUIManager::ConfirmHomePanelYesButton() {
    PlayButtonSound(ExitButtonSFX);
    // Goes to the main menu, where ConfirmQuitLevelPanel goes to level selection. Neither costs a
    // life.
    SceneTransitionManager::Instance()->LoadMainMenuSceneTransit();
}

void GameUIManager::ConfirmHomePanelCancelButton() {
    CloseTopPanel(ButtonSFX);
}

void GameUIManager::SkipLevelPanelYesButton() {
    // The coins go last of all that can be refused, so a refusal costs nothing.
    EnergyManager& energy = EnergyManager::Instance();
    // The tests run from left to right and stop at the first refusal: offline, neither energy nor
    // coins are asked for, and without energy no coins are taken.
    if (!SceneTransitionManager::Instance()->HasInternetConnection() || !energy.HasEnergy() ||
        !CoinsManager::Instance().RemoveCoins(_skipLevelCoinsAmount)) {
        return;
    }
    // HasEnergy has passed above, so the result is not checked.
    energy.UseEnergy();
    ULogger::Log(fmt::format("Level Skipped using {} Coins", _skipLevelCoinsAmount));
    // The skip and the unlocking of the next level are recorded before the load is requested,
    // while this level's configuration is still the current one.
    LevelConfigManager::Instance().SkipThisLevel();
    LevelAchievementManager::Instance().UpdateIsLevelUnlockedForNextLevel(CurrentLevelNumber());
    PlayButtonSound();
    LoadNextLevel();
}

void GameUIManager::SkipLevelPanelCancelButton() {
    CloseTopPanel(ExitButtonSFX);
}

void GameUIManager::GetMoreLivesPanelGoToShopButton() {
    // The shop takes the place of the popup that led to it.
    PanelManager::ClosePreviousAndSetActive(shopPanel);
    ULogger::Log("Unlim Lives Clicked");
    PlayButtonSound();
}

void ConfirmQuitLevelPanel::ConfirmQuitLevelPanelYesButton() {
    PlayButtonSound(ExitButtonSFX);
    ULogger::Log("Quitting the Level");
    LoadLevelSelection();
}

void ConfirmQuitLevelPanel::ConfirmQuitLevelPanelCancelButton() {
    CloseTopPanel(ButtonSFX);
}

void GameSceneBackButton::CheckBackButtonPress() {
    // Polled every frame, so most calls end here.
    if (!BackPressedOnline()) return;
    // An open panel uses up the press: one press closes one panel and does not also pause the
    // attempt.
    if (PanelManager::IsAnyPanelActive()) {
        PanelManager::CloseActivePanel();
        return;
    }
    // The game-over panel is not on the panel stack, so a press can get here while it shows. With
    // no attempt running, it only plays the sound.
    if (timerStarScript->IsGameOn()) PanelManager::SetActive(pausePanel);
    PlayButtonSound(ExitButtonSFX);
}

}  // namespace game
