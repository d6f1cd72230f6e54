#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/constants.h"
#include "support/player.h"

/// What the shop's tests have in common.
namespace shopping {

using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto kLivesForAd = "Shop/Lives For Ad";
constexpr auto kLivesForCoins = "Shop/Lives For Coins";
constexpr auto kCoinsForAd = "Shop/Coins For Ad";
constexpr auto kAdUnavailable = "Ad is unavailable right now, Please try again later!";

/// Has the back end serve the built-in product table with a JSON merge patch applied, in which null removes.
/// The record of `nullProduct` is served as null.
inline Player::Setup Products(const std::string& patch, const std::string& nullProduct = "") {
    return [patch, nullProduct](Player& player) {
        std::string& text = player.backend.values[game::Constants::RemoteConfigKey::GAME_DATA_KEY];
        auto document = nlohmann::ordered_json::parse(text);
        auto& products = document["version01"]["productData"];
        products.merge_patch(nlohmann::ordered_json::parse(patch));
        if (!nullProduct.empty()) products[nullProduct] = nullptr;
        text = document.dump();
    };
}

/// From the main menu, at the "Lives" or the "Coins" section. Forgets the sounds so far.
inline void OpenShop(Player& player, const std::string& section = "Lives") {
    player.Tap("Wallet/" + section).Frames(3);
    player.audio.TakeEffects();
}

/// Ends the ad on the screen with its "Finish" or its "Close".
inline void EndAd(Player& player, const std::string& button = "Finish") {
    player.Await("Ad").Tap("Ad/" + button).Wait(0.3);
}

}  // namespace shopping
