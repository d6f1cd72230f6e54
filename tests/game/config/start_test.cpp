#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/config/remote_config_manager.h"
#include "game/levels/level_map_manager.h"
#include "support/player.h"

namespace game {
namespace {

using support::Player;
using testing::IsEmpty;

TEST(ConfiguredStart, TheBuiltInValuesFillEveryStoreWithoutAReport) {
    const Player player;
    EXPECT_THAT(player.backend.reports, IsEmpty());
    EXPECT_EQ(player.backend.values.size(), 5);
    for (const char* key : {"gameDataInfo", "bounceIntroData", "adsConfigData", "levelData", "playgamesAuth"}) {
        EXPECT_THAT(player.backend.values,
                    testing::Contains(testing::Pair(testing::_, player.preferences.GetString(key, ""))));
    }
}

TEST(ConfiguredStart, TheExampleFileChangesTheGameWithoutAReport) {
    const Player player({}, [](Player& setUp) {
        const auto example = nlohmann::ordered_json::parse(std::ifstream(MIRE_EXAMPLES_DIR "/remote-config.json"));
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

}  // namespace
}  // namespace game
