#pragma once

#include "engine/text.h"
#include "engine/widgets.h"

namespace game {

class TimerStarScript;

/// Asks whether to pay for the level's hint. A hint is a link, and is paid for once.
class HintConfirmPurchasePanel : public engine::Component {
public:
    /// Whether the current level's hint has been bought.
    static bool IsHintPurchased();

    void HintConfirmPurchasePanelYesButton();
    void HintConfirmPurchasePanelCancelButton();

    engine::Ref<engine::Text> hintCoinsCount;

private:
    void OnEnable() override;
};

/// The result of a lost attempt. Showing its object ends the attempt; it is never on the panel stack.
class GameOverPanel : public engine::Component {
public:
    void GameOverPanelRetryButton();
    void GameOverPanelMainMenuButton();
    void GameOverPanelLevelSelectionButton();
    void GameOverPanelSkipButton();
    void GameOverPanelHintButton();

    engine::Ref<engine::Object> confirmHomePanel;
    engine::Ref<engine::Object> skipConfirmPanel;
    engine::Ref<HintConfirmPurchasePanel> hintConfirmPurchasePanel;
    engine::Ref<TimerStarScript> timerStarScript;
    /// Each is hidden where the level has no such offer.
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> hintButton;

private:
    void OnEnable() override;

    void Initializers();
    void HandleSkipButton();
    void HandleHintButton();
    static bool ShouldDisableSkipButton();
    void HandleGameOver();
};

}  // namespace game
