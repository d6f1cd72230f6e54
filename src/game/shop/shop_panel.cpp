/*
 * Holds the behaviour around the shop panel: selling lives for coins, sending the player to the
 * shop after a countdown, and leaving the shop again. A sale passes from PurchaseLivesViaCoins to
 * the confirmation dialog, which takes the coins and then calls back either to grant the lives or
 * to give up.
 */
#include "game/shop/shop_panel.h"

#include <fmt/core.h>

#include "game/audio/sound_manager.h"
#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/core/panel_manager.h"
#include "game/core/ui_helpers.h"
#include "game/economy/energy_manager.h"
#include "game/shop/products.h"

namespace game {
namespace {

/// The price of a product that names none.
constexpr int kDefaultPrice = 599;

void ReportPurchaseError(std::string_view message, std::optional<config::ProductType> type) {
    // The name is found by the enum value, so the names must stand in the order of the
    // enumerators. A product without a type is reported with an empty name.
    const char* typeName = type ? JsonNames(*type).at(static_cast<std::size_t>(*type)) : "";
    Report(fmt::format("{} for item type: {}. Due to ERROR", message, typeName));
}

}  // namespace

void ShopManager::OnEnable() {
    // Lives may fill up while the player is being asked, and the coins would then buy nothing.
    WhileEnabled(EnergyManager::EnergyRegainedEvent().Subscribe([this](int /*lives*/) {
        // One regained life isn't enough to close the dialog; the lives must be full. HidePanel
        // doesn't tell the handler, so no exit sound is played.
        if (EnergyManager::Instance().IsEnergiesFull()) confirmPurchaseController->HidePanel();
    }));
}

void ShopManager::PurchaseLivesViaCoins(const config::ProductData& productData) const {
    const std::optional<int> price = UnlockCount(productData);
    const std::optional<int> lives = GrantableCount(productData);
    // Checked before the dialog opens, so the player is never asked to pay for a count that is
    // missing, 0 or negative.
    if (!lives) return ReportPurchaseError("The product has no lives to grant", productData.ProductType);

    // Runs only after the coins have been taken. It holds copies of the price and the lives,
    // because the dialog answers long after this method has returned.
    const auto grant = [price, lives = *lives] {
        ULogger::Log(fmt::format("Lives {} via coins {} is successful", lives, CountText(price)));
        EnergyManager::Instance().AddEnergies(lives);
        ULogger::Log("Item Purchased via Coins");
        PanelManager::CloseActivePanel();
        PlayButtonSound();
    };
    const auto giveUp = [type = productData.ProductType](std::string_view message, CancelledStatus status) {
        // ERROR means the dialog could not be shown, so it is reported without a sound. Declining
        // and having too few coins both arrive as CANCELLED and only play the exit sound.
        if (status == CancelledStatus::ERROR) return ReportPurchaseError(message, type);
        PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
    };
    // Only a missing price becomes 599. A price of 0 is passed on as it is, and the dialog refuses
    // it as an ERROR.
    confirmPurchaseController->ShowConfirmPurchasePanel(price.value_or(kDefaultPrice), {grant, giveUp});
}

// With a countDownTime of 3 the texts show (3), (2), (1) and (0), one second apart, and the shop
// opens as soon as (0) is set. A time of 0 or less is shown once and the shop opens without a
// wait.
engine::Routine RedirectToShopPanel::CountDown() const {
    int timer = countDownTime;
    ShowTimer(timer);
    while (timer > 0) {
        co_await engine::RealSeconds{1};
        ShowTimer(--timer);
    }
    GoToShopButton();
}

void RedirectToShopPanel::ShowTimer(int seconds) const {
    // Either text may be missing; the other is still updated.
    for (engine::Text* text : {countdownText.Get(), countdownTextForOkButton.Get()}) {
        if (text) text->SetText(fmt::format("({})", seconds));
    }
}

void RedirectToShopPanel::GoToShopButton() const {
    PanelManager::ClosePreviousAndSetActive(shopPanel);
    ScrollViewObject::ScrollToButtonPosition(shopScrollRect, buttonToScrollTo);
}

void ShopPanelExit::OnEnable() {
    // The two menus have a HUD of their own.
    ShowHud(!IsInMenus());
}

void ShopPanelExit::ShowHud(bool shown) const {
    if (mainMenuHUD) mainMenuHUD->SetActive(shown);
}

void ShopPanelExit::ShopPanelBackButton() const {
    // Without a connection the press has no further effect here: the panel stays open and no sound
    // is played.
    if (!InternetConnection::Instance().HasInternetConnection()) return;
    // The HUD is hidden on the way out; OnEnable decides afresh whether to show it the next time
    // the shop opens.
    ShowHud(false);
    PanelManager::CloseActivePanel();
    PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
}

}  // namespace game
