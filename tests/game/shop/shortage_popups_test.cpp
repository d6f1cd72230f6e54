/*
 * Checks the popups that stop a player who is short of lives or coins, and the wallet that comes
 * with the shop. The popups are reached by play: from Play with no lives left, from a restart
 * inside a level, or from a level button. The two helpers need a save with exactly one life: with
 * none the player gets no further than the menu, and with more no popup comes. The tests then
 * follow the ways out: an ad, the shop, the close button or the countdown.
 */
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "game/menus/main_menu_hud.h"
#include "game/shop/shop_panel.h"
#include "shopping.h"

namespace shopping {
namespace {

constexpr auto kPopupAd = "GetMoreLives/WatchAd";

/// Spends the last life on level 2 and asks to restart it, which leaves the popup over the pause panel.
void RunOutOfLivesInALevel(Player& player) {
    // An empty level in place of the real one keeps obstacles out of the test. It has to be set
    // before the level is entered.
    player.levelFiles[2] = R"({"idea": "An empty marsh.", "ghost": [0, -3], "goal": [0, 3], "obstacles": []})";
    player.EnterLevel(2).Tap("Pause").Tap("PausePanel/Restart").Tap("ConfirmRestart/Restart");
    player.Await("GetMoreLives");
}

/// The player's lives run out after the main menu has let them through.
void RunOutOfLivesInLevelSelection(Player& player) {
    player.Tap("Play");
    player.AwaitScene("LevelSelection");
    game::EnergyManager::Instance().UseEnergy();
    player.Tap("Levels/1");
}

std::size_t WalletsShown(const Player& player) {
    // Counted, not just looked for, so that a second wallet laid over the first is caught.
    return player.App().stage.SceneRoot().GetAllInChildren<game::MainMenuHUDUI>().size();
}

TEST(GetMoreLives, AdCardGivesLivesAndClosesThePopup) {
    Player player{Save{}.Lives(0)};
    player.Tap("Play").Frames(2);
    EXPECT_EQ(player.TextOf("GetMoreLives/Quantity"), "10");
    player.Tap(kPopupAd);
    EndAd(player);
    EXPECT_EQ(player.Lives(), 10);
    EXPECT_FALSE(player.Sees("GetMoreLives"));
    EXPECT_THAT(player.backend.events, Contains("b_item_click_not_enough_energy_panel "
                                                "not_enough_energy_item_name=getmorelives scene_name=_mainmenu"));
}

// A record that grants coins is as unusable here as a missing one. The popup stays open, whereas
// an ad that merely isn't loaded closes it.
TEST(GetMoreLives, AdCardWithoutAUsableProductShowsNoAdAndStaysOpen) {
    for (const char* patch :
         {R"({"Product2": null})", R"({"Product2": {"ProductType": "SKINS"}})",
          R"({"Product2": {"Benefit": {"Type": "COINS"}}})", R"({"Product2": {"Benefit": {"Count": null}}})",
          R"({"Product2": {"Benefit": {"Count": -1}}})"}) {
        SCOPED_TRACE(patch);
        Player player{Save{}.Lives(0), Products(patch)};
        player.Tap("Play").Frames(2).Tap(kPopupAd).Wait(0.3);
        EXPECT_EQ(player.ads.shown, 0);
        EXPECT_TRUE(player.Sees("GetMoreLives"));
    }
}

// A life takes an hour, so the timer starts just under 60 minutes, shows 29 after half an hour,
// and ends once a day has brought all 24 lives.
TEST(GetMoreLives, TimerRunsDownAndEndsOnFull) {
    Player player{Save{}.Lives(0)};
    player.Tap("Play").Wait(1.1);
    EXPECT_THAT(player.TextOf("GetMoreLives/Timer"), testing::StartsWith("59:"));
    player.clock.now += std::chrono::minutes{30};
    player.Wait(1.1);
    EXPECT_THAT(player.TextOf("GetMoreLives/Timer"), testing::StartsWith("29:"));
    player.clock.now += std::chrono::hours{24};
    player.Wait(1.1);
    EXPECT_EQ(player.TextOf("GetMoreLives/Timer"), "Full");
}

TEST(GetMoreLives, CountdownStartsOverEachTimeAndLeadsToTheLivesCards) {
    Player player{Save{}.Lives(0)};
    // Starting at the coins section gives the last check its meaning: y is 0 because the countdown
    // leads to the lives cards, not to the section seen last.
    OpenShop(player, "Coins");
    // Seconds left are rounded up: 10 - 3.5 = 6.5 shows as 7. The old countdown would have ended
    // within the 8 s after Close, so a shop that stays away means it was stopped.
    player.Tap("Shop/Back").Tap("Play").Wait(3.5);
    EXPECT_EQ(player.TextOf("GetMoreLives/Countdown"), "(7)");
    player.Tap("GetMoreLives/Close").Wait(8);
    EXPECT_FALSE(player.Sees(kLivesForAd));

    player.Tap("Play");
    EXPECT_EQ(player.TextOf("GetMoreLives/Countdown"), "(10)");
    player.Wait(9.9);
    EXPECT_TRUE(player.Sees("GetMoreLives"));
    player.Wait(0.2);
    EXPECT_FALSE(player.Sees("GetMoreLives"));
    EXPECT_TRUE(player.CanTap("Lives For Ad/Quantity"));
    EXPECT_EQ(player.Require("Cards/Content").position.y, 0);
}

TEST(GetMoreLives, CountdownOfZeroRedirectsAtOnce) {
    Player player{Save{}.Lives(0)};
    player.App().stage.SceneRoot().GetInChildren<game::RedirectToShopPanel>()->countDownTime = 0;
    player.Tap("Play");
    EXPECT_FALSE(player.Sees("GetMoreLives"));
    player.Tap("Shop/Back");
    EXPECT_TRUE(player.CanTap("Play"));
}

// No ad can load, so a tap closes the popup without one. The second tap must not go on to close
// the pause panel below.
TEST(GetMoreLives, DoubleTapOnTheAdCardClosesOnlyThePopupEvenWhilePaused) {
    Player player{Save{}.Lives(1), [](Player& p) { p.ads.loads = false; }};
    RunOutOfLivesInALevel(player);
    player.Tap(kPopupAd).Tap(kPopupAd).Wait(0.5);
    EXPECT_FALSE(player.Sees("GetMoreLives"));
    EXPECT_TRUE(player.Sees("PausePanel"));
    EXPECT_EQ(player.Lives(), 0);
}

TEST(GetMoreLives, LivesFromAnAdRestartTheLevel) {
    Player player{Save{}.Lives(1)};
    RunOutOfLivesInALevel(player);
    player.Tap(kPopupAd);
    EndAd(player);
    player.Tap("PausePanel/Restart").Tap("ConfirmRestart/Restart");
    // 0 lives, plus 10 from the ad, less 1 for the restart.
    EXPECT_EQ(player.Lives(), 9);
}

// The save has no coins. Here the popup takes the shop's place, so it has a Shop button instead of
// the OK it shows in the main menu.
TEST(NotEnoughCoins, InLevelSelectionItReplacesTheShopAndLeadsBackToIt) {
    Player player{Save{}.Lives(1)};
    RunOutOfLivesInLevelSelection(player);
    player.Tap("GetMoreLives/Shop").Tap(kLivesForCoins);
    EXPECT_FALSE(player.Sees(kLivesForCoins) || player.Sees("NotEnoughCoins/OK"));

    player.Tap("NotEnoughCoins/Shop");
    EXPECT_FALSE(player.Sees("NotEnoughCoins"));
    player.Tap("Shop/Back");
    EXPECT_TRUE(player.CanTap("Levels/1"));
}

TEST(ShopHud, TheMenusShowTheirOwnAndNoSecondOne) {
    Player player{Save{}.Lives(1)};
    OpenShop(player);
    EXPECT_EQ(WalletsShown(player), 1);
    player.Tap("Shop/Back");
    RunOutOfLivesInLevelSelection(player);
    player.Tap("GetMoreLives/Shop");
    EXPECT_EQ(WalletsShown(player), 1);
}

TEST(ShopHud, InALevelItComesWithTheShopAndIsNeverStale) {
    Player player{Save{}.Lives(1).Coins(20)};
    RunOutOfLivesInALevel(player);
    EXPECT_EQ(WalletsShown(player), 0);
    player.Tap("GetMoreLives/Shop");
    EXPECT_EQ(WalletsShown(player), 1);
    EXPECT_EQ(player.TextOf("Shop/Wallet/Coins"), "20");
    player.Tap("Shop/Back");
    EXPECT_EQ(WalletsShown(player), 0);

    game::CoinsManager::Instance().AddCoins(30);
    // With no lives left the restart brings the popup again. The wallet comes anew with the shop
    // and must read 20 + 30 = 50.
    player.Tap("PausePanel/Restart").Tap("ConfirmRestart/Restart").Tap("GetMoreLives/Shop");
    EXPECT_EQ(player.TextOf("Shop/Wallet/Coins"), "50");
}

}  // namespace
}  // namespace shopping
