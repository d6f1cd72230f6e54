/*
 * Enters small level scenes and checks what LevelConfigInit makes of the remote record and the
 * stored stars, and which events a level sends. The settings land in the LevelConfigManager
 * singleton, which outlives the scenes, so several tests enter one level after another to catch
 * values left over from the last. A record has to be configured before the level is entered.
 */
#include "game/levels/level_config.h"

#include <gmock/gmock.h>

#include <array>
#include <limits>

#include "game/ads/ad_mob_manager.h"
#include "game/config/remote_config_manager.h"
#include "game/levels/analytics_button_event.h"
#include "game/levels/bounce_count.h"
#include "support/rig.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

LevelConfigManager& Level() {
    return LevelConfigManager::Instance();
}

class LevelConfig : public testing::Test, public support::Rig {
protected:
    LevelConfig() {
        const auto level = [](engine::Object& root) {
            engine::Object& init = root.AddChild("Init");
            init.Add<LevelConfigInit>();
            init.Add<AnalyticsButtonEvent>();
        };
        // The menu has no Init object, so entering it closes a level without opening another. The
        // last name has capitals and a space for the test of normalised names.
        Start({{"Menu", [](engine::Object&) {}}, {"l_aa", level}, {"l_ab", level}, {"L AC", level}});
    }

    void Enter(std::string_view scene) {
        App().scenes.Load(scene);
        Frames();
    }

    // The text goes inside the braces of levelData, so it must be a list of members such as
    // "l_aa": {} and may hold several levels.
    static void Configure(const std::string& levelData) {
        RemoteConfigManager::Instance().SaveRemoteConfigData(R"({"version01": {"levelData": {)" + levelData + "}}}");
    }
};

TEST_F(LevelConfig, ALevelAnnouncesItsBudgetItsOpeningAndItsClosingWithoutAds) {
    std::vector<int> budgets;
    const engine::Subscription listening =
        BounceCountSO::Instance().OnBounceCountChanged.Subscribe([&](int budget) { budgets.push_back(budget); });
    // Entering the level it is already in counts as a close and a new open, and the budget of 3 is
    // announced again although it hasn't changed.
    Enter("l_ab");
    Enter("l_ab");
    Enter("Menu");
    EXPECT_THAT(budgets, ElementsAre(3, 3));
    EXPECT_THAT(backend.events, ElementsAre("level_open_l_ab", "level_closed scene_name=l_ab", "level_open_l_ab",
                                            "level_closed scene_name=l_ab"));
    EXPECT_EQ(Level().LevelNum, 2);
    EXPECT_THAT(ads.requestedUnits, IsEmpty());
}

TEST_F(LevelConfig, ALevelPreloadsTheClaimAd) {
    AdMobManager& manager = AdMobManager::Instance();
    // Without this call a level requests no ads at all, as the test above shows.
    manager.Initialize();
    Enter("l_aa");
    Frames(5);
    EXPECT_TRUE(manager.IsAdLoaded(manager.CLAIMBUTTON_ADUNIT));
}

TEST_F(LevelConfig, WhatTheRecordLacksComesFromTheDefaults) {
    using Settings = std::array<int, 5>;
    // The five numbers stand in the order in which actual is filled below. A bounce count of 0 is
    // a real setting and is kept, while a field that is missing or null takes its default, as does
    // a null record or one for another level. The map sorts by its text, so the cases don't run in
    // the order written.
    for (const auto& [levelData, expected] : std::map<std::string, Settings>{
             {R"("l_aa": {"LevelSkipCoins": 1, "BounceCount": 0, "LevelDurationInSeconds": 3, "PerStarCoinValue": 4,
                          "RepeatLevelClearCoins": 5})",
              {1, 0, 3, 4, 5}},
             {R"("l_aa": {"BounceCount": 4})", {100, 4, 15, 9, 6}},
             {R"("l_aa": {"LevelSkipCoins": null, "BounceCount": null, "LevelDurationInSeconds": null,
                          "PerStarCoinValue": null, "RepeatLevelClearCoins": null})",
              {100, 2, 15, 9, 6}},
             {R"("l_aa": null)", {100, 2, 15, 9, 6}},
             {R"("l_ab": {"BounceCount": 4})", {100, 2, 15, 9, 6}}}) {
        Configure(levelData);
        Enter("l_aa");
        const Settings actual{Level().LevelSkipCoinsAmount, Level().BounceCount, Level().LevelDurationInSeconds,
                              Level().PerStarCoinValue, Level().RepeatLevelClearCoins};
        EXPECT_EQ(actual, expected) << levelData;
    }
}

