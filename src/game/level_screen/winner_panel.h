#pragma once

#include <vector>

#include "engine/text.h"
#include "engine/widgets.h"

namespace game {

class Speedometer;
class TimerStarScript;

/// The result of a won attempt. Showing its object rates the attempt, stores the stars and pays the coins; it is never
/// on the panel stack.
class WinnerPanel : public engine::Component {
public:
    void UpdateWinnerCoinMainText(int coins);

    /// What this win paid, before any multiplier.
    int CurrentGameCoinCount = 0;

    /// The filled stars, in order.
    std::vector<engine::Ref<engine::Object>> starsImages;
    engine::Ref<engine::Text> gameCoinCountText;
    engine::Ref<TimerStarScript> timerStarScript;
    engine::Ref<Speedometer> speedometerScript;
    /// Hidden where there is no next level.
    engine::Ref<engine::Button> nextButton;

private:
    void OnEnable() override;

    void OnWin(int currentStars);
    void HideNextButtonOnLastLevel();
    void UpdateCoinsCount(int currentStars);
};

class WinnerPanelButtons : public engine::Component {
public:
    void WinnerPanelNextLevelButton();
    void WinnerPanelRetryButton();
    void WinnerPanelMainMenuButton();
    void WinnerPanelLevelSelectionButton();

    engine::Ref<engine::Object> confirmHomePanel;
};

}  // namespace game
