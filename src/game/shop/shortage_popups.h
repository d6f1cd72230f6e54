#pragma once

#include <optional>
#include <string>

#include "engine/text.h"
#include "engine/widgets.h"
#include "game/shop/shop_ads.h"

namespace game {

/// Opens the two shortage popups in a scene whose own controller doesn't.
class EnableEnergyAndCoinsPanel : public engine::Component {
public:
    engine::Ref<engine::Object> getMoreLivesPanel;
    engine::Ref<engine::Object> notEnoughCoinsPanel;

private:
    void OnEnable() override;
    void EnableGetMoreLives() const;
    void EnableNotEnoughCoinsPanel() const;
};

class GetMoreLivesPanel : public engine::Component {
public:
    void GetMoreLivesPanelCancelButton() const;
};

/// Shows the time to the next life, and offers lives for an ad.
class GetMoreLivesPanelUI : public engine::Component {
public:
    engine::Ref<ShopAds> shopAdsScript;
    engine::Ref<engine::Text> nextLifeTimerText;
    engine::Ref<engine::Text> adEnergiesQuantityText;
    engine::Ref<engine::Button> watchAdButton;
    /// The key of the ad's product in the product table.
    std::string adEnergiesProductId;

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void UpdateLivesUI() const;
    void SetUpAdCard();
    void WatchAd(std::optional<int> lives);
    /// Ends when the popup hides, so however often the card is tapped, only one panel closes.
    static engine::Routine CloseSoon();
};

/// Offers the shop, or a plain OK where the shop is already open underneath.
class NotEnoughCoinsPanel : public engine::Component {
public:
    void NotEnoughCoinsPanelCancelButton() const;
    void NotEnoughCoinsPanelShopButton() const;

    engine::Ref<engine::Object> shopPanel;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> okButton;

private:
    void OnEnable() override;
};

}  // namespace game
