/*
 * Runs the whole game through a simulated player and reads the wallet display back by path. Each
 * test sets up a save or a lost connection, then spends, moves the clock or taps, and checks the
 * texts, icons or shop sections that follow. Spending goes through the manager singletons, with no
 * refresh asked for in between.
 */
#include <gmock/gmock.h>

#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "support/player.h"

namespace {

using support::Player;
using support::Save;

TEST(WalletHud, FollowsCoinsAndLives) {
    Player player{Save{}.Lives(24).Coins(999999)};
    EXPECT_EQ(player.TextOf("Wallet/Lives"), "Full");
    EXPECT_EQ(player.TextOf("Wallet/Coins"), "999999");

    game::EnergyManager::Instance().UseEnergy();
    // 999999 less 999990 leaves 9.
    game::CoinsManager::Instance().RemoveCoins(999990);
    EXPECT_EQ(player.TextOf("Wallet/Lives"), "23");
    EXPECT_EQ(player.TextOf("Wallet/Coins"), "9");
}

TEST(WalletHud, CountsDownUnlimitedLivesAndThenShowsTheCountAgain) {
    Player player{Save{}.Lives(3).Set("HasUnlimitedEnergy", 1).Set("UnlimitedEnergyCountdownTimer", 2.f)};
    player.Wait(1.1);
    EXPECT_THAT(player.TextOf("Wallet/Lives"), testing::StartsWith("01:"));
    EXPECT_TRUE(player.Sees("Wallet/life_unlimited"));
    EXPECT_FALSE(player.Sees("Wallet/life"));

    // About 1.1 s of the two minutes had gone, so this jump passes their end. The wait after it
    // gives the display time to notice.
    player.clock.now += std::chrono::minutes{2};
    player.Wait(1.1);
    EXPECT_EQ(player.TextOf("Wallet/Lives"), "3");
    EXPECT_FALSE(player.Sees("Wallet/life_unlimited"));
    EXPECT_TRUE(player.Sees("Wallet/life"));
}

TEST(WalletHud, ShortcutsOpenTheShopAtTheirSectionEvenOffline) {
    Player player;
    player.network.Disconnect();
    player.Tap("Wallet/Coins");
    EXPECT_TRUE(player.CanTap("Coins For Ad/Description"));
    EXPECT_FALSE(player.CanTap("Lives For Ad/Quantity"));

    player.Tap("Wallet/Lives");
    EXPECT_TRUE(player.CanTap("Lives For Ad/Quantity"));
    EXPECT_FALSE(player.CanTap("Coins For Ad/Description"));
}

}  // namespace
