#pragma once

#include <cstdint>

#include "engine/app.h"
#include "engine/event.h"

namespace game {

/// The coin wallet. The balance is never negative, and every change is saved at once.
class CoinsManager : public engine::Manager<CoinsManager> {
public:
    /// Raised with the new balance, after it is saved.
    static engine::Event<int>& OnCoinsUpdated() { return Instance()._coinsUpdated; }
    /// Raised when a payment is refused.
    static engine::Event<>& NotEnoughCoinsEvent() { return Instance()._notEnoughCoins; }

    CoinsManager() { LoadTotalCollectedCoins(); }

    int CurrentCoins() const { return _currentCoins; }
    void AddCoins(int amount);
    /// Whether the balance covers the amount. A refusal raises `NotEnoughCoinsEvent`.
    bool HasCoins(int amount);
    /// Pays the amount if `HasCoins` agrees.
    bool RemoveCoins(int amount);

private:
    void LoadTotalCollectedCoins();
    void UpdateCoins(std::int64_t newCoinAmount);
    void SaveTotalCollectedCoins() const;

    int _currentCoins = 0;
    engine::Event<int> _coinsUpdated;
    engine::Event<> _notEnoughCoins;
};

}  // namespace game
