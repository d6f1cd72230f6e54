#pragma once

#include "engine/object.h"

namespace game {

/// Keeps the coin ad and the lives ad loaded while its panel is shown, and pays their rewards.
/// A reward is paid even if the panel, or its whole scene, is gone by the time it comes.
class ShopAds : public engine::Component {
public:
    void LoadCoinAd() const;
    void LoadEnergiesAd() const;

    /// Where no ad is ready, each of these tells the player so and starts loading one.
    void ShowCoinAd(int productQuantity) const;
    void ShowEnergiesAd(int productQuantity) const;

private:
    void OnEnable() override;
};

}  // namespace game
