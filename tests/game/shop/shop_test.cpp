/*
 * Drives the shop through a simulated player and checks what its cards show, charge and grant. A
 * test builds a Player from a saved state and optional setups, such as a patch to the served
 * product table, opens the shop and taps. The results are read back as texts, coins, lives,
 * sounds, events and error reports. Unless patched, the table gives 10 lives for an ad, 15 lives
 * for 300 coins and 400 coins for an ad, and the expected numbers below build on these.
 */
#include "game/config/remote_config_manager.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "shopping.h"

namespace shopping {
namespace {

bool IsGrey(const Player& player, const std::string& card) {
    return player.Require(card).look.tint == engine::Color{0.5f, 0.5f, 0.5f, 1};
}

// The patch changes two numbers and leaves their neighbours: Product4 asks 250 coins but still
// grants its 15 lives, and the coins card keeps its 400.
TEST(Shop, CardsShowTheRemoteAmountsAndPrice) {
    Player player{Save{}.Lives(1), Products(R"({"Product2": {"Benefit": {"Count": 7}},
                                                "Product4": {"Unlock": {"Count": 250}}})")};
    OpenShop(player);
    EXPECT_EQ(player.TextOf("Lives For Ad/Quantity"), "7");
    EXPECT_EQ(player.TextOf("Lives For Coins/Quantity"), "15");
    EXPECT_EQ(player.TextOf("Lives For Coins/Price"), "250");
    EXPECT_EQ(player.TextOf("Coins For Ad/Quantity"), "400");
}

TEST(Shop, ProductTableIsKeptUntilTheGameRestarts) {
    Player player{Save{}.Lives(0)};
    OpenShop(player);
    // The setup is called by hand because the player is already running. It rewrites what the back
    // end serves, and the next line hands that text to the game, yet the table in use must outlast
    // both that and a new scene.
    Products(R"({"Product4": {"Unlock": {"Count": 1}}})")(player);
    game::RemoteConfigManager::Instance().SaveRemoteConfigData(player.backend.values["game_data_key"]);
    player.App().scenes.Load("_MainMenu");
    player.Frames(2);
    OpenShop(player);
    EXPECT_EQ(player.TextOf("Lives For Coins/Price"), "300");

    OpenShop(player.Restart());
    EXPECT_EQ(player.TextOf("Lives For Coins/Price"), "1");
}

// Lives are full at 24. Using one leaves 23 and wakes the cards, and the ad's 10 lives then stop
// at 24 instead of reaching 33, which turns the card grey again.
TEST(Shop, LivesCardsAreInactiveOnlyWhileLivesAreFull) {
    Player player{Save{}.Lives(24).Coins(300)};
    OpenShop(player);
    EXPECT_TRUE(IsGrey(player, kLivesForAd));
    EXPECT_TRUE(IsGrey(player, kLivesForCoins));
    EXPECT_FALSE(IsGrey(player, kCoinsForAd));
    player.Tap(kLivesForAd).Tap(kLivesForCoins).Frames(2);
    EXPECT_THAT(player.audio.TakeEffects(), IsEmpty());
    EXPECT_FALSE(player.Sees("Ad") || player.Sees("ConfirmPurchase"));

    game::EnergyManager::Instance().UseEnergy();
    EXPECT_FALSE(IsGrey(player, kLivesForCoins));
    player.Tap(kLivesForAd);
    EndAd(player);
    EXPECT_EQ(player.Lives(), 24);
    EXPECT_TRUE(IsGrey(player, kLivesForAd));
}

TEST(Shop, BackButtonNeedsTheNetwork) {
    Player player;
    OpenShop(player);
    player.network.Disconnect();
    player.Tap("Shop/Back");
    EXPECT_TRUE(player.Sees(kLivesForAd));
    EXPECT_EQ(player.Toast(), "No internet connectivity available");

    player.network.Connect();
    player.Tap("Shop/Back");
    EXPECT_FALSE(player.Sees(kLivesForAd));
    // The list covers both taps on Back, so a single "exit" also proves that the refused tap was
    // silent.
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("exit"));
}

// With 5 lives the cards are active, and 1000 coins cover the usual price, so it is the broken
// record that stops the purchase. Null deletes in a patch: a null record or count is a missing
// one. A price of 0 or -300 must not get as far as the question, or lives would be given away.
TEST(Shop, BrokenProductsTakeAndGiveNothing) {
    struct Case {
        const char* patch;
        const char* card;
        const char* report;
    };
    constexpr auto kNoLives = "The product has no lives to grant for item type: SHOP. Due to ERROR";
    constexpr auto kNoPrice =
        "Confirm Purchase Panel or Coin Amount Text is not assigned. for item type: SHOP. Due to ERROR";
    const Case cases[] = {
        {R"({"Product4": null})", kLivesForCoins, nullptr},
        {R"({"Product4": {"ProductType": "SKINS"}})", kLivesForCoins, nullptr},
        {R"({"Product4": {"Unlock": {"Type": "NONE"}}})", kLivesForCoins,
         "Can't find product for the button Lives For Coins and id Product4"},
        {R"({"Product4": {"Benefit": {"Count": null}}})", kLivesForCoins, kNoLives},
        {R"({"Product4": {"Benefit": {"Count": -3}}})", kLivesForCoins, kNoLives},
        {R"({"Product4": {"Unlock": {"Count": 0}}})", kLivesForCoins, kNoPrice},
        {R"({"Product4": {"Unlock": {"Count": -300}}})", kLivesForCoins, kNoPrice},
        {R"({"Product2": {"Benefit": {"Count": null}}})", kLivesForAd, nullptr},
        {R"({"Product2": {"Benefit": {"Count": -3}}})", kLivesForAd, nullptr},
        {R"({"Product2": {"Benefit": {"Type": "SKIN"}}})", kLivesForAd, nullptr},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.patch);
        Player player{Save{}.Lives(5).Coins(1000), Products(broken.patch)};
        OpenShop(player);
        player.Tap(broken.card).Frames(3);
        EXPECT_FALSE(player.Sees("Ad") || player.Sees("ConfirmPurchase"));
        EXPECT_EQ(player.Lives(), 5);
        EXPECT_EQ(player.Coins(), 1000);
        if (broken.report) {
            EXPECT_THAT(player.backend.reports, ElementsAre(HasSubstr(broken.report)));
        } else {
            EXPECT_THAT(player.backend.reports, IsEmpty());
        }
    }
}

