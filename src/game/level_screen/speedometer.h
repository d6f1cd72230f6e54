#pragma once

#include <vector>

#include "engine/text.h"

namespace game {

class WinnerPanel;

/// One band of the meter: the places from `Value` - 1 up to `Value`.
struct SpeedValueEntry {
    int Value = 0;
    float Multiplier = 0;
};

/// The winner panel's meter: a needle swings over bands of multipliers until the player stops it, and an ad then
/// multiplies the win's coins. Its object is hidden once the ad has paid or failed.
class Speedometer : public engine::Component {
public:
    /// Starts the swing, with the panel's reward as the base.
    void Initialize(WinnerPanel& winnerPanel);
    /// The claim button. Only the first press counts.
    void StopNeedle();

    bool IsStopped() const { return _isStopped; }
    float CurrentPlace() const { return _currentPlace; }
    /// Places a second, where the needle is now.
    float GetCurrentSpeed() const;
    /// 1 where no band covers the needle's place.
    float GetMultiplierForCurrentPlace() const;
    /// The band under the needle, or null. The right end belongs to the band that ends there.
    const SpeedValueEntry* CurrentBand() const;

    engine::Ref<engine::Object> needleTransform;
    /// The needle's angles at place 0 and at `maxPlaces`.
    float leftPlaceAngle = 14;
    float rightPlaceAngle = -14;
    float maxPlaces = 7;
    /// Places a second: the usual speed, and the one between the two points.
    float oscillationSpeed = 10;
    float increasedSpeed = 30;
    float speedIncreaseStartPoint = 3;
    float speedIncreaseEndPoint = 5;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Text> multipliedTotalText;
    std::vector<SpeedValueEntry> speedValueEntries;

private:
    void OnFrame() override;

    void UpdateOscillation();
    void UpdateNeedleRotation();
    void UpdateMultiplier();
    void UpdateMultiplierText(float multiplier);
    void ShowClaimRewardAd(int finalLevelCoinCount);
    /// Pays what the base reward lacks, also when the meter has gone with its scene.
    static void ApplyMultiplierToCoins(const engine::Ref<WinnerPanel>& winnerPanel, int initialLevelCoinCount,
                                       int finalLevelCoinCount);

    float _currentPlace = 0;
    float _oscillationDirection = 1;
    bool _isStopped = false;
    bool _isInitialized = false;
    int _initialLevelCoinCount = 0;
    engine::Ref<WinnerPanel> _winnerPanelScript;
};

}  // namespace game
