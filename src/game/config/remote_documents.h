#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/core/json_binding.h"

/// The three documents that the back end configures the game with. Any member may be null.
namespace game::config {

/// Where a product is offered.
enum class ProductType { SHOP, SKINS, BACKGROUNDS };
/// How the player gets a product; `NONE` is free.
enum class UnlockType { COINS, NONE, AD };
enum class BenefitType { LIVES, COINS, SKIN, BACKGROUND };

constexpr auto JsonNames(ProductType /*unused*/) {
    return std::array{"SHOP", "SKINS", "BACKGROUNDS"};
}
constexpr auto JsonNames(UnlockType /*unused*/) {
    return std::array{"COINS", "NONE", "AD"};
}
constexpr auto JsonNames(BenefitType /*unused*/) {
    return std::array{"LIVES", "COINS", "SKIN", "BACKGROUND"};
}

struct UnlockData {
    std::optional<UnlockType> Type;
    /// The price in coins.
    std::optional<int> Count;

    static constexpr auto JsonMembers() {
        return std::tuple{json::Member{"Type", &UnlockData::Type}, json::Member{"Count", &UnlockData::Count}};
    }
};

struct BenefitData {
    std::optional<BenefitType> Type;
    /// How many lives or coins.
    std::optional<int> Count;
    /// The number of a skin or theme. The game matches those by their order instead.
    std::optional<int> ResourceId;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"Type", &BenefitData::Type},
            json::Member{"Count", &BenefitData::Count},
            json::Member{"ResourceId", &BenefitData::ResourceId},
        };
    }
};

struct ProductData {
    std::optional<config::ProductType> ProductType;
    std::optional<UnlockData> Unlock;
    std::optional<BenefitData> Benefit;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"ProductType", &ProductData::ProductType},
            json::Member{"Unlock", &ProductData::Unlock},
            json::Member{"Benefit", &ProductData::Benefit},
        };
    }
};

/// The price of a level's hint, and the link of its video.
struct Hint {
    std::optional<int> Coins;
    std::optional<std::string> Url;

    static constexpr auto JsonMembers() {
        return std::tuple{json::Member{"Coins", &Hint::Coins}, json::Member{"Url", &Hint::Url}};
    }
};

struct LevelData {
    static constexpr int kDefaultLevelSkipCoins = 100;
    static constexpr int kDefaultBounceCount = 2;
    static constexpr int kDefaultPerStarCoinValue = 9;
    static constexpr int kDefaultLevelDurationInSeconds = 15;
    static constexpr int kDefaultRepeatLevelClearCoins = 6;

    /// Nothing depends on it: the game has no interstitial ads.
    std::optional<bool> InterAd = true;
    std::optional<int> LevelSkipCoins = kDefaultLevelSkipCoins;
    std::optional<int> BounceCount = kDefaultBounceCount;
    std::optional<int> PerStarCoinValue = kDefaultPerStarCoinValue;
    std::optional<int> LevelDurationInSeconds = kDefaultLevelDurationInSeconds;
    std::optional<int> RepeatLevelClearCoins = kDefaultRepeatLevelClearCoins;
    std::optional<config::Hint> Hint;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"InterAd", &LevelData::InterAd},
            json::Member{"LevelSkipCoins", &LevelData::LevelSkipCoins},
            json::Member{"BounceCount", &LevelData::BounceCount},
            json::Member{"PerStarCoinValue", &LevelData::PerStarCoinValue},
            json::Member{"LevelDurationInSeconds", &LevelData::LevelDurationInSeconds},
            json::Member{"RepeatLevelClearCoins", &LevelData::RepeatLevelClearCoins},
            json::Member{"Hint", &LevelData::Hint},
        };
    }
};

/// The lives cap, and the time it takes to regain a life.
struct EnergyData {
    static constexpr int kDefaultMaxEnergies = 24;
    static constexpr int kDefaultRegenerationMinutes = 60;

    std::optional<int> MaxEnergies = kDefaultMaxEnergies;
    std::optional<int> RegenerationTimeNeededPerEnergyInMinutes = kDefaultRegenerationMinutes;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"MaxEnergies", &EnergyData::MaxEnergies},
            // Spelt as the back end has it.
            json::Member{"RegenrationTimeNeededPerEnergyInMinutes",
                         &EnergyData::RegenerationTimeNeededPerEnergyInMinutes},
        };
    }
};

struct SettingsUrl {
    std::optional<std::string> ShareThisGameUrl;
    std::optional<std::string> FeedbackSupportMail;
    std::optional<std::string> RateUsUrl;
    std::optional<std::string> SocialMediaUrl;
    std::optional<std::string> PrivacyPolicyUrl;
    std::optional<std::string> TermsAndConditionsUrl;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"ShareThisGameUrl", &SettingsUrl::ShareThisGameUrl},
            json::Member{"FeedbackSupportMail", &SettingsUrl::FeedbackSupportMail},
            json::Member{"RateUsUrl", &SettingsUrl::RateUsUrl},
            json::Member{"SocialMediaUrl", &SettingsUrl::SocialMediaUrl},
            json::Member{"PrivacyPolicyUrl", &SettingsUrl::PrivacyPolicyUrl},
            json::Member{"TermsAndConditionsUrl", &SettingsUrl::TermsAndConditionsUrl},
        };
    }
};

/// By product key.
using Products = json::Dictionary<ProductData>;
/// By level id. The order of the keys is the order of the levels.
using Levels = json::Dictionary<LevelData>;

struct Version {
    std::optional<Products> ProductData;
    std::optional<Levels> LevelData;
    std::optional<config::EnergyData> EnergyData;
    std::optional<config::SettingsUrl> SettingsUrl;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"productData", &Version::ProductData},
            json::Member{"levelData", &Version::LevelData},
            json::Member{"energyData", &Version::EnergyData},
            json::Member{"settingsUrl", &Version::SettingsUrl},
        };
    }
};

/// The game-data document.
struct RemoteConfigData {
    std::optional<Version> Version01;

    static constexpr auto JsonMembers() { return std::tuple{json::Member{"version01", &RemoteConfigData::Version01}}; }
};

struct AdPlacementIds {
    std::optional<std::string> AndroidPlacementId;
    std::optional<std::string> iOSPlacementId;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"android_placement_id", &AdPlacementIds::AndroidPlacementId},
            json::Member{"ios_placement_id", &AdPlacementIds::iOSPlacementId},
        };
    }
};

struct AdNetworks {
    std::optional<AdPlacementIds> Admob;

    static constexpr auto JsonMembers() { return std::tuple{json::Member{"admob", &AdNetworks::Admob}}; }
};

/// The ads document.
struct AdsConfigData {
    /// By the names in `Constants::AdPlacements`.
    std::optional<json::Dictionary<AdNetworks>> AdPlacements;

    static constexpr auto JsonMembers() { return std::tuple{json::Member{"ad_config", &AdsConfigData::AdPlacements}}; }
};

/// The bounce-intro document: the numbers of the levels that open by showing off their bounce budget.
struct BounceIntroLevels {
    std::optional<std::vector<int>> levels;

    static constexpr auto JsonMembers() { return std::tuple{json::Member{"levels", &BounceIntroLevels::levels}}; }
};

}  // namespace game::config
