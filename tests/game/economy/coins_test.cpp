/*
 * Checks that the coin balance stays in range, is saved before it is announced and outlives a
 * failing disk. WalletWith stores a balance and starts listening before the first Instance(),
 * which loads it, and the tests compare the announced balances with what was flushed.
 */
#include <limits>

#include "economy_fixture.h"
#include "game/economy/coins_manager.h"

namespace game {
namespace {

using testing::ElementsAre;

struct Coins : support::EconomyTest {
    CoinsManager& WalletWith(int stored) {
        preferences.SetInt("CollectedCoins", stored);
        CoinsManager::OnCoinsUpdated().Attach([this](int balance) { announced.push_back(balance); });
        return CoinsManager::Instance();
    }

    int Flushed() const { return std::get<int>(preferences.flushed.at("CollectedCoins")); }

    std::vector<int> announced;
};

TEST_F(Coins, APaymentNeedsTheWholePriceAndIsSavedBeforeItIsAnnounced) {
    auto& wallet = WalletWith(99);
    int refusals = 0;
    CoinsManager::NotEnoughCoinsEvent().Attach([&] { ++refusals; });
    // Reading the flushed value inside the announcement is what proves the order.
    CoinsManager::OnCoinsUpdated().Attach([this](int balance) { EXPECT_EQ(Flushed(), balance); });

    EXPECT_FALSE(wallet.RemoveCoins(100));
    wallet.AddCoins(1);
    EXPECT_TRUE(wallet.RemoveCoins(100));
    EXPECT_TRUE(wallet.HasCoins(0));
    EXPECT_EQ(refusals, 1);
    EXPECT_THAT(announced, ElementsAre(100, 0));
}

// The stored -5 is corrected to 0 and flushed on loading, without an announcement. Later sums stop
// at 0 and at the largest int, and removing the smallest int adds up to that limit.
TEST_F(Coins, TheBalanceNeverGoesNegativeOrOverflows) {
    using Limits = std::numeric_limits<int>;
    auto& wallet = WalletWith(-5);
    EXPECT_EQ(Flushed(), 0);
    for (const int amount : {20, -50, Limits::max(), 1, Limits::min()}) wallet.AddCoins(amount);
    wallet.RemoveCoins(Limits::min());
    EXPECT_THAT(announced, ElementsAre(20, 0, Limits::max(), Limits::max(), 0, Limits::max()));
}

TEST_F(Coins, AFullDiskIsReportedAndTheCoinsStillCount) {
    auto& wallet = WalletWith(10);
    preferences.diskFull = true;
    wallet.AddCoins(5);
    EXPECT_THAT(announced, ElementsAre(15));
    EXPECT_THAT(backend.reports, ElementsAre("No space left on device"));
    // Only flushed values outlive the restart, so the 5 coins are gone.
    Restart();
    EXPECT_EQ(CoinsManager::Instance().CurrentCoins(), 10);
}

}  // namespace
}  // namespace game
