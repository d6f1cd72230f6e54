/*
 * Starts the game through the support player with built-in, example or nearly empty remote
 * documents, then checks what the preferences, the configuration and the screens hold. A setup
 * callback edits the fake back end's values before the start, and a save supplies what an earlier
 * run had stored. The back end's reports are checked beside the results, because a document the
 * game cannot use shows up there while play goes on with the stored one.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/config/remote_config_manager.h"
#include "game/levels/level_map_manager.h"
#include "scenes/build_list.h"
#include "support/player.h"

namespace game {
namespace {

using support::Player;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

TEST(ConfiguredStart, TheBuiltInValuesFillEveryStoreWithoutAReport) {
    const Player player;
    EXPECT_THAT(player.backend.reports, IsEmpty());
    EXPECT_EQ(player.backend.values.size(), 5);
    // These are preference keys, while the back end uses names such as game_data_key, so the
    // stored texts are matched by value against the fetched ones and not by key.
    for (const char* key : {"gameDataInfo", "bounceIntroData", "adsConfigData", "levelData", "playgamesAuth"}) {
        EXPECT_THAT(player.backend.values,
                    testing::Contains(testing::Pair(testing::_, player.preferences.GetString(key, ""))));
    }
}

TEST(ConfiguredStart, TheExampleFileChangesTheGameWithoutAReport) {
    const Player player({}, [](Player& setUp) {
        // The ordered JSON type keeps members in the order of the file, where the default type
        // would sort them by name.
        const auto example = nlohmann::ordered_json::parse(std::ifstream(MIRE_EXAMPLES_DIR "/remote-config.json"));
        // Without the clearing, a document missing from the example would still be served from the
        // built-in set and the test would hide the gap.
        setUp.backend.values.clear();
        for (const auto& [key, document] : example.items()) setUp.backend.values[key] = document.dump();
    });
    EXPECT_THAT(player.backend.reports, IsEmpty());
    EXPECT_EQ(LevelMapManager::Instance().GetTotalLevelCount(), 6);

    RemoteConfigManager& config = RemoteConfigManager::Instance();
    EXPECT_EQ(config.GetEnergyData().MaxEnergies, 10);
    EXPECT_EQ(config.GetLevelData("l_aa").value().BounceCount, 3);
    EXPECT_EQ(config.GetLevelData("l_ab").value().Hint.value().Coins, 20);
}

TEST(ConfiguredStart, AFetchedDocumentWithNoLevelOrNoPlacementLeavesTheGameAsItWas) {
    struct Fetched {
        const char* gameData;
        const char* ads;
    };
    // The pairs go from a missing member to null, to an empty object, to an object whose inner
    // tables are empty, so a check for mere presence would not be enough to pass.
    for (const Fetched& fetched : {Fetched{"{}", "{}"}, Fetched{R"({"version01": null})", R"({"ad_config": {}})"},
                                   Fetched{R"({"version01": {}})", R"({"ad_config": null})"},
                                   Fetched{R"({"version01": {"levelData": {}, "productData": {}}})", "{}"}}) {
        SCOPED_TRACE(fetched.gameData);
        // An earlier fetch stored the built-in documents, but for one price.
        std::map<std::string, std::string> earlier = scenes::BuiltInRemoteValues();
        // The altered price tells the stored document from the built-in one: 250 on the screen
        // means the earlier fetch survived and the game did not fall back to its built-in values.
        auto gameData = nlohmann::ordered_json::parse(earlier.at("game_data_key"));
        gameData["version01"]["productData"]["Product4"]["Unlock"]["Count"] = 250;
        support::Save save = support::Save{}.Lives(20);
        save.Set("gameDataInfo", gameData.dump()).Set("adsConfigData", earlier.at("ads_config_data"));
        Player player(save, [&](Player& starting) {
            starting.backend.values["game_data_key"] = fetched.gameData;
            starting.backend.values["ads_config_data"] = fetched.ads;
        });
        // The restart sits in the loop's increment, so it also runs after the second pass. That
        // makes three starts with two reports each, the six counted below. The second pass shows
        // that the first start did not overwrite the stored documents with the hollow ones.
        for (int run = 0; run < 2; ++run, player.Restart()) {
            player.Tap("Wallet/Lives").Frames(3);
            EXPECT_EQ(player.TextOf("Lives For Coins/Price"), "250");
            player.Tap("Shop/Lives For Ad");
            player.Await("Ad").Tap("Ad/Finish").Wait(0.3);
            player.Tap("Shop/Back");
            player.EnterLevel(2);
            EXPECT_EQ(player.TextOf("Hud/Bounces"), "3");
            player.App().scenes.Load("_MainMenu");
            player.Frames(2);
        }
        // Each of the three starts reports both.
        EXPECT_THAT(player.backend.reports, SizeIs(6));
        EXPECT_THAT(player.backend.reports, Contains(HasSubstr("no level record")).Times(3));
        EXPECT_THAT(player.backend.reports, Contains(HasSubstr("no ad placement")).Times(3));
    }
}

}  // namespace
}  // namespace game
