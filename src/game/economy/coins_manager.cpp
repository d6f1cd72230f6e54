/*
 * Holds a coin balance and mirrors it in the preference store. Loading, adding and paying all end
 * in UpdateCoins, which clamps the balance, then saves it, then tells listeners. A payment asks
 * HasCoins first, so a refusal raises its event and leaves the balance alone.
 */
#include "game/economy/coins_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"

namespace game {
namespace {

constexpr auto kLogTag = "Coins";
constexpr auto kKey = Constants::PrefsKey::COLLECTED_COINS_KEY;

}  // namespace

void CoinsManager::AddCoins(int amount) {
    UpdateCoins(std::int64_t{_currentCoins} + amount);
    ULogger::Log(kLogTag, fmt::format("Added {0} Coins...", amount));
}

bool CoinsManager::HasCoins(int amount) {
    if (_currentCoins >= amount) return true;
    ULogger::Log(kLogTag, "Not enough Coins");
    _notEnoughCoins.Raise();
    return false;
}

bool CoinsManager::RemoveCoins(int amount) {
    if (!HasCoins(amount)) return false;
    UpdateCoins(std::int64_t{_currentCoins} - amount);
    ULogger::Log(kLogTag, fmt::format("You have purchased using {0} Coins", amount));
    return true;
}

// Goes through UpdateCoins, so a load also writes the clamped value back and raises the update
// event.
void CoinsManager::LoadTotalCollectedCoins() {
    ReportFailure([this] {
        UpdateCoins(engine::Platform().preferences.GetInt(kKey, 0));
        ULogger::Log(kLogTag, fmt::format("Loaded {0} Coins...", _currentCoins));
    });
}

void CoinsManager::UpdateCoins(std::int64_t newCoinAmount) {
    // The sum arrives in 64 bits, so it cannot wrap: a balance of 2147483647 plus 5 comes in as
    // 2147483652 and is cut to 2147483647.
    _currentCoins = static_cast<int>(std::clamp<std::int64_t>(newCoinAmount, 0, std::numeric_limits<int>::max()));
    SaveTotalCollectedCoins();
    _coinsUpdated.Raise(_currentCoins);
}

void CoinsManager::SaveTotalCollectedCoins() const {
    ReportFailure([this] {
        auto& preferences = engine::Platform().preferences;
        preferences.SetInt(kKey, _currentCoins);
        preferences.Flush();
        ULogger::Log(kLogTag, fmt::format("Saved {0} Coins...", _currentCoins));
    });
}

}  // namespace game
