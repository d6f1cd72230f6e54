#pragma once

#include "engine/text.h"
#include "engine/widgets.h"
#include "game/config/remote_documents.h"
#include "game/shop/confirm_purchase.h"

namespace game {

class ShopManager : public engine::Component {
public:
    /// Asks for the product's price and, once it is paid, grants its benefit as lives and closes the shop.
    void PurchaseLivesViaCoins(const config::ProductData& productData) const;

    engine::Ref<ConfirmPurchaseController> confirmPurchaseController;

private:
    void OnEnable() override;
};

/// Counts down in real seconds while its panel is shown, then opens the shop in its place.
class RedirectToShopPanel : public engine::Component {
public:
    /// Redirects at once.
    void GoToShopButton() const;

    int countDownTime = 5;
    /// Either may be left out.
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> countdownTextForOkButton;
    engine::Ref<engine::Object> shopPanel;
    engine::Ref<engine::ScrollView> shopScrollRect;
    engine::Ref<engine::Object> buttonToScrollTo;

private:
    void OnEnable() override { StartRoutine(CountDown()); }
    engine::Routine CountDown() const;
    void ShowTimer(int seconds) const;
};

/// The shop's way out, and the HUD that it brings along in a level.
class ShopPanelExit : public engine::Component {
public:
    void ShopPanelBackButton() const;

    engine::Ref<engine::Object> mainMenuHUD;

private:
    void OnEnable() override;
    void OnDisable() override { ShowHud(false); }
    void ShowHud(bool shown) const;
};

}  // namespace game