TEST(Shop, NullProductIsReportedAndLeavesTheOtherCardsWorking) {
    // A merge patch can't store a null, so the null record goes in through the second argument. It
    // leads to two reports, in this order, where the removed Product4 of the test above leads to
    // none.
    Player player{Save{}.Lives(5), Products("{}", "Product2")};
    OpenShop(player);
    EXPECT_THAT(player.backend.reports,
                ElementsAre(HasSubstr("Can't find product for the button Lives For Ad and id Product2"),
                            HasSubstr("Product data is null for the Lives For Ad button")));
    EXPECT_EQ(player.TextOf("Lives For Coins/Price"), "300");
}

// Coins move on Yes and not before: 300 are still there while the question is open, then 300 - 300
// = 0 coins and 0 + 15 = 15 lives. Having exactly the price is enough.
TEST(Purchase, ConfirmedTakesTheCoinsGrantsTheLivesAndClosesTheShop) {
    Player player{Save{}.Lives(0).Coins(300)};
    OpenShop(player);
    player.Tap(kLivesForCoins);
    EXPECT_TRUE(player.SeesText("Are you sure you want to get this item for 300 coins?"));
    EXPECT_EQ(player.Coins(), 300);

    player.Tap("ConfirmPurchase/Yes");
    EXPECT_EQ(player.Coins(), 0);
    EXPECT_EQ(player.Lives(), 15);
    EXPECT_FALSE(player.Sees("ConfirmPurchase") || player.Sees(kLivesForCoins));
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("button", "button"));
    EXPECT_THAT(player.backend.events,
                testing::IsSupersetOf({"b_item_click_shop_panel shop_item_name=lives_for_coins scene_name=_mainmenu",
                                       "b_yes_confirmpurchase_panel scene_name=_mainmenu"}));
}

