/*
 * Keeps the coin and life displays in step with the economy managers and opens the shop at the
 * matching section. Changes in the balances arrive as events, while the countdown of unlimited
 * lives is rewritten each frame. The lives text therefore has two writers, and whether unlimited
 * energy is active decides which of them may touch it.
 */
#include "game/menus/main_menu_hud.h"

#include "game/audio/sound_manager.h"
#include "game/core/panel_manager.h"
#include "game/core/ui_helpers.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"

namespace game {

void MainMenuHUDButtons::OpenShopAt(const engine::Ref<engine::Object>& startObject) const {
    PanelManager::ClosePreviousAndSetActive(shopPanel);
    ScrollViewObject::ScrollToButtonPosition(scrollRect, startObject);
    PlayButtonSound();
}

void MainMenuHUDUI::OnEnable() {
    WhileEnabled(EnergyManager::EnergyRegainedEvent().Subscribe([this](int lives) { UpdateLivesUI(lives); }));
    WhileEnabled(CoinsManager::OnCoinsUpdated().Subscribe([this](int coins) { UpdateCoinsUI(coins); }));
    // The shop's own HUD hears nothing while it is hidden.
    ShowBalances();
}

void MainMenuHUDUI::OnFrame() {
    UpdateUnlimitedLivesTimer();
    CheckAndUpdateEnergyIndicators();
}

void MainMenuHUDUI::ShowBalances() {
    UpdateCoinsUI(CoinsManager::Instance().CurrentCoins());
    UpdateLivesUI(EnergyManager::Instance().CurrentEnergies());
    CheckAndUpdateEnergyIndicators();
}

void MainMenuHUDUI::UpdateCoinsUI(int currentCoins) const {
    coinsText->SetText(std::to_string(currentCoins));
}

// While unlimited lives run, the text belongs to UpdateUnlimitedLivesTimer, and a count written
// here would flicker against the countdown. With full lives the manager's regeneration text is
// shown in place of the number.
void MainMenuHUDUI::UpdateLivesUI(int currentLives) const {
    const EnergyManager& energy = EnergyManager::Instance();
    if (energy.IsUnlimitedEnergyActive()) return;
    livesText->SetText(energy.IsEnergiesFull() ? energy.GetCurrentEnergyRegenerationTime()
                                               : std::to_string(currentLives));
}

void MainMenuHUDUI::UpdateUnlimitedLivesTimer() const {
    const EnergyManager& energy = EnergyManager::Instance();
    if (livesText && energy.IsUnlimitedEnergyActive()) livesText->SetText(energy.GetUnlimitedEnergyDuration());
}

void MainMenuHUDUI::CheckAndUpdateEnergyIndicators() {
    const bool unlimited = EnergyManager::Instance().IsUnlimitedEnergyActive();
    // The exchange stores the new mode and returns the old one, so the objects are switched only
    // on a change. Going from false to true updates them once; the next frame compares true with
    // true and does nothing. UpdateEnergyIndicators reads the field, which must be stored before
    // the call.
    if (std::exchange(_isUnlimitedEnergies, unlimited) != unlimited) UpdateEnergyIndicators();
}

void MainMenuHUDUI::UpdateEnergyIndicators() const {
    unlimitedIndicator->SetActive(_isUnlimitedEnergies);
    limitedIndicator->SetActive(!_isUnlimitedEnergies);
}

}  // namespace game