TEST_F(LevelConfig, ALevelWithoutAHintDoesNotInheritTheLastOne) {
    for (const std::string record : {"{}", "null", R"({"Hint": null})", R"({"Hint": {}})"}) {
        SCOPED_TRACE(record);
        // The first level leaves a price and an address in the manager; each form of a missing
        // hint in the second has to clear both.
        Configure(R"("l_aa": {"Hint": {"Coins": 50, "Url": "https://example.com/1"}}, "l_ab": )" + record);
        Enter("l_aa");
        EXPECT_EQ(Level().HintPurchaseCoins, 50);
        EXPECT_EQ(Level().HintUrl, "https://example.com/1");
        Enter("l_ab");
        EXPECT_EQ(Level().HintPurchaseCoins, 0);
        EXPECT_EQ(Level().HintUrl, "");
    }
}

TEST_F(LevelConfig, StoredStarsOnlyRise) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    struct Case {
        int stored, loaded;
        bool completed;
        int won, storedAfter;
    };
    // What is loaded stays within 0 to 3, so -2 gives 0 and 1000 gives 3. A skipped level, -2,
    // counts as completed, but the lowest int does not. Saving keeps the higher number: 2 won over
    // 3 stored leaves 3, while LevelCurrentStars still shows the 2 just won.
    for (const Case& play : std::vector<Case>{{0, 0, false, 0, 0},
                                              {0, 0, false, 1, 1},
                                              {1, 1, true, 2, 2},
                                              {3, 3, true, 2, 3},
                                              {-2, 0, true, 2, 2},
                                              {kLowest, 0, false, 1, 1},
                                              {1000, 3, true, 1, 1000}}) {
        SCOPED_TRACE(play.stored);
        preferences.SetInt("Levell_ab", play.stored);
        Enter("l_ab");
        EXPECT_EQ(Level().LevelCurrentStars, play.loaded);
        EXPECT_EQ(SkipLevelStarsConfiguration::IsCompletedThisLevelBefore(2), play.completed);
        Level().SaveCurrentStars(play.won);
        EXPECT_EQ(Level().LevelCurrentStars, play.won);
        EXPECT_EQ(preferences.GetInt("Levell_ab", 0), play.storedAfter);
    }
}

TEST_F(LevelConfig, SkippingMarksThatLevelAlone) {
    Enter("l_ab");
    Level().SkipThisLevel();
    EXPECT_EQ(Level().LevelCurrentStars, -2);
    EXPECT_EQ(preferences.GetInt("Levell_ab", 0), -2);
    // A single stored value means that the skip wrote nothing for other levels.
    EXPECT_THAT(preferences.values, SizeIs(1));
}

TEST_F(LevelConfig, ButtonEventsCarryTheNormalisedSceneName) {
    // The name becomes l_ac in the events, and the level number 3 is found although the scene is
    // spelt differently.
    Enter("L AC");
    const auto& events = Require("Init").Require<AnalyticsButtonEvent>();
    events.SetButtonEvent("pause");
    events.SetButtonEventForLevel("retry");
    EXPECT_THAT(backend.events,
                ElementsAre("level_open_l_ac", "b_pause scene_name=l_ac", "b_retry level_id=l_ac level_number=3"));
}

}  // namespace
}  // namespace game
