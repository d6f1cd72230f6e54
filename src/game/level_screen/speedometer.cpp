/*
 * Swings a needle between place 0 and maxPlaces and turns the place where it stops into a coin
 * multiplier. Nothing moves until Initialize has copied the base reward; from then on each frame
 * moves the needle and rewrites the texts from the band under it. StopNeedle freezes the place,
 * works out the total and offers a rewarded ad. The ad's callbacks outlive the scene, so they work
 * on captured values instead of this component.
 */
#include "game/level_screen/speedometer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app.h"
#include "game/ads/ad_mob_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/economy/coins_manager.h"
#include "game/level_screen/level_actions.h"
#include "game/level_screen/winner_panel.h"

namespace game {
namespace {

/// The width of a band, in places.
constexpr int kPlaceRangeThreshold = 1;

/// Rounds halves to the even neighbour, and stops at the largest count there is.
int Multiplied(int coins, float multiplier) {
    // With the default rounding mode, 25 coins at 1.5 give 37.5 and so 38, while 5 at 2.5 give
    // 12.5 and so 12.
    const double product = std::nearbyint(static_cast<float>(coins) * multiplier);
    // The limit is compared as a double, which holds the largest int exactly; a float would round
    // it up, and the cast could then overflow.
    return static_cast<int>(std::min<double>(product, std::numeric_limits<int>::max()));
}

}  // namespace

void Speedometer::Initialize(WinnerPanel& winnerPanel) {
    _winnerPanelScript = winnerPanel;
    // A copy, so the panel must have set its reward before it calls Initialize.
    _initialLevelCoinCount = winnerPanel.CurrentGameCoinCount;
    _isInitialized = true;
}

void Speedometer::OnFrame() {
    if (!_isInitialized || _isStopped) return;
    UpdateOscillation();
    UpdateMultiplier();
    // The player times a tap against the needle: it is never a mere ambience.
    if (engine::DeltaTime() > 0) engine::App::Current().NoteMotion();
}

float Speedometer::GetCurrentSpeed() const {
    // Both ends count as fast. With the defaults, places 3 to 5 pass at 30 places a second and the
    // rest at 10.
    const bool isFast = _currentPlace >= speedIncreaseStartPoint && _currentPlace <= speedIncreaseEndPoint;
    return isFast ? increasedSpeed : oscillationSpeed;
}

void Speedometer::UpdateOscillation() {
    // The step may overshoot an end. From 6.9 at speed 10 and a frame of 0.02 s it reaches 7.1, so
    // the direction flips and the place is clamped to 7; the next such frame gives 6.8. Without
    // the clamp, a shorter next frame could still end outside and flip the direction again.
    const float place = _currentPlace + GetCurrentSpeed() * engine::DeltaTime() * _oscillationDirection;
    if (place > maxPlaces || place < 0) _oscillationDirection = -_oscillationDirection;
    _currentPlace = std::clamp(place, 0.f, maxPlaces);
    UpdateNeedleRotation();
}

void Speedometer::UpdateNeedleRotation() {
    // With the default angles, place 3.5 of 7 is halfway and gives angle 0.
    needleTransform->SetWorldRotation(engine::Lerp(leftPlaceAngle, rightPlaceAngle, _currentPlace / maxPlaces));
}

const SpeedValueEntry* Speedometer::CurrentBand() const {
    // Bands exclude their upper bound, so a needle resting at 7 would match none. The nearest
    // float below 7 falls into the band with Value 7, which covers 6 up to 7. If entries share a
    // Value, the first one wins.
    const float place = std::min(_currentPlace, std::nextafter(maxPlaces, 0.f));
    const auto band = std::ranges::find_if(speedValueEntries, [place](const SpeedValueEntry& entry) {
        return place >= static_cast<float>(entry.Value - kPlaceRangeThreshold) &&
               place < static_cast<float>(entry.Value);
    });
    return band == speedValueEntries.end() ? nullptr : &*band;
}

void Speedometer::UpdateMultiplier() {
    // Where no band covers the place, the texts keep what they last showed.
    if (const SpeedValueEntry* band = CurrentBand()) UpdateMultiplierText(band->Multiplier);
}

void Speedometer::UpdateMultiplierText(float multiplier) {
    multiplierText->SetText(fmt::format("{}X", multiplier));
    multipliedTotalText->SetText(std::to_string(Multiplied(_initialLevelCoinCount, multiplier)));
}

float Speedometer::GetMultiplierForCurrentPlace() const {
    const SpeedValueEntry* band = CurrentBand();
    if (!band) return 1;
    ULogger::Log("test", fmt::format("Winner Panel : _currentPlace :{},\n"
                                     "entry.Value :{},\n"
                                     "entry.Multiplier :{},\n"
                                     "entry.Value - placeRangethreshold :{}",
                                     _currentPlace, band->Value, band->Multiplier, band->Value - kPlaceRangeThreshold));
    return band->Multiplier;
}

void Speedometer::StopNeedle() {
    // Sets the flag before the multiplier is read, which also keeps OnFrame from moving the needle
    // any further.
    if (std::exchange(_isStopped, true)) return;
    const int finalLevelCoinCount = Multiplied(_initialLevelCoinCount, GetMultiplierForCurrentPlace());
    ULogger::Log("test", fmt::format("Winner Panel : finalLevelCoinCount :{},\ninitialLevelCoinCount :{},\n",
                                     finalLevelCoinCount, _initialLevelCoinCount));
    PlayButtonSound();
    ShowClaimRewardAd(finalLevelCoinCount);
}

void Speedometer::ShowClaimRewardAd(int finalLevelCoinCount) {
    AdMobManager& ads = AdMobManager::Instance();
    const AdUnit unit = ads.CLAIMBUTTON_ADUNIT;
    if (!ads.IsAdLoaded(unit)) {
        ads.LoadAd(unit);
        return;
    }

    // The answer may come after the scene is gone, so both actions carry all that they need.
    const auto hideMeter = engine::Bind(Owner(), &engine::Object::SetActive, false);
    AdResultHandler result;
    // The level number is read at the press, because another level may be active when the ad
    // reports back.
    result.AdShown = [hideMeter, finalLevelCoinCount, panel = _winnerPanelScript, base = _initialLevelCoinCount,
                      level = CurrentLevelNumber()] {
        using Events = Constants::FirebaseAnalyticsEvents;
        ApplyMultiplierToCoins(panel, base, finalLevelCoinCount);
        hideMeter();
        CustomFirebaseAnalytics::SetEvent(Events::REWARD_AD_SUCCESS, Events::SCENE_PARAM_NAME, std::to_string(level));
        ULogger::Log("Reward Success  ---- > Ad Shown printed for CLAIMBUTTON_ADUNIT");
    };
    // A failed ad costs the player nothing already won: the panel paid the base reward before the
    // meter started.
    result.OnError = [hideMeter, unit](const std::string& message, ErrorOrigin origin) {
        hideMeter();
        Report(fmt::format("{} for Placement Id: {}.while {}ing", message, unit.PlacementId, NameOf(origin)));
    };
    ads.ShowRewardedAd(unit, std::move(result));
}

void Speedometer::ApplyMultiplierToCoins(const engine::Ref<WinnerPanel>& winnerPanel, int initialLevelCoinCount,
                                         int finalLevelCoinCount) {
    if (winnerPanel) winnerPanel->UpdateWinnerCoinMainText(finalLevelCoinCount);
    // The base is already in the balance, so only the difference is added. A base of 40 at 2.5
    // makes a total of 100, and 60 coins are paid here.
    const int extraCoins = finalLevelCoinCount - initialLevelCoinCount;
    CoinsManager::Instance().AddCoins(extraCoins);
    ULogger::Log("test", fmt::format("Coins after watching ad is {}", extraCoins));
}

}  // namespace game
