/*
 * Builds the JSON texts that stand in for the remote documents. The game data comes from a
 * template filled with a fixed product list and one generated record per level, the ads text from
 * one template used for three placements, and the bounce intro text is a plain literal. Each text
 * is made on the first call of its accessor and kept for the rest of the program, so callers may
 * hold the reference.
 */
#include "game/config/default_documents.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <vector>

#include "game/core/constants.h"

namespace game {
namespace {

// clang-format off
constexpr std::string_view kProducts = R"(
    "Product2": {"ProductType": "SHOP", "Unlock": {"Type": "AD"}, "Benefit": {"Type": "LIVES", "Count": 10}},
    "Product3": {"ProductType": "SHOP", "Unlock": {"Type": "AD"}, "Benefit": {"Type": "COINS", "Count": 400}},
    "Product4": {"ProductType": "SHOP", "Unlock": {"Type": "COINS", "Count": 300},
                 "Benefit": {"Type": "LIVES", "Count": 15}},
    "Product21": {"ProductType": "SKINS", "Unlock": {"Type": "NONE"}, "Benefit": {"Type": "SKIN", "ResourceId": 1}},
    "Product22": {"ProductType": "SKINS", "Unlock": {"Type": "NONE"}, "Benefit": {"Type": "SKIN", "ResourceId": 2}},
    "Product23": {"ProductType": "SKINS", "Unlock": {"Type": "COINS", "Count": 100},
                  "Benefit": {"Type": "SKIN", "ResourceId": 3}},
    "Product24": {"ProductType": "SKINS", "Unlock": {"Type": "AD"}, "Benefit": {"Type": "SKIN", "ResourceId": 4}},
    "Product25": {"ProductType": "SKINS", "Unlock": {"Type": "COINS", "Count": 500},
                  "Benefit": {"Type": "SKIN", "ResourceId": 5}},
    "Product26": {"ProductType": "SKINS", "Unlock": {"Type": "COINS", "Count": 300},
                  "Benefit": {"Type": "SKIN", "ResourceId": 6}},
    "Product41": {"ProductType": "BACKGROUNDS", "Unlock": {"Type": "NONE"},
                  "Benefit": {"Type": "BACKGROUND", "ResourceId": 1}},
    "Product42": {"ProductType": "BACKGROUNDS", "Unlock": {"Type": "NONE"},
                  "Benefit": {"Type": "BACKGROUND", "ResourceId": 2}},
    "Product43": {"ProductType": "BACKGROUNDS", "Unlock": {"Type": "COINS", "Count": 200},
                  "Benefit": {"Type": "BACKGROUND", "ResourceId": 3}},
    "Product44": {"ProductType": "BACKGROUNDS", "Unlock": {"Type": "AD"},
                  "Benefit": {"Type": "BACKGROUND", "ResourceId": 4}},
    "Product45": {"ProductType": "BACKGROUNDS", "Unlock": {"Type": "COINS", "Count": 300},
                  "Benefit": {"Type": "BACKGROUND", "ResourceId": 5}},
    "Product46": {"ProductType": "BACKGROUNDS", "Unlock": {"Type": "COINS", "Count": 500},
                  "Benefit": {"Type": "BACKGROUND", "ResourceId": 6}})";

/// Ten levels to a row. Every later level has `kLateBounceCount`.
constexpr std::array kBounceCounts{
    1, 3, 1, 1, 3, 2, 1, 1, 1, 1,
    1, 1, 1, 1, 5, 1, 1, 1, 1, 3,
    2, 2, 2, 2, 2, 3, 2, 2, 1, 3,
    2, 1, 1, 1, 2, 1, 1, 2, 1, 1,
    1, 1, 1, 2, 3, 1, 1, 4, 2, 1,
    6,
};
// clang-format on
constexpr int kLateBounceCount = 20;
// Divides the levels for duration and coins but not for the bounce table, which reaches one level
// further, to 51.
constexpr int kLastEarlyLevel = 50;
// From here on the even levels still have the ad: 78 has it, 79 has not, 80 has it again.
constexpr int kFirstLevelWithoutInterAd = 79;

// A fmt template: doubled braces come out as single ones, and the two single pairs take the
// products and then the joined level records.
constexpr std::string_view kGameData = R"({{"version01": {{
  "productData": {{{}
  }},
  "levelData": {{{}
  }},
  "energyData": {{"MaxEnergies": 24, "RegenrationTimeNeededPerEnergyInMinutes": 60}},
  "settingsUrl": {{
    "ShareThisGameUrl": "https://example.com/mire-lantern/store",
    "FeedbackSupportMail": "support@example.com",
    "RateUsUrl": "https://example.com/mire-lantern/store",
    "SocialMediaUrl": "https://example.com/mire-lantern/community",
    "PrivacyPolicyUrl": "https://example.com/mire-lantern/privacy",
    "TermsAndConditionsUrl": "https://example.com/mire-lantern/terms"
  }}
}}}})";

