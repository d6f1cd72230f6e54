/*
 * Answers a shortage of lives or coins with a popup, and lets the player earn lives by watching an
 * ad. Two events drive it: each one makes PanelManager replace the panel on screen with the
 * matching popup. The lives popup keeps its timer text current while it is shown and wires its ad
 * button once, from the product table. The coins popup chooses its button anew at each showing, by
 * whether the shop is open.
 */
#include "game/shop/shortage_popups.h"

#include "game/audio/sound_manager.h"
#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/core/panel_manager.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "game/shop/products.h"

namespace game {
namespace {

/// Lets the ad cover the screen before the popup goes.
constexpr float kCloseDelaySeconds = 0.2f;

}  // namespace

void EnableEnergyAndCoinsPanel::OnEnable() {
    WhileEnabled(EnergyManager::NotEnoughEnergyEvent().Subscribe([this] { EnableGetMoreLives(); }));
    WhileEnabled(CoinsManager::NotEnoughCoinsEvent().Subscribe([this] { EnableNotEnoughCoinsPanel(); }));
}

void EnableEnergyAndCoinsPanel::EnableGetMoreLives() const {
    PanelManager::ClosePreviousAndSetActive(getMoreLivesPanel);
}

void EnableEnergyAndCoinsPanel::EnableNotEnoughCoinsPanel() const {
    PanelManager::ClosePreviousAndSetActive(notEnoughCoinsPanel);
}

void GetMoreLivesPanel::GetMoreLivesPanelCancelButton() const {
    PanelManager::CloseActivePanel();
    PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
}

// The direct call is needed because OnFrame skips the text while energies are full, so a popup
// opened then would keep what it showed before. The event brings the last update when a regained
// life fills the energies and OnFrame stops.
void GetMoreLivesPanelUI::OnEnable() {
    WhileEnabled(EnergyManager::EnergyRegainedEvent().Subscribe([this](int /*lives*/) { UpdateLivesUI(); }));
    UpdateLivesUI();
}

void GetMoreLivesPanelUI::OnFirstFrame() {
    ReportFailure([this] { SetUpAdCard(); });
}

void GetMoreLivesPanelUI::OnFrame() {
    if (!EnergyManager::Instance().IsEnergiesFull()) UpdateLivesUI();
}

void GetMoreLivesPanelUI::UpdateLivesUI() const {
    nextLifeTimerText->SetText(EnergyManager::Instance().GetCurrentEnergyRegenerationTime());
}

// A key that is present without data blanks the quantity and is reported. A missing key, or a
// product that isn't for the shop, leaves the card as it was built. A benefit other than LIVES
// still shows its quantity, but the button gets no handler. The grantable count is worked out
// here, so a tap doesn't look at the table again.
void GetMoreLivesPanelUI::SetUpAdCard() {
    const config::Products products = RemoteConfigManager::Instance().GetAllProductsData();
    const config::ProductData* product = products.Find(adEnergiesProductId);
    if (!product && products.Contains(adEnergiesProductId)) {
        adEnergiesQuantityText->SetText("");
        Report("Product data is null for " + adEnergiesProductId);
    }
    if (!product || !IsShopProduct(*product)) return;
    adEnergiesQuantityText->SetText(CountText(BenefitCount(*product)));
    if (!Grants(*product, config::BenefitType::LIVES)) return;
    watchAdButton->onClick.Attach(engine::Bind(*this, &GetMoreLivesPanelUI::WatchAd, GrantableCount(*product)));
}

void GetMoreLivesPanelUI::WatchAd(std::optional<int> lives) {
    using Events = Constants::FirebaseAnalyticsEvents;
    CustomFirebaseAnalytics::SetButtonEvent(Events::ITEM_CLICK_NOT_ENOUGH_ENERGY_PANEL,
                                            Events::NOT_ENOUGH_ENERGY_ITEM_PARAM_NAME, Underscored(Owner().Name()),
                                            Events::SCENE_PARAM_NAME, Squeezed(ActiveSceneName()));
    PlayButtonSound();
    // Without a count the tap is still logged and heard, but no ad starts and the popup stays
    // open.
    if (!lives) return;
    shopAdsScript->ShowEnergiesAd(*lives);
    ULogger::Log("Ad watching before Ienumeration....");
    StartRoutine(CloseSoon());
}

engine::Routine GetMoreLivesPanelUI::CloseSoon() {
    co_await engine::RealSeconds{kCloseDelaySeconds};
    PanelManager::CloseActivePanel();
}

// Exactly one of the two buttons shows: with the shop open, shopButton is hidden and okButton
// appears, and the other way round.
void NotEnoughCoinsPanel::OnEnable() {
    const bool shopIsOpen = shopPanel->IsActive();
    shopButton->Owner().SetActive(!shopIsOpen);
    okButton->Owner().SetActive(shopIsOpen);
}

void NotEnoughCoinsPanel::NotEnoughCoinsPanelCancelButton() const {
    PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
    PanelManager::CloseActivePanel();
}

void NotEnoughCoinsPanel::NotEnoughCoinsPanelShopButton() const {
    PlayButtonSound();
    PanelManager::ClosePreviousAndSetActive(shopPanel);
}

}  // namespace game
