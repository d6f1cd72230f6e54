#pragma once

#include <vector>

#include "engine/text.h"
#include "engine/widgets.h"

namespace game {

/// The level's time allowance: a bar that empties past three star markers. It never ends an attempt; it only rates it.
class TimerStarScript : public engine::Component {
public:
    static constexpr int kMaxStars = 3;

    /// Stops the timer and counts the markers that the bar still reaches: 1 to 3.
    int GetCurrentStarsAndStopTimer();
    void GameOver() { _isGameOn = false; }

    /// Whether an attempt is running. The bar moves, and the game can be paused, only while it is.
    bool IsGameOn() const { return _isGameOn; }
    void SetIsGameOn(bool toggle) { _isGameOn = toggle; }

    engine::Ref<engine::Slider> timerSlider;
    /// Fills each marker, which is already anchored at its place along the bar. It may be left empty.
    engine::Prefab uiStarTemplate;
    /// The markers' parent, as wide as the bar.
    engine::Ref<engine::Object> handleSlideAreaTransform;
    /// The time used and the time left. Only debug builds write them, and they may be left out.
    engine::Ref<engine::Text> winTimerText;
    engine::Ref<engine::Text> gameTimerText;

private:
    void OnFirstFrame() override { Initialize(); }
    void OnFrame() override { UpdateTimerBar(); }

    void Initialize();
    void InstantiateStars();
    void UpdateTimerBar();

    bool _isGameOn = true;
    float _levelDurationInSeconds = 20;
    /// Despite its name, the game time used so far.
    float _remainingLevelDuration = 0;
    std::vector<float> _starPositions;
};

}  // namespace game
