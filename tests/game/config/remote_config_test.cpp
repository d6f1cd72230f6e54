/*
 * Checks the game's remote settings: levels, products, energy, bounce hints, links and ad
 * placements. Each of the three documents has a built-in version, a stored one and a fetched one,
 * and the tests pin down which of them answers. A fetched text has to be usable before it replaces
 * anything, and it then holds at once and after a restart. Problems come out as reports, which are
 * taken after each step so that the next check starts with none.
 */
#include <gmock/gmock.h>

#include "game/config/remote_config_manager.h"
#include "game/core/constants.h"
#include "support/reporting_rig.h"

namespace game {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// One level and one energy value are enough for a usable document. 5 differs from the default of
// 24, so it shows which document answers.
constexpr auto kFiveLives = R"({"version01": {"energyData": {"MaxEnergies": 5}, "levelData": {"l_ab": {}}}})";

RemoteConfigManager& Config() {
    return RemoteConfigManager::Instance();
}

// Keeps the dictionary's own order, which some tests compare.
template <class T>
std::vector<std::string> Keys(const json::Dictionary<T>& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, record] : dictionary) keys.push_back(key);
    return keys;
}

class RemoteConfig : public testing::Test, public support::ReportingRig {};

TEST_F(RemoteConfig, BuiltInLevelsChangeTheirTermsAtTheRightPlaces) {
    const std::vector<std::string> ids = Keys(Config().GetLevelDictionary());
    ASSERT_THAT(ids, SizeIs(100));
    // The ids have to sort as text in the order of their levels.
    EXPECT_TRUE(std::ranges::is_sorted(ids));

    struct Case {
        int level, bounces, seconds, coinsPerStar;
        bool interAd;
    };
    // Rows sit where a term changes and where it must not: coins per star are 15 at level 50 and
    // 10 from 51, and the ad flag is off at 79 and 99 but on at 77 and 100.
    for (const Case& expected : std::vector<Case>{{1, 1, 30, 15, true},
                                                  {2, 3, 25, 15, true},
                                                  {15, 5, 25, 15, true},
                                                  {21, 2, 30, 15, true},
                                                  {41, 1, 30, 15, true},
                                                  {48, 4, 25, 15, true},
                                                  {50, 1, 25, 15, true},
                                                  {51, 6, 18, 10, true},
                                                  {52, 20, 15, 10, true},
                                                  {77, 20, 15, 10, true},
                                                  {79, 20, 15, 10, false},
                                                  {99, 20, 15, 10, false},
                                                  {100, 20, 15, 10, true}}) {
        SCOPED_TRACE(expected.level);
        // `value()` throws if the level has no record, so a missing one fails here and not in a
        // later comparison.
        const config::LevelData level = Config().GetLevelData(Constants::LevelIds::Of(expected.level)).value();
        EXPECT_EQ(level.BounceCount, expected.bounces);
        EXPECT_EQ(level.LevelDurationInSeconds, expected.seconds);
        EXPECT_EQ(level.PerStarCoinValue, expected.coinsPerStar);
        EXPECT_EQ(level.InterAd, expected.interAd);
        EXPECT_EQ(level.RepeatLevelClearCoins, 5);
        EXPECT_EQ(json::Write(level.Hint), R"({"Coins":100,"Url":""})");
    }
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(RemoteConfig, BuiltInDocumentsAnswerEveryQuestion) {
    const config::Products products = Config().GetAllProductsData();
    ASSERT_THAT(products, SizeIs(15));
    // Comparing the written JSON covers all fields at once, including the `ResourceId` that is
    // null.
    EXPECT_EQ(json::Write(*products.Find("Product4")), R"({"ProductType":"SHOP","Unlock":{"Type":"COINS","Count":300},)"
                                                       R"("Benefit":{"Type":"LIVES","Count":15,"ResourceId":null}})");
    EXPECT_THAT(Keys(Config().GetAllSkinData()),
                ElementsAre("Product21", "Product22", "Product23", "Product24", "Product25", "Product26"));
    EXPECT_THAT(Keys(Config().GetAllThemeData()), AllOf(SizeIs(6), Each(HasSubstr("Product4"))));
    // An unset link would be written as null, so this finds one without naming the fields.
    EXPECT_THAT(json::Write(Config().GetSettingsUrl()), testing::Not(HasSubstr("null")));
    for (int level = 1; level <= 10; ++level) {
        // The hint belongs to the levels 3, 5 and 7 alone, so their neighbours are asked as well.
        EXPECT_EQ(Config().ShouldShowBounceCountInro(level), level == 3 || level == 5 || level == 7) << level;
    }
    EXPECT_EQ(Config().GetAdPlacementId("CLAIMBUTTON_ADUNIT_PLACEMENT"), "ml-test-rewarded-android");
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(RemoteConfig, FetchedDocumentsHoldAtOnceAndAfterARestart) {
    // This copy must keep its 15 products after the document behind it is replaced.
    const config::Products earlier = Config().GetAllProductsData();
    Config().SaveRemoteConfigData(kFiveLives);
    Config().SaveBounceCountIntroData(R"({"levels": [2]})");
    Config().SaveAdsConfigData(R"({"ad_config": {"P": {"admob": {"android_placement_id": "unit"}}}})");
    // The first pass reads the documents just fetched, the second reads the stored ones after a
    // restart.
    for (int run = 0; run < 2; ++run, Restart()) {
        EXPECT_EQ(Config().GetEnergyData().MaxEnergies, 5);
        // A fetched document replaces the old one as a whole. It names no products, so there are
        // none, and the built-in ones don't fill the gap.
        EXPECT_THAT(Config().GetAllProductsData(), IsEmpty());
        EXPECT_TRUE(Config().ShouldShowBounceCountInro(2));
        // Level 3 is in the built-in list but not in the fetched one.
        EXPECT_FALSE(Config().ShouldShowBounceCountInro(3));
        EXPECT_EQ(Config().GetAdPlacementId("P"), "unit");
    }
    EXPECT_EQ(preferences.GetString("gameDataInfo", ""), kFiveLives);
    EXPECT_THAT(earlier, SizeIs(15));
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(RemoteConfig, AFetchedTextWithoutAUsableDocumentNeverReplacesTheStoredOne) {
    constexpr auto kOneUnit = R"({"ad_config": {"P": {"admob": {"android_placement_id": "unit"}}}})";
    Config().SaveRemoteConfigData(kFiveLives);
    Config().SaveAdsConfigData(kOneUnit);
    // The first texts can't be read as the document: no JSON, the wrong kind of value, a number
    // too large or an unknown product type. The others can be read but hold no level. The last one
    // even brings an energy value of 1, which must not get through: the answer stays 5.
    for (const char* text :
         {"<html>", "null", " ", "[]", R"({"version01": {"energyData": {"MaxEnergies": 1e10}}})",
          R"({"version01": {"productData": {"P": {"ProductType": "HATS"}}}})", "{}", R"({"version01": null})",
          R"({"version01": {}})", R"({"version01": {"levelData": {}, "energyData": {"MaxEnergies": 1}}})"}) {
        SCOPED_TRACE(text);
        Config().SaveRemoteConfigData(text);
        EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("Unreadable JSON")));
        EXPECT_EQ(Config().GetEnergyData().MaxEnergies, 5);
        EXPECT_EQ(preferences.GetString("gameDataInfo", ""), kFiveLives);
    }
    // An ads document needs at least one placement to count as usable.
    for (const char* text : {"{}", R"({"ad_config": null})", R"({"ad_config": {}})"}) {
        SCOPED_TRACE(text);
        Config().SaveAdsConfigData(text);
        EXPECT_THAT(TakeReports(), ElementsAre(R"(Unreadable JSON: no ad placement for "adsConfigData")"));
        EXPECT_EQ(Config().GetAdPlacementId("P"), "unit");
    }
    // After the restart the answers come from the stored texts, which shows that the refused ones
    // left no trace there.
    Restart();
    EXPECT_THAT(Keys(Config().GetLevelDictionary()), ElementsAre("l_ab"));
    EXPECT_EQ(Config().GetAdPlacementId("P"), "unit");
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(RemoteConfig, AnEmptyFetchedTextIsReportedAndNotStored) {
    Config().SaveRemoteConfigData("");
    Config().SaveBounceCountIntroData("");
    Config().SaveAdsConfigData("");
    EXPECT_THAT(TakeReports(),
                ElementsAre("Remote Config Data is null in while saving to prefs. Fetching from Prefs...",
                            "Bounce Count Intro Data is null in while saving to prefs. Fetching from Prefs...",
                            "Ads Config Data is null in while saving to prefs. Fetching from Prefs..."));
    // Not even an empty entry may be written, as a stored empty text would be reported at the next
    // read.
    EXPECT_THAT(preferences.values, IsEmpty());
}

TEST_F(RemoteConfig, AFullDiskIsReportedAndTheFetchedDocumentHoldsForThisRun) {
    // The save fails after the document was accepted, so it still answers in this run although it
    // isn't stored.
    preferences.diskFull = true;
    Config().SaveRemoteConfigData(kFiveLives);
    EXPECT_THAT(TakeReports(), ElementsAre("No space left on device"));
    EXPECT_EQ(Config().GetEnergyData().MaxEnergies, 5);
}

TEST_F(RemoteConfig, AnEmptyStoredTextGivesTheBuiltInDocument) {
    // An empty entry isn't the same as none: both lead to the built-in document, but this one is
    // reported.
    preferences.SetString("gameDataInfo", "");
    EXPECT_THAT(Config().GetLevelDictionary(), SizeIs(100));
    EXPECT_THAT(TakeReports(),
                ElementsAre("Remote Config Data is null while Fetching from Prefs. Using Default JSON..."));
}

TEST_F(RemoteConfig, DamagedStoredTextsStopNoCaller) {
    for (const char* key : {"gameDataInfo", "bounceIntroData", "adsConfigData"}) preferences.SetString(key, "{oops");
    // A damaged text doesn't bring back the built-in 100 levels; the dictionary is just empty.
    EXPECT_THAT(Config().GetLevelDictionary(), IsEmpty());
    // The text is reported at the first read. The calls below must still return something usable
    // from their defaults.
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("Unreadable JSON")));
    EXPECT_THAT(Config().GetAllSkinData(), IsEmpty());
    // These are the defaults of the record itself, 24 energies and 60 minutes.
    EXPECT_EQ(json::Write(Config().GetEnergyData()),
              R"({"MaxEnergies":24,"RegenrationTimeNeededPerEnergyInMinutes":60})");
    EXPECT_FALSE(Config().GetSettingsUrl().RateUsUrl);
    // With no levels at all, a level still gets a default record, so a caller can go on.
    EXPECT_EQ(Config().GetLevelData("l_aa").value().BounceCount, 2);
    // False although the built-in list has level 3, so that list doesn't stand in either.
    EXPECT_FALSE(Config().ShouldShowBounceCountInro(3));
    EXPECT_EQ(Config().GetAdPlacementId("COIN_ADUNIT_PLACEMENT"), "");
}