// Filled in the order id, ad flag, bounce count, coins per star, duration. The bool prints as true
// or false, which is what JSON needs, and the leading line break puts each record on its own line.
constexpr std::string_view kLevel = R"(
    "{}": {{"InterAd": {}, "LevelSkipCoins": 100, "BounceCount": {}, "PerStarCoinValue": {},
      "LevelDurationInSeconds": {}, "RepeatLevelClearCoins": 5, "Hint": {{"Url": "", "Coins": 100}}}})";

constexpr std::string_view kPlacement = R"(
  "{}": {{
    "admob": {{"android_placement_id": "ml-test-rewarded-android", "ios_placement_id": "ml-test-rewarded-ios"}},
    "meta": {{"android_placement_id": "placeholder", "ios_placement_id": "placeholder"}}
  }})";

// The three long levels are tested first, since they would otherwise fall under the early rule: 21
// gives 30, 22 gives 25, 51 gives 18 and 52 gives 15.
int DurationInSeconds(int level) {
    if (level == 1 || level == 21 || level == 41) return 30;
    if (level <= kLastEarlyLevel) return 25;
    return level == kLastEarlyLevel + 1 ? 18 : 15;
}

std::string LevelRecord(int level) {
    // Levels count from 1. Level 5 takes entry 4, a count of 3; level 51 takes the last entry, 6;
    // level 52 is past the table and gets 20.
    const auto index = static_cast<std::size_t>(level - 1);
    const bool interAd = level < kFirstLevelWithoutInterAd || level % 2 == 0;
    const int bounceCount = index < kBounceCounts.size() ? kBounceCounts[index] : kLateBounceCount;
    const int coinsPerStar = level <= kLastEarlyLevel ? 15 : 10;
    return fmt::format(kLevel, Constants::LevelIds::Of(level), interAd, bounceCount, coinsPerStar,
                       DurationInSeconds(level));
}

/// The built-in texts are stored with CR LF line breaks.
std::string WithCrLf(std::string_view text) {
    // Expects bare LF: a text that already had CR LF would end up with a second CR.
    std::string converted;
    for (const char character : text) {
        if (character == '\n') converted += '\r';
        converted += character;
    }
    return converted;
}

std::string BuildGameData() {
    std::vector<std::string> levels;
    for (int level = 1; level <= Constants::LevelIds::COUNT; ++level) levels.push_back(LevelRecord(level));
    // join puts commas only between records, so no trailing comma spoils the JSON. Conversion
    // comes last so that it also covers the inserted records.
    return WithCrLf(fmt::format(kGameData, kProducts, fmt::join(levels, ",")));
}

std::string BuildAds() {
    using Names = Constants::AdPlacements;
    const auto placement = [](const char* name) { return fmt::format(kPlacement, name); };
    return WithCrLf(fmt::format("{{\"ad_config\": {{{},{},{}\n}}}}", placement(Names::COIN_ADUNIT_PLACEMENT),
                                placement(Names::ENERGIES_ADUNIT_PLACEMENT),
                                placement(Names::CLAIMBUTTON_ADUNIT_PLACEMENT)));
}

}  // namespace

const std::string& DefaultRemoteConfigDataJson::RemoteDataJSON() {
    static const std::string kText = BuildGameData();
    return kText;
}

const std::string& DefaultAdsConfigDataJson::AdsConfigJson() {
    static const std::string kText = BuildAds();
    return kText;
}

const std::string& DefaultBounceIntroDataJson::BounceIntroJson() {
    // One line, so there is no break to convert.
    static const std::string kText = R"({"levels": [3, 5, 7]})";
    return kText;
}

}  // namespace game
