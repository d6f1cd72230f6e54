/*
 * Checks how level numbers and scene ids are matched when the remote configuration, the build's
 * scene list and the built-in ids disagree. Apply stores a document and then has the catalogue
 * read it again, so a test can pair any remote list with the scene list it handed over. The
 * catalogue and the configuration are process-wide instances, so what Initialize and Apply leave
 * in them carries over within one process.
 */
#include <gmock/gmock.h>

#include "game/config/remote_config_manager.h"
#include "game/core/constants.h"
#include "game/levels/level_map_manager.h"
#include "support/player.h"
#include "support/reporting_rig.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

LevelMapManager& Catalogue() {
    return LevelMapManager::Instance();
}

void Apply(const std::string& levelData) {
    RemoteConfigManager::Instance().SaveRemoteConfigData(R"({"version01": {"levelData": )" + levelData + "}}");
    Catalogue().InitializeLevelData();
}

class LevelMap : public testing::Test, public support::ReportingRig {};

TEST_F(LevelMap, TheBuiltInIdsHoldUntilTheSceneListIsHandedOver) {
    Apply(R"({"l_ab": {}})");
    EXPECT_THAT(TakeReports(), ElementsAre("Level Data Dictionary or Level SO is null, Total Levels are 100"));
    // The built-in ids count through 26 letters at a time: 27 is 26 + 1, hence l_ba, and l_dv is 3
    // * 26 + 22 = 100.
    EXPECT_EQ(Catalogue().GetLevelId(27), "l_ba");
    EXPECT_EQ(Catalogue().GetLevelNumber("l_dv"), 100);
    EXPECT_FALSE(Catalogue().IsSceneAvailable("l_aa"));
}

TEST_F(LevelMap, RemoteLevelsThatTheBuildHasAreNumberedDenselyInDocumentOrder) {
    Catalogue().Initialize(LevelsContainerSO({"l_aa", "l_ab", "l_ac"}));
    // Only l_ab and l_aa get numbers: l_zz is not in the scene list and L_AC differs in case from
    // l_ac. A null value still counts as a level.
    Apply(R"({"l_ab": {}, "l_zz": {}, "L_AC": {}, "l_aa": null})");
    EXPECT_EQ(Catalogue().GetTotalLevelCount(), 2);
    EXPECT_EQ(Catalogue().GetLevelId(1), "l_ab");
    EXPECT_EQ(Catalogue().GetLevelNumber("l_aa"), 2);
    EXPECT_THAT(TakeReports(), IsEmpty());

    // A failed lookup reports itself and answers with the first level, l_aa or 1.
    EXPECT_EQ(Catalogue().GetLevelId(3), "l_aa");
    EXPECT_EQ(Catalogue().GetLevelNumber("l_ac"), 1);
    EXPECT_THAT(TakeReports(), ElementsAre("Cannot find the Level Id for the Level Number 3",
                                           "Cannot find the Level Number for the Level Id l_ac"));
}

TEST(LevelMapInPlay, AnEmptyListThatAnOlderBuildStoredChangesNothing) {
    // The configuration refuses such a list today, but an older build may have stored it, and a failed fetch leaves it.
    support::Player player(
        support::Save{}.Set(Constants::PrefsKey::GAME_DATA_KEY, R"({"version01": {"levelData": {}}})"),
        [](support::Player& starting) { starting.backend.fetchResult = {.status = platform::FetchStatus::Failure}; });
    EXPECT_THAT(player.backend.reports, Contains("Level Data Dictionary or Level SO is null, Total Levels are 100"));
    player.Tap("Play");
    player.AwaitScene("LevelSelection");
    EXPECT_TRUE(player.Sees("Levels/100"));
    player.Tap("Levels/1");
    player.AwaitScene("l_aa");
}

TEST_F(LevelMap, AListOfUnknownLevelsEmptiesTheCatalogue) {
    Catalogue().Initialize(LevelsContainerSO({"l_ab"}));
    Apply(R"({"l_ab": {}})");
    EXPECT_EQ(Catalogue().GetLevelId(1), "l_ab");

    Apply(R"({"l_zz": {}})");
    // No listed level survives, so the count becomes 50 and number 1 gives l_aa instead of the
    // earlier l_ab.
    EXPECT_EQ(Catalogue().GetTotalLevelCount(), 50);
    EXPECT_EQ(Catalogue().GetLevelId(1), "l_aa");
}

}  // namespace
}  // namespace game
