#pragma once

#include "engine/text.h"
#include "engine/widgets.h"

namespace game {

/// The HUD's two shortcuts into the shop. They work offline too.
class MainMenuHUDButtons : public engine::Component {
public:
    void HUDLivesButton() const { OpenShopAt(livesShopStartObject); }
    void HUDCoinsButton() const { OpenShopAt(coinsShopStartObject); }

    engine::Ref<engine::Object> shopPanel;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Object> livesShopStartObject;
    engine::Ref<engine::Object> coinsShopStartObject;

private:
    void OpenShopAt(const engine::Ref<engine::Object>& startObject) const;
};

/// Shows the coins, and the lives as a count, "Full" or the time that unlimited lives have left.
class MainMenuHUDUI : public engine::Component {
public:
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> livesText;
    /// Starts hidden.
    engine::Ref<engine::Object> unlimitedIndicator;
    engine::Ref<engine::Object> limitedIndicator;

private:
    void OnEnable() override;
    void OnFirstFrame() override { ShowBalances(); }
    void OnFrame() override;

    void ShowBalances();
    void UpdateCoinsUI(int currentCoins) const;
    void UpdateLivesUI(int currentLives) const;
    void UpdateUnlimitedLivesTimer() const;
    void CheckAndUpdateEnergyIndicators();
    void UpdateEnergyIndicators() const;

    /// The mode that the indicators show.
    bool _isUnlimitedEnergies = false;
};

}  // namespace game
