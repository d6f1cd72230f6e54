/*
 * Loads and shows the shop's two rewarded ads, one paying coins and one paying lives. Each ad is a
 * constant ShopAd that joins its ad unit, its way of paying and its log lines, and the ShopAds
 * methods only choose between the two. Show plays a loaded ad or starts loading one; Reward pays
 * and then loads the next.
 */
#include "game/shop/shop_ads.h"

#include <fmt/core.h>

#include "game/ads/ad_mob_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"

namespace game {
namespace {

/// One of the shop's two ads. Its log lines are formats that may name the placement id.
struct ShopAd {
    /// Looked up at each use: a new initialisation replaces the units.
    AdUnit AdMobManager::*unit;
    // A plain function pointer, so the lambdas given to it can't capture anything. That lets both
    // ads be compile-time constants.
    void (*pay)(int quantity);
    const char* rewardedLine;
    const char* showingLine;

    const AdUnit& Unit() const { return AdMobManager::Instance().*unit; }
    void Load() const { AdMobManager::Instance().LoadAd(Unit()); }
    // The format is a member known only at run time, so fmt can't check it while compiling. A line
    // without a placeholder, like those of the coin ad, simply ignores the id.
    std::string Line(const char* format) const { return fmt::format(fmt::runtime(format), Unit().PlacementId); }
    void Reward(int quantity) const;
    void Show(int quantity) const;
};

// The ad callbacks keep a pointer to this object. As a constant of static lifetime it outlasts
// every panel and scene, so a late reward still finds it.
constexpr ShopAd kCoinAd{&AdMobManager::COIN_ADUNIT, [](int coins) { CoinsManager::Instance().AddCoins(coins); },
                         "Reward Success  ---- > Ad Shown printed for COIN_ADUNIT", "Ad COIN_ADUNIT Showing"};
constexpr ShopAd kEnergiesAd{
    &AdMobManager::ENERGIES_ADUNIT, [](int lives) { EnergyManager::Instance().AddEnergies(lives); },
    "Reward Success  ---- > Ad Shown printed for ENERGIES_ADUNIT{}", "Ad Showing for ENERGIES_ADUNIT {}"};

void ShopAd::Reward(int quantity) const {
    using Events = Constants::FirebaseAnalyticsEvents;
    // Paying comes first, so trouble in loading the next ad or in the analytics can't cost the
    // player the reward.
    pay(quantity);
    Load();
    CustomFirebaseAnalytics::SetEvent(Events::REWARD_AD_SUCCESS, Events::SCENE_PARAM_NAME, ActiveSceneName());
    ULogger::Log<ShopAds>(Line(rewardedLine));
}

void ShopAd::Show(int quantity) const {
    AdMobManager& ads = AdMobManager::Instance();
    // This press only starts the loading. Nothing here shows the ad once it is ready, so the
    // player has to press again.
    if (!ads.IsAdLoaded(Unit())) return Load();
    const auto reportError = [this](const std::string& errorMessage, ErrorOrigin errorOrigin) {
        Report(
            fmt::format("{} for Placement Id: {}.while {}ing", errorMessage, Unit().PlacementId, NameOf(errorOrigin)));
    };
    // The quantity is copied into the callback, so the reward is the one that was offered when the
    // ad was started.
    ads.ShowRewardedAd(Unit(), {[this, quantity] { Reward(quantity); }, reportError});
    ULogger::LogWarning<ShopAds>(Line(showingLine));
}

}  // namespace

void ShopAds::OnEnable() {
    LoadCoinAd();
    LoadEnergiesAd();
}

void ShopAds::LoadCoinAd() const {
    kCoinAd.Load();
}

void ShopAds::LoadEnergiesAd() const {
    kEnergiesAd.Load();
}

void ShopAds::ShowCoinAd(int productQuantity) const {
    kCoinAd.Show(productQuantity);
}

void ShopAds::ShowEnergiesAd(int productQuantity) const {
    kEnergiesAd.Show(productQuantity);
}

}  // namespace game