// A missing price falls back to 599, unlike a price of 0, which is refused. The 700 coins cover
// it, so the question opens.
TEST(Purchase, DeclinedChangesNothing) {
    Player player{Save{}.Lives(2).Coins(700), Products(R"({"Product4": {"Unlock": {"Count": null}}})")};
    OpenShop(player);
    player.Tap(kLivesForCoins);
    EXPECT_TRUE(player.SeesText("Are you sure you want to get this item for 599 coins?"));

    player.Tap("ConfirmPurchase/Cancel");
    EXPECT_EQ(player.Coins(), 700);
    EXPECT_EQ(player.Lives(), 2);
    EXPECT_TRUE(player.CanTap(kLivesForCoins));
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("button", "exit"));
    EXPECT_THAT(player.backend.events, Contains("b_cancel_confirmpurchase_panel scene_name=_mainmenu"));
}

// One coin short of 300. In the main menu the popup has an OK but no way to the shop, which is
// still open beneath it.
TEST(Purchase, TooFewCoinsBringThePopupOverTheShop) {
    Player player{Save{}.Lives(2).Coins(299)};
    OpenShop(player);
    player.Tap(kLivesForCoins);
    EXPECT_FALSE(player.Sees("ConfirmPurchase"));
    EXPECT_FALSE(player.Sees("NotEnoughCoins/Shop"));

    player.Tap("NotEnoughCoins/OK");
    EXPECT_TRUE(player.CanTap(kLivesForCoins));
    EXPECT_EQ(player.Coins(), 299);
    EXPECT_THAT(player.backend.reports, IsEmpty());
}

// The price is checked again on Yes. The question opens with 300 coins, is refused at 299 and
// stays open under the popup, so with the coin back the same request goes through: 2 + 15 = 17
// lives.
TEST(Purchase, RefusedYesKeepsTheRequest) {
    Player player{Save{}.Lives(2).Coins(300)};
    OpenShop(player);
    player.Tap(kLivesForCoins);
    game::CoinsManager::Instance().RemoveCoins(1);
    player.Tap("ConfirmPurchase/Yes").Tap("NotEnoughCoins/OK");
    EXPECT_EQ(player.Lives(), 2);

    game::CoinsManager::Instance().AddCoins(1);
    player.Tap("ConfirmPurchase/Yes");
    EXPECT_EQ(player.Lives(), 17);
}

// One Back closes the question together with the shop. A request left over would show again when
// the shop is reopened.
TEST(Purchase, ConfirmationGoesWithTheShopAndStaysGone) {
    Player player{Save{}.Lives(2).Coins(300)};
    OpenShop(player);
    player.Tap(kLivesForCoins).Back();
    EXPECT_FALSE(player.Sees("ConfirmPurchase") || player.Sees(kLivesForCoins));

    OpenShop(player);
    EXPECT_FALSE(player.Sees("ConfirmPurchase"));
    EXPECT_EQ(player.Coins(), 300);
}

TEST(ShopAds, EachPaysOnceAndTheNextIsLoaded) {
    Player player{Save{}.Lives(0).Coins(5)};
    OpenShop(player);
    player.Tap(kLivesForAd);
    EndAd(player);
    EXPECT_EQ(player.Lives(), 10);

    OpenShop(player, "Coins");
    // The second ad is tapped straight after the first, so the next one must be loaded by then: 5
    // + 400 = 405, 405 + 400 = 805. The ad for lives makes the third success counted below.
    for (const int expected : {405, 805}) {
        player.Tap(kCoinsForAd);
        EndAd(player);
        EXPECT_EQ(player.Coins(), expected);
    }
    EXPECT_EQ(player.Lives(), 10);
    EXPECT_THAT(player.backend.events, Contains("reward_ad_success scene_name=_MainMenu").Times(3));
}

