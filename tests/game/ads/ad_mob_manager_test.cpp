/*
 * Runs rewarded ads through loading, showing and paying against a fake ad service. The fixture
 * stores three placements before the manager is initialized, because the manager takes its unit
 * ids from that document. Results arrive some frames after a call, so the helpers let frames pass
 * before a test looks. What a showing brings goes to `outcomes`, while failures of the service are
 * read as reports and messages to the player as toasts.
 */
#include "game/ads/ad_mob_manager.h"

#include <gmock/gmock.h>

#include "game/config/remote_config_manager.h"
#include "support/reporting_rig.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kUnavailable = "Ad is unavailable right now, Please try again later!";
constexpr auto kNoReward = "Error while showing Rewarded ad SHOW";

AdMobManager& Manager() {
    return AdMobManager::Instance();
}

class Ads : public testing::Test, public support::ReportingRig {
protected:
    Ads() {
        // The short ids "coins", "lives" and "claim" come back in `ads.requestedUnits` and in the
        // reports, which shows which unit was asked for.
        RemoteConfigManager::Instance().SaveAdsConfigData(R"({"ad_config": {
            "COIN_ADUNIT_PLACEMENT": {"admob": {"android_placement_id": "coins"}},
            "ENERGIES_ADUNIT_PLACEMENT": {"admob": {"android_placement_id": "lives"}},
            "CLAIMBUTTON_ADUNIT_PLACEMENT": {"admob": {"android_placement_id": "claim"}}}})");
    }

    // Enough frames for the fake's usual answers to arrive; tests that hold or slow them down set
    // the latency themselves.
    void Settle() { Frames(5); }

    void Initialize() {
        Manager().Initialize();
        Settle();
    }

    void LoadCoinAd() {
        Manager().LoadAd(Manager().COIN_ADUNIT);
        Settle();
    }

    /// The reward is noted in `outcomes` under this name.
    void ShowCoinAd(const std::string& reward = "paid") {
        // Both callbacks write to the same list, so an empty `outcomes` proves that neither was
        // called. An error is noted with its origin, a reward just by its name.
        Manager().ShowRewardedAd(Manager().COIN_ADUNIT, {.AdShown = [this, reward] { outcomes.push_back(reward); },
                                                         .OnError =
                                                             [this](const std::string& message, ErrorOrigin origin) {
                                                                 outcomes.push_back(message + " " + NameOf(origin));
                                                             }});
    }

    // The first pause lets the ad appear, as its button can't be tapped before. The second lets
    // the reward or the closing come through.
    void WatchCoinAd(const std::string& button, const std::string& reward = "paid") {
        ShowCoinAd(reward);
        Settle();
        Tap("Ad/" + button);
        Settle();
    }

    static bool IsCoinAdLoaded() { return Manager().IsAdLoaded(Manager().COIN_ADUNIT); }

    std::vector<std::string> outcomes;
};

