#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app.h"

namespace game {

enum class AdType { REWARDED };
enum class ErrorOrigin { LOAD, SHOW };

/// How these read in logs and reports.
constexpr const char* NameOf(AdType /*unused*/) {
    return "REWARDED";
}
constexpr const char* NameOf(ErrorOrigin origin) {
    return origin == ErrorOrigin::LOAD ? "LOAD" : "SHOW";
}

struct AdUnit {
    int Id = 0;
    /// The ads service's id for the unit. While it is empty the unit never loads.
    std::string PlacementId;
    game::AdType AdType = game::AdType::REWARDED;
    /// Which initialisation made the unit: those of different ones are different units.
    int Generation = 0;

    auto operator<=>(const AdUnit&) const = default;
};

/// Receives the outcome of one showing: at most one call, which may come after the caller's scene is gone.
/// An ad that is closed early, or fails to take the screen, brings none.
struct AdResultHandler {
    /// The player has earned the reward.
    std::function<void()> AdShown;
    /// No ad was ready, or the service gave no reward.
    std::function<void(const std::string& errorMessage, ErrorOrigin errorOrigin)> OnError;
};

/// The one place that talks to the ads service. Nothing here throws, not even before the first `Initialize`.
///
/// To show an ad, ask `IsAdLoaded`; on false call `LoadAd` and stop, and on true call `ShowRewardedAd`.
class AdMobManager : public engine::Manager<AdMobManager> {
public:
    /// Starts over with new units from the ads document, and preloads the shop's two once the service has answered.
    void Initialize();
    /// True once the service has answered an initialisation, whatever it said.
    bool IsAdMobInitialized() const { return _isAdMobInitialized; }

    /// Starts loading an ad unless one is ready. A load that fails is not retried.
    void LoadAd(const AdUnit& adUnit);
    /// Whether the unit's ad can be shown now. If not, the player is told so in a toast.
    bool IsAdLoaded(const AdUnit& adUnit) const;
    void ShowRewardedAd(const AdUnit& adUnit, AdResultHandler adResult);

    /// The current unit of each role. They have no placement id until the first `Initialize`.
    AdUnit COIN_ADUNIT{1};
    AdUnit ENERGIES_ADUNIT{2};
    AdUnit CLAIMBUTTON_ADUNIT{3};

private:
    struct AdContainer {
        bool CanShow() const { return RewardedAd && RewardedAd->CanShow(); }

        std::shared_ptr<platform::RewardedAd> RewardedAd;
    };

    void Renew(AdUnit& adUnit, std::string_view placementName);
    void OnInitialized(bool succeeded);
    void OnLoadCompleted(const AdUnit& adUnit, std::unique_ptr<platform::RewardedAd> ad, const std::string& error);
    void OnShowFailed(const AdUnit& adUnit, const std::weak_ptr<platform::RewardedAd>& ad, const std::string& error);

    std::map<AdUnit, AdContainer> _adsDictionary;
    bool _isAdMobInitialized = false;
};

}  // namespace game
