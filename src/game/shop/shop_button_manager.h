#pragma once

#include <optional>
#include <string>

#include "engine/text.h"
#include "engine/widgets.h"
#include "game/config/remote_documents.h"
#include "game/shop/shop_ads.h"

namespace game {

/// One card of the shop: shows a product of the remote table and sells it, for coins through the `ShopManager` above it
/// or for an ad through the `ShopAds` above it. A card for lives is grey and inactive while the lives are full.
///
/// The first card to be shown takes the product table for the rest of the run, so prices never change under the player.
class ShopButtonManager : public engine::Component {
public:
    static constexpr engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color enabledColor{1, 1, 1, 1};

    engine::Ref<engine::Text> productQuantityText;
    engine::Ref<engine::Text> productPriceText;
    /// Stays as the scene built it.
    engine::Ref<engine::Text> productContentText;
    /// On a child of the card: a press tints the button's own object.
    engine::Ref<engine::Button> buyButton;
    std::string thisProductId;

private:
    using ShowAd = void (ShopAds::*)(int) const;

    void OnCreate() override;
    void OnEnable() override;

    void SetAndUpdateShopDataUI();
    void CheckUnlockTypeAndAssignItsFunctionalities(const config::ProductData& product);
    void ReportNothingToSell() const;
    void SetBenefitQuantityText(const config::ProductData& product) const;
    void SetUnlockPriceText(const config::ProductData& product) const;

    void AddCoinPaymentListener(const config::ProductData& product);
    void AddListenerForAd(const config::ProductData& product);
    void WatchAd(ShowAd show, std::optional<int> quantity);
    /// Null, and reported, where the card has none above it.
    ShopAds* GetShopAdComponent();
    void AcknowledgeClick() const;

    void DisableButtonListener() const;
    void UpdateButtonUIState(bool shouldDisable) const;

    std::optional<config::ProductData> _thisProductData;
    engine::Ref<ShopAds> _shopAds;
};

}  // namespace game
