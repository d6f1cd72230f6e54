#pragma once

#include "engine/widgets.h"

namespace scenes {

/// What a scene's own controller needs of the shop. The panels start hidden.
struct ShopParts {
    engine::Object& shopPanel;
    engine::ScrollView& scrollRect;
    engine::Object& livesShopStartObject;
    engine::Object& coinsShopStartObject;
    engine::Object& getMoreLivesPanel;
    engine::Object& notEnoughCoinsPanel;
    /// The popups' go-to-shop buttons, both named "Shop", which the scene has to bind.
    engine::Button& getMoreLivesShopButton;
    engine::Button& notEnoughCoinsShopButton;
};

/// Builds the shop page ("Shop"), the payment confirmation ("ConfirmPurchase") and the two shortage popups
/// ("GetMoreLives", "NotEnoughCoins"). In a level the shop brings a coin and lives HUD of its own.
ShopParts BuildShop(engine::Object& root);

/// Binds the not-enough-coins popup's shop button to the popup's own action, for a scene whose controller has none.
void BindNotEnoughCoinsShopButton(const ShopParts& shop);

}  // namespace scenes