TEST_F(Ads, InitializingPreloadsTheShopsTwoUnitsOnce) {
    Manager().Initialize();
    EXPECT_FALSE(Manager().IsAdMobInitialized());
    Settle();
    // The coin ad is already there from the preload, so this load must not ask for "coins" a
    // second time.
    LoadCoinAd();
    EXPECT_TRUE(Manager().IsAdMobInitialized());
    EXPECT_THAT(ads.requestedUnits, ElementsAre("coins", "lives"));
    EXPECT_TRUE(IsCoinAdLoaded());
    EXPECT_EQ(Toast(), "");

    // This unit isn't preloaded. Asking for an ad that is missing also tells the player, hence the
    // toast.
    EXPECT_FALSE(Manager().IsAdLoaded(Manager().CLAIMBUTTON_ADUNIT));
    EXPECT_EQ(Toast(), kUnavailable);
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(Ads, AFailedInitializationStillEndsAndLaterLoadsWork) {
    ads.initializes = false;
    Initialize();
    // Initialized means that the attempt has ended, not that it succeeded. The preload is skipped,
    // but a unit can still be loaded by hand.
    EXPECT_TRUE(Manager().IsAdMobInitialized());
    EXPECT_THAT(TakeReports(), ElementsAre("AdMob Initialization Failed."));
    EXPECT_THAT(ads.requestedUnits, IsEmpty());
    LoadCoinAd();
    EXPECT_TRUE(IsCoinAdLoaded());
}

TEST_F(Ads, CallsBeforeInitializingFindNoAd) {
    // Before initializing, a load is dropped without a request, and a showing ends in the error
    // callback.
    LoadCoinAd();
    EXPECT_THAT(ads.requestedUnits, IsEmpty());
    EXPECT_FALSE(IsCoinAdLoaded());
    EXPECT_EQ(Toast(), kUnavailable);
    ShowCoinAd();
    EXPECT_THAT(outcomes, ElementsAre(kNoReward));
}

TEST_F(Ads, InitializingAgainStartsOverFromTheLatestDocument) {
    Initialize();
    // The new document leaves out the energies unit.
    RemoteConfigManager::Instance().SaveAdsConfigData(
        R"({"ad_config": {"COIN_ADUNIT_PLACEMENT": {"admob": {"android_placement_id": "coins"}}}})");
    Manager().Initialize();
    // Starting over drops the loaded ads at once, while the manager goes on counting as
    // initialized.
    EXPECT_TRUE(Manager().IsAdMobInitialized());
    EXPECT_FALSE(IsCoinAdLoaded());
    Settle();
    EXPECT_TRUE(IsCoinAdLoaded());
    EXPECT_FALSE(Manager().IsAdLoaded(Manager().ENERGIES_ADUNIT));
    // The second start requests "coins" alone, since "lives" has no placement any more.
    EXPECT_THAT(ads.requestedUnits, ElementsAre("coins", "lives", "coins"));
}

TEST_F(Ads, AFailedLoadIsReportedAndNotRetried) {
    Initialize();
    network.Disconnect();
    Manager().LoadAd(Manager().CLAIMBUTTON_ADUNIT);
    // A second is time enough for a retry to show up as another report.
    Wait(1);
    EXPECT_THAT(TakeReports(), ElementsAre("Rewarded ad failed to load an ad with error : no fill for Placement Id: "
                                           "claim, while LOADing"));
    EXPECT_FALSE(Manager().IsAdLoaded(Manager().CLAIMBUTTON_ADUNIT));
}

TEST_F(Ads, AnAdPaysOnceAndMustBeLoadedAnew) {
    Initialize();
    WatchCoinAd("Finish");
    // The ad is used up by its first showing, so this one finds none and must not pay again.
    ShowCoinAd();
    EXPECT_THAT(outcomes, ElementsAre("paid", kNoReward));
    LoadCoinAd();
    EXPECT_TRUE(IsCoinAdLoaded());
}

TEST_F(Ads, ClosingEarlyIsSilentAndAWithheldRewardIsAnError) {
    Initialize();
    WatchCoinAd("Close");
    EXPECT_THAT(outcomes, IsEmpty());

    // Here the ad is watched to its end, but the service gives no reward. Closing early, as above,
    // calls neither callback.
    ads.grantsReward = false;
    LoadCoinAd();
    WatchCoinAd("Finish");
    EXPECT_THAT(outcomes, ElementsAre(kNoReward));
}

TEST_F(Ads, ALateRewardGoesToItsOwnShowingWhateverHappenedSince) {
    Initialize();
    // Holds rewards back while ads are shown, loaded and even initialized anew. Each reward must
    // still reach the callback of its own showing.
    ads.rewardLatency.held = true;
    WatchCoinAd("Finish", "first");
    LoadCoinAd();
    WatchCoinAd("Finish", "second");
    Initialize();
    WatchCoinAd("Close", "third");
    EXPECT_THAT(outcomes, IsEmpty());

    ads.rewardLatency.held = false;
    Settle();
    // The third ad was closed early and earns nothing, so two rewards come, in the order of their
    // showings.
    EXPECT_THAT(outcomes, ElementsAre("first", "second"));
}

TEST_F(Ads, AFailedShowingIsOnlyReportedAndSparesTheNextAd) {
    Initialize();
    ads.shows = false;
    // The failure of the showing takes 20 frames and the load after it 1, so the new ad is in
    // place when the failure arrives. Clearing the unit at that point would lose the new ad.
    ads.latency.frames = 20;
    ShowCoinAd();
    ads.latency.frames = 1;
    LoadCoinAd();
    Wait(1);
    EXPECT_THAT(TakeReports(), ElementsAre("Rewarded ad full screen content failed with error : no screen for "
                                           "Placement Id: coins, while SHOWing"));
    // Unlike a missing ad, a failed showing doesn't call the error callback.
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_TRUE(IsCoinAdLoaded());
}

}  // namespace
}  // namespace game
