/*
 * Loads, keeps and shows rewarded ads, with one container per ad unit in `_adsDictionary`.
 * `Initialize` renews the units and then asks the service to start; its answer leads to the first
 * loads, and each load that succeeds puts its ad into the container of its unit. Showing hands the
 * caller's receiver over to the ad's events, so the manager keeps no record of who is waiting. The
 * generation is part of the map's key, which keeps answers for units from before a renewal away
 * from the current ones.
 */
#include "game/ads/ad_mob_manager.h"

#include <fmt/core.h>

#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"

namespace game {
namespace {

void ReportAdError(std::string_view what, std::string_view error, const AdUnit& adUnit, ErrorOrigin origin) {
    Report(fmt::format("Rewarded ad {} with error : {} for Placement Id: {}, while {}ing", what, error,
                       adUnit.PlacementId, NameOf(origin)));
}

void Tell(const AdResultHandler& adResult, bool rewarded) {
    if (rewarded && adResult.AdShown) adResult.AdShown();
    if (!rewarded && adResult.OnError) adResult.OnError("Error while showing Rewarded ad", ErrorOrigin::SHOW);
}

/// The receiver travels with its showing, so that no later load or showing can take its place before the reward comes.
std::function<void(bool)> TellOnce(AdResultHandler adResult) {
    // Copies of the returned function share one receiver, so the limit of one call holds across
    // all of them. It is emptied before it is called, so a call made from inside the receiver
    // finds nothing to tell.
    return [waiting = std::make_shared<AdResultHandler>(std::move(adResult))](bool rewarded) {
        Tell(std::exchange(*waiting, {}), rewarded);
    };
}

}  // namespace

void AdMobManager::Initialize() {
    // The units must be renewed before the service is started, because `OnInitialized` loads them
    // by their new placement ids.
    Renew(COIN_ADUNIT, Constants::AdPlacements::COIN_ADUNIT_PLACEMENT);
    Renew(ENERGIES_ADUNIT, Constants::AdPlacements::ENERGIES_ADUNIT_PLACEMENT);
    Renew(CLAIMBUTTON_ADUNIT, Constants::AdPlacements::CLAIMBUTTON_ADUNIT_PLACEMENT);
    ReportFailure([this] { engine::Platform().ads.Initialize(engine::Bind(*this, &AdMobManager::OnInitialized)); });
}

void AdMobManager::LoadAd(const AdUnit& adUnit) {
    const std::string unit = fmt::format("{} ad unit Id: {}", NameOf(adUnit.AdType), adUnit.Id);
    if (!_isAdMobInitialized) ULogger::Log(fmt::format("Admob is not Initialized yet for {} is null or empty.", unit));
    if (adUnit.PlacementId.empty()) {
        ULogger::Log(unit + " is null or empty.");
        return;
    }
    // Makes an entry if the unit has none. Units without a placement id have returned by now and
    // add nothing to the map.
    AdContainer& container = _adsDictionary[adUnit];
    if (container.CanShow()) {
        ULogger::Log(unit + " is already loaded.");
        return;
    }
    // An ad that can no longer be shown is dropped before the request, so the container stays
    // empty if the load fails.
    container.RewardedAd.reset();
    ULogger::Log(fmt::format("{} and Ad Placement Id {} is Loading.....", unit, adUnit.PlacementId));
    ReportFailure([&] {
        engine::Platform().ads.LoadRewardedAd(adUnit.PlacementId,
                                              engine::Bind(*this, &AdMobManager::OnLoadCompleted, adUnit));
    });
}

bool AdMobManager::IsAdLoaded(const AdUnit& adUnit) const {
    const auto entry = _adsDictionary.find(adUnit);
    // A unit without an entry is reported, while one whose ad is merely not ready gets a warning
    // in the log. Both end in the same toast.
    if (entry == _adsDictionary.end()) {
        Report(fmt::format("Ad Unit Id {0} is not found in dictionary...., while checking", adUnit.Id));
    } else if (entry->second.CanShow()) {
        return true;
    } else {
        ULogger::LogWarning(fmt::format("Ad Unit Id {0} is not available yet....", adUnit.Id));
    }
    ToastController::Instance().ShowToastMessage("Ad is unavailable right now, Please try again later!");
    return false;
}

void AdMobManager::ShowRewardedAd(const AdUnit& adUnit, AdResultHandler adResult) {
    const auto entry = _adsDictionary.find(adUnit);
    // The receiver hears of a missing ad before this method returns, so callers must be ready for
    // `OnError` during the call.
    if (entry == _adsDictionary.end() || !entry->second.CanShow()) return Tell(adResult, false);

    // A shared owner of its own keeps the ad alive through `Show`, even if the container is reset
    // meanwhile. The failure event gets a weak pointer, so that it doesn't keep the ad alive
    // itself.
    const std::shared_ptr<platform::RewardedAd> ad = entry->second.RewardedAd;
    platform::RewardedAd::Events events{
        .onReward = TellOnce(std::move(adResult)),
        .onClosed = [] { ULogger::Log("Rewarded ad full screen content closed."); },
        .onFailed = engine::Bind(*this, &AdMobManager::OnShowFailed, adUnit, std::weak_ptr(ad)),
    };
    ReportFailure([&] { ad->Show(std::move(events)); });
}

void AdMobManager::Renew(AdUnit& adUnit, std::string_view placementName) {
    adUnit.PlacementId = RemoteConfigManager::Instance().GetAdPlacementId(placementName);
    // A coin unit going from generation 1 to 2 becomes a new key with an empty container. An ad
    // that arrives late for generation 1 is filed under the old key.
    ++adUnit.Generation;
    _adsDictionary.try_emplace(adUnit);
}

void AdMobManager::OnInitialized(bool succeeded) {
    ULogger::Log("AdMob Initialization Started");
    // Set before the result is looked at: it means that the service has answered, not that it
    // succeeded.
    _isAdMobInitialized = true;
    if (!succeeded) return Report("AdMob Initialization Failed.");
    ULogger::Log("AdMob Initialized Successfully");
    LoadAd(COIN_ADUNIT);
    LoadAd(ENERGIES_ADUNIT);
}

void AdMobManager::OnLoadCompleted(const AdUnit& adUnit, std::unique_ptr<platform::RewardedAd> ad,
                                   const std::string& error) {
    if (!ad) return ReportAdError("failed to load an ad", error, adUnit, ErrorOrigin::LOAD);
    _adsDictionary[adUnit].RewardedAd = std::move(ad);
    ULogger::Log("Assigned Rewarded ad succesfully");
}

void AdMobManager::OnShowFailed(const AdUnit& adUnit, const std::weak_ptr<platform::RewardedAd>& ad,
                                const std::string& error) {
    // The unit may have loaded another ad since, which is still good.
    AdContainer& container = _adsDictionary[adUnit];
    // If the failed ad is already gone, `lock` gives null, which matches only an empty container,
    // so a newer ad stays.
    if (container.RewardedAd == ad.lock()) container.RewardedAd.reset();
    ReportAdError("full screen content failed", error, adUnit, ErrorOrigin::SHOW);
}

}  // namespace game