TEST_F(RemoteConfig, AnUnknownLevelIsReportedButANullRecordIsNot) {
    // The key exists but its record is null. That counts as an answer: the caller gets no value,
    // and nothing is reported.
    Config().SaveRemoteConfigData(R"({"version01": {"levelData": {"l_aa": null}}})");
    EXPECT_FALSE(Config().GetLevelData("l_aa"));
    // An id that is absent gets a default record, recognizable by its 9 coins per star, and a
    // report.
    EXPECT_EQ(Config().GetLevelData("l_zz").value().PerStarCoinValue, 9);
    EXPECT_THAT(TakeReports(), ElementsAre("Level Data is null from the Remote Config for the level id 'l_zz'"));
}

TEST_F(RemoteConfig, ProductsWithoutATypeBelongToNone) {
    // The level is there to make the document usable. A null record and one without a type must
    // both be passed over, and not be counted as SHOP.
    Config().SaveRemoteConfigData(R"({"version01": {"levelData": {"l_aa": {}}, "productData":
        {"z": {"ProductType": "SHOP"}, "null": null, "bare": {}, "a": {"ProductType": "SHOP"}}}})");
    // "z" before "a": the products keep the order of the document and aren't sorted.
    EXPECT_THAT(Keys(Config().GetAllProductsByType(config::ProductType::SHOP)), ElementsAre("z", "a"));
}

TEST_F(RemoteConfig, APlacementWithoutAnIdSaysWhatItLacks) {
    // Each placement lacks something at another depth: the record itself, the ad network, or the
    // id for this platform.
    Config().SaveAdsConfigData(R"({"ad_config": {"null": null, "other": {"meta": {"android_placement_id": "x"}},
                                                 "apple": {"admob": {"ios_placement_id": "x"}}}})");
    // A null placement is reported like an absent one. "other" has just a network that isn't asked
    // for, and "apple" has the right network but an id for iOS alone.
    for (const auto& [name, report] : std::map<std::string, std::string>{
             {"", "Placement name or the AdNetwork is Empty while getting Placement ID"},
             {"absent", "Ad Placements not found for the Placement name: absent"},
             {"null", "Ad Placements not found for the Placement name: null"},
             {"other", "No AdNetwork found for placement: other"},
             {"apple", "Placement ID not found for the Placement name: apple in Android"}}) {
        // The answer is an empty id in each case, so the report alone tells the causes apart.
        EXPECT_EQ(Config().GetAdPlacementId(name), "");
        EXPECT_THAT(TakeReports(), ElementsAre(report));
    }
}

}  // namespace
}  // namespace game
