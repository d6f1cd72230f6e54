#include <fstream>
#include <set>

#include "game/core/constants.h"
#include "progress_fixture.h"
#include "support/player.h"

namespace game {
namespace {

using support::Json;
using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

/// A shot straight down bounces once, off the block, and goes up into the lantern.
void UseEasyLevels(Player& player) {
    player.everyLevelFile = R"({
        "idea": "One bounce.", "ghost": [0, -1], "goal": [0, 0.5],
        "obstacles": [{"kind": "block", "at": [0, -2.5], "radius": 0.6}],
        "tutorial": {"sentence": "Shoot down.", "degrees": 270}})";
}

void Win(Player& player) {
    player.Shoot(270).Await("Winner/Next").WaitUntil([&] { return player.CanTap("Winner/Next"); });
}

/// From the main menu into a level, winning every one before it.
void PlayUpTo(Player& player, int level) {
    player.EnterLevel(1);
    for (int next = 2; next <= level; ++next) {
        Win(player);
        player.Tap("Winner/Next");
        player.AwaitScene(Constants::LevelIds::Of(next));
    }
}

TEST(PlayingForAchievements, EightLevelsBringOneOfEachKindAndFillTheThreeBoards) {
    Json progress = support::BuiltInProgress();
    progress["V1"]["game_stats"]["total_energy_consumed"] = 18;
    Player player{Save{}.Set(support::kProgressKey, progress.dump()), UseEasyLevels};
    EXPECT_THAT(player.games.unlocked, Contains("ml_wardrobe_000all"));
    player.games.unlocked.clear();

    PlayUpTo(player, 8);
    Win(player);
    EXPECT_THAT(player.games.unlocked,
                ElementsAre("ml_level_000000005", "ml_lives_000000024", "ml_stars_000000020", "ml_tutorial_000001"));
    EXPECT_THAT(player.games.scores, ElementsAre(Pair("ml_board_000stars1", 24), Pair("ml_board_00energy1", 26),
                                                 Pair("ml_board_0bounces1", 8)));
    EXPECT_THAT(player.backend.reports, IsEmpty());
}

TEST(PlayingForAchievements, OneEarnedOfflineIsReportedAfterALaterSignIn) {
    Player player{Save{}, UseEasyLevels};
    PlayUpTo(player, 5);
    player.network.Disconnect();
    Win(player);
    player.Kill();

    player.network.Connect();
    player.games.agreed = false;
    player.Launch().Tap("Achievements");
    player.Await("SignIn");
    EXPECT_THAT(player.games.unlocked, Not(Contains("ml_level_000000005")));
    player.Tap("SignIn/Accept").Wait(0.5);
    EXPECT_THAT(player.games.unlocked, Contains("ml_level_000000005").Times(1));
    EXPECT_THAT(player.games.screens, ElementsAre("achievements"));
}

TEST(GamesServiceConfiguration, HasExactlyTheIdsOfTheProgressDocument) {
    const Json service = Json::parse(std::ifstream(support::AssetsFolder() / "services/games_service.json"));
    const Json progress = support::BuiltInProgress().flatten();
    for (const auto& [list, member, count] :
         {std::tuple{"achievements", "/achievement_id", 25}, {"leaderboards", "/leaderboard_id", 3}}) {
        std::set<std::string> configured;
        for (const Json& entry : service.at(list)) configured.insert(entry.at("id").get<std::string>());
        std::vector<std::string> stored;
        for (const auto& item : progress.items()) {
            if (item.key().ends_with(member) && item.value().is_string()) stored.push_back(item.value());
        }
        EXPECT_EQ(std::ssize(configured), count);
        EXPECT_THAT(stored, testing::UnorderedElementsAreArray(configured));
    }
}

}  // namespace
}  // namespace game