TEST(ShopAds, UnavailableAdSaysSoAndLoadsForTheNextTap) {
    // Loading fails from the start, so the shop opens with no ad ready. The first tap comes after
    // loading works again, but still finds nothing; it starts the load that the second tap uses.
    Player player{Save{}, [](Player& p) { p.ads.loads = false; }};
    OpenShop(player, "Coins");
    player.ads.loads = true;
    player.Tap(kCoinsForAd).Frames(3);
    EXPECT_EQ(player.Toast(), kAdUnavailable);
    EXPECT_EQ(player.ads.shown, 0);
    EXPECT_EQ(player.Coins(), 0);

    player.Tap(kCoinsForAd);
    EndAd(player);
    EXPECT_EQ(player.Coins(), 400);
}

// The cases are an ad that can't be shown, one that finishes without its reward, and one closed
// early. The first has no button, since no ad is on the screen to be ended.
TEST(ShopAds, AdThatEndsBadlyPaysNothingAndTheShopGoesOn) {
    struct Case {
        bool shows;
        bool grantsReward;
        const char* button;
        const char* report;
    };
    for (const Case& bad : {Case{false, true, nullptr, "full screen content failed"},
                            Case{true, false, "Finish", ".while SHOWing"}, Case{true, true, "Close", nullptr}}) {
        SCOPED_TRACE(bad.report ? bad.report : "closed early");
        Player player;
        OpenShop(player, "Coins");
        player.ads.shows = bad.shows;
        player.ads.grantsReward = bad.grantsReward;
        player.Tap(kCoinsForAd).Frames(3);
        if (bad.button) EndAd(player, bad.button);
        EXPECT_EQ(player.Coins(), 0);
        if (bad.report) {
            EXPECT_THAT(player.backend.reports, ElementsAre(HasSubstr(bad.report)));
        }

        // A bad end leaves no ad ready, unlike a paid one: the first tap gets the toast, and the
        // second plays and pays.
        player.ads.shows = player.ads.grantsReward = true;
        player.Tap(kCoinsForAd).Frames(3);
        EXPECT_EQ(player.Toast(), kAdUnavailable);
        player.Tap(kCoinsForAd);
        EndAd(player);
        EXPECT_EQ(player.Coins(), 400);
    }
}

// The reward is held back until the shop's scene is gone. It then has to reach both the coins and
// the wallet of the new scene, and 400 rather than 800 shows that it came once.
TEST(ShopAds, RewardThatOutlivesItsSceneIsPaidOnce) {
    Player player;
    OpenShop(player, "Coins");
    player.ads.rewardLatency.held = true;
    player.Tap(kCoinsForAd);
    EndAd(player);
    player.Tap("Shop/Back").Tap("Play");
    player.AwaitScene("LevelSelection");
    EXPECT_EQ(player.Coins(), 0);

    player.ads.rewardLatency.held = false;
    player.Wait(0.5);
    EXPECT_EQ(player.Coins(), 400);
    EXPECT_EQ(player.TextOf("Wallet/Coins"), "400");
}

// At 23 lives one more fills them up, and an hour brings it. The open question has to go by
// itself, or a Yes would take 300 coins for lives that no longer fit.
TEST(Shop, LivesThatFillUpWithdrawTheQuestion) {
    Player player(Save{}.Lives(23).Coins(300));
    OpenShop(player);
    ASSERT_TRUE(player.Tap(kLivesForCoins).Sees("ConfirmPurchase"));
    player.clock.now += std::chrono::hours{1};
    player.Wait(1);
    EXPECT_FALSE(player.Sees("ConfirmPurchase"));
    EXPECT_EQ(player.Coins(), 300);
}

}  // namespace
}  // namespace shopping
