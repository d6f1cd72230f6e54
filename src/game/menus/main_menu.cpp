/*
 * Answers the main menu's buttons, opens its popups and handles the back key and the quit
 * question. The menu buttons first pass a connection check, which gives its own feedback and stops
 * the action when the player is offline. The popups for missing lives or coins are not opened by a
 * button but by events of the energy and coins managers, heard while the menu is enabled. Panels
 * are opened and closed through PanelManager, so the close buttons and the back key act on
 * whichever panel it holds as active.
 */
#include "game/menus/main_menu.h"

#include "game/audio/sound_manager.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/panel_manager.h"
#include "game/core/ui_helpers.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "game/flow/scene_transition_manager.h"
#include "game/progress/authentication.h"
#include "game/progress/leaderboards.h"

namespace game {
namespace {

using enum ButtonSoundEffect;

/// Offline, the gate shows its panel and the menu sounds a refusal.
bool PassGate() {
    const bool online = SceneTransitionManager::Instance()->HasInternetConnection();
    if (!online) PlayButtonSound(ExitButtonSFX);
    return online;
}

void OpenPanel(const engine::Ref<engine::Object>& panel) {
    PanelManager::SetActive(panel);
    PlayButtonSound();
}

bool IsSignedIn() {
    return VedezavAuthenticationManager::Instance().IsGooglePlayGamesSignInComplete();
}

// The action is handed to the sign-in and is not run here, so callers return straight afterwards
// and leave the rest to it.
void SignInThen(std::function<void()> onSuccess) {
    VedezavAuthenticationManager::Instance().ManualAuthenticationSignInbutton(std::move(onSuccess), {});
    PlayButtonSound(ExitButtonSFX);
}

void ShowAchievements() {
    VedezavAuthenticationManager::Instance().ShowGoogleAchievementsUI();
}

}  // namespace

void MainMenuUIManager::OnEnable() {
    // The handlers capture this component, so the subscriptions must not outlive it; WhileEnabled
    // ties them to the time that it is enabled.
    WhileEnabled(EnergyManager::NotEnoughEnergyEvent().Subscribe([this] { EnableGetMoreLivesPanel(); }));
    WhileEnabled(CoinsManager::NotEnoughCoinsEvent().Subscribe([this] { EnableNotEnoughCoinsPanel(); }));
}

void MainMenuUIManager::OnFirstFrame() {
    // The answer is dropped on purpose: the call is made for the panel and the sound that an
    // offline player gets on arrival.
    PassGate();
}

void MainMenuUIManager::MainMenuPlayButton() {
    // The connection is tested first, so the energy is not asked about offline. With no energy the
    // method ends without a sound or a scene change of its own.
    if (!PassGate() || !EnergyManager::Instance().HasEnergy()) return;
    PlayButtonSound();
    SceneTransitionManager::Instance()->LoadScene(Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME);
}

void MainMenuUIManager::MainMenuGearsButton() {
    if (PassGate()) OpenPanel(gearsPanel);
}

void MainMenuUIManager::MainMenuSettingsButton() {
    if (PassGate()) OpenPanel(settingsPanel);
}

void MainMenuUIManager::MainMenuShopButton() {
    if (!PassGate()) return;
    PanelManager::SetActive(shopPanel);
    ScrollViewObject::ScrollToButtonPosition(scrollRect);
    PlayButtonSound();
}

void MainMenuUIManager::MainmenuAchievementsButton() {
    if (!PassGate()) return;
    if (!IsSignedIn()) return SignInThen(ShowAchievements);
    PlayButtonSound();
    ShowAchievements();
}

void MainMenuUIManager::MainmenuLeaderboardButton() {
    if (!PassGate()) return;
    // The lambda holds its own copy of the panel reference instead of this component, so it does
    // not reach into the menu when the sign-in finishes later.
    if (!IsSignedIn()) return SignInThen([panel = leaderboardContentPanel] { PanelManager::SetActive(panel); });
    OpenPanel(leaderboardContentPanel);
}

void MainMenuUIManager::EnableGetMoreLivesPanel() {
    // This takes the place of the panel before it, whereas the popup for coins below opens without
    // closing one.
    PanelManager::ClosePreviousAndSetActive(getMoreLivesPanel);
    SoundManager::Instance()->PlayEventSoundEffect(EventSoundEffect::DrawSFX);
}

void MainMenuUIManager::EnableNotEnoughCoinsPanel() {
    PanelManager::SetActive(notEnoughCoinsPanel);
    SoundManager::Instance()->PlayEventSoundEffect(EventSoundEffect::DrawSFX);
}

void MainMenuUIManager::NotEnoughCoinsPanelShopButton() {
    GoToShop({});
}

void MainMenuUIManager::GetMoreLivesPanelGoToShopButton() {
    GoToShop(livesShopStartObject);
}

// Both popups come here from their own shop buttons, so the popup is closed as the shop opens and
// does not stay behind it.
void MainMenuUIManager::GoToShop(const engine::Ref<engine::Object>& startObject) {
    PanelManager::ClosePreviousAndSetActive(shopPanel);
    ScrollViewObject::ScrollToButtonPosition(scrollRect, startObject);
    PlayButtonSound();
}

void MainMenuBackButton::CheckBackButtonPress() {
    if (!BackPressedOnline()) return;
    // The quit question is itself a panel, so a second press of the back key closes it again
    // instead of quitting.
    if (PanelManager::IsAnyPanelActive()) return PanelManager::CloseActivePanel();
    PanelManager::SetActive(_confirmQuitPanel);
    PlayButtonSound(ExitButtonSFX);
}

void ConfirmQuitPanel::ConfirmQuitPanelYesButton() {
    PlayButtonSound(ExitButtonSFX);
    engine::App::Current().RequestQuit();
}

void ConfirmQuitPanel::ConfirmQuitPanelCancelButton() {
    PanelManager::CloseActivePanel();
    PlayButtonSound();
}

void LeaderboardPanel::LeaderboardPanelStarCountButton() {
    GoogleLeaderboardManager::Instance().ShowStarCountLeaderboard();
    PlayButtonSound();
}

void LeaderboardPanel::LeaderboardPanelEnergyConsumedButton() {
    GoogleLeaderboardManager::Instance().ShowEnergyConsumedLeaderboard();
    PlayButtonSound();
}

void LeaderboardPanel::LeaderboardPanelBounceCountButton() {
    GoogleLeaderboardManager::Instance().ShowBounceCountLeaderboard();
    PlayButtonSound();
}

void LeaderboardPanel::LeaderboardPanelExitButton() {
    PanelManager::CloseActivePanel();
    PlayButtonSound(ExitButtonSFX);
}

}  // namespace game
