/*
 * Plays the whole game through its screens and checks which achievements, scores and panels the
 * player ends up with, including after playing signed out or offline and after restarts.
 * UseEasyLevels makes every level winnable with one shot, and Win and PlayUpTo use that to get
 * through them. SignedOut starts a player without consent on a prepared document, and signing in
 * later must then send what was earned. The last test compares the service's configuration with
 * the ids in the built-in document.
 */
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
using testing::UnorderedElementsAre;

/// A shot straight down bounces once, off the block, and goes up into the lantern.
void UseEasyLevels(Player& player) {
    // 270 degrees points straight down, the angle that Win shoots at. Every level gets a tutorial
    // too, so each first win also completes one, which the tutorial achievement needs.
    player.everyLevelFile = R"({
        "idea": "One bounce.", "ghost": [0, -1], "goal": [0, 0.5],
        "obstacles": [{"kind": "block", "at": [0, -2.5], "radius": 0.6}],
        "tutorial": {"sentence": "Shoot down.", "degrees": 270}})";
}

void Win(Player& player) {
    // The button can be there before it can be tapped, so both are awaited. Otherwise the next tap
    // could be lost.
    player.Shoot(270).Await("Winner/Next").WaitUntil([&] { return player.CanTap("Winner/Next"); });
}

/// From the main menu into a level, winning every one before it.
void PlayUpTo(Player& player, int level) {
    player.EnterLevel(1);
    // The requested level is entered but not won: for 8 the loop wins levels 1 to 7, and the
    // caller wins the last.
    for (int next = 2; next <= level; ++next) {
        Win(player);
        player.Tap("Winner/Next");
        player.AwaitScene(Constants::LevelIds::Of(next));
    }
}

TEST(PlayingForAchievements, EightLevelsBringOneOfEachKindAndFillTheThreeBoards) {
    Json progress = support::BuiltInProgress();
    // Eight attempts bring the 18 lives to 26, and the sixth reaches 24. That places the lives
    // achievement after the fifth level and before the stars, which reach 21 with the seventh win.
    progress["V1"]["game_stats"]["total_energy_consumed"] = 18;
    Player player{Save{}.Set(support::kProgressKey, progress.dump()), UseEasyLevels};
    EXPECT_THAT(player.games.unlocked, Contains("ml_wardrobe_000all"));
    // The wardrobe achievement is already sent at launch. It is removed here so that the list
    // below can be compared exactly.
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
    // Only what was stored survives this, so the achievement earned offline has to come from the
    // saved document.
    player.Kill();

    player.network.Connect();
    // Without consent the launch can't sign in silently, so nothing may be sent before the dialog
    // is accepted.
    player.games.agreed = false;
    player.Launch().Tap("Achievements");
    player.Await("SignIn");
    EXPECT_THAT(player.games.unlocked, Not(Contains("ml_level_000000005")));
    player.Tap("SignIn/Accept").Wait(0.5);
    EXPECT_THAT(player.games.unlocked, Contains("ml_level_000000005").Times(1));
    EXPECT_THAT(player.games.screens, ElementsAre("achievements"));
}

/// A player who never agreed to the games service, with a progress document that the set-up may change first.
Player SignedOut(const std::function<void(Json&)>& change = {}, const Player::Setup& setup = {}) {
    Json progress = support::BuiltInProgress();
    if (change) change(progress["V1"]);
    // The set-up is captured by copy, since the lambda must not refer to a parameter that may be
    // bound to a temporary. Consent is withdrawn first, so a set-up could still give it back.
    return Player{Save{}.Set(support::kProgressKey, progress.dump()), [setup](Player& player) {
                      player.games.agreed = false;
                      if (setup) setup(player);
                  }};
}

void StoreTotals(Json& progress) {
    // Three levels with 3 stars make the total of 9 that the tests below start from.
    for (const char* level : {"2", "3", "4"}) progress["level_data"][level]["star_count"] = 3;
    progress["game_stats"]["total_energy_consumed"] = 30;
    progress["game_stats"]["total_hit_bounce_count"] = 40;
}

TEST(SigningInLater, TheScreenAndTheBoardsShowEverythingEarnedSignedOutAlsoAfterARestart) {
    Player player = SignedOut(
        [](Json& progress) {
            StoreTotals(progress);
            // Seven tutorials are done beforehand, so winning level 1 completes the eighth, which
            // brings the tutorial achievement.
            for (int level = 2; level <= 8; ++level) {
                progress["level_data"][std::to_string(level)]["is_tutorial_completed"] = true;
            }
        },
        UseEasyLevels);
    // Each run earns something signed out, and the game starts again from what it stored before the player signs in.
    const std::pair<int, std::map<std::string, std::int64_t>> runs[] = {
        {1, {{"ml_board_000stars1", 12}, {"ml_board_00energy1", 31}, {"ml_board_0bounces1", 41}}},
        {5, {{"ml_board_000stars1", 15}, {"ml_board_00energy1", 32}, {"ml_board_0bounces1", 42}}},
    };
    for (const auto& [level, boards] : runs) {
        SCOPED_TRACE(level);
        player.EnterLevel(level);
        Win(player);
        player.Kill();
        player.Launch().Tap("Achievements");
        player.Await("SignIn").Tap("SignIn/Accept").Wait(0.5);
        // Both runs expect the same three: 15 stars stay below 20, and two completed levels are
        // fewer than five.
        EXPECT_THAT(player.games.unlockedOnScreen,
                    UnorderedElementsAre("ml_wardrobe_000all", "ml_tutorial_000001", "ml_lives_000000024"));
        player.Tap("Leaderboard");
        player.Await("LeaderboardPanel").Tap("Stars earned").Tap("Lives spent");
        EXPECT_EQ(player.games.scores, boards);
        // The player signs out in the system's settings.
        player.games.agreed = player.games.signedIn = false;
        player.Restart();
    }
    EXPECT_THAT(player.backend.reports, IsEmpty());
}

// Entering the level already spends a life, so the board gets 31 and not the stored 30. The dialog
// must also leave no pause panel behind.
TEST(SigningInLater, AtALevelsStartSendsTheTotalsAndAllThatWaited) {
    Player player = SignedOut(StoreTotals);
    player.EnterLevel(4);
    player.Await("SignIn").Tap("SignIn/Accept").Wait(0.5);
    EXPECT_THAT(player.games.unlocked, ElementsAre("ml_lives_000000024", "ml_wardrobe_000all"));
    EXPECT_THAT(player.games.scores, ElementsAre(Pair("ml_board_000stars1", 9), Pair("ml_board_00energy1", 31),
                                                 Pair("ml_board_0bounces1", 40)));
    EXPECT_FALSE(player.Sees("PausePanel"));
}

TEST(SigningInLater, AchievementsOpenedWhileTheyAreStillBeingSentWaitForThem) {
    Player player = SignedOut([](Json& progress) {
        // Marks every entry of every kind as achieved but not confirmed, which makes 25 of them
        // wait for the sign-in.
        for (auto& [type, list] : progress["report_achievements"].items()) {
            for (auto& [key, entry] : list.items()) entry["google"]["is_achieved"] = true;
        }
    });
    player.Tap("Leaderboard");
    player.Await("SignIn").Tap("SignIn/Accept");
    // Sending takes a frame for each achievement, so this tap comes while most are still waiting.
    // The screen must open once, and only when it can show all 25.
    player.Tap("Achievements").Wait(1);
    EXPECT_THAT(player.games.unlockedOnScreen, testing::SizeIs(25));
    EXPECT_THAT(player.games.screens, ElementsAre("achievements"));
    EXPECT_TRUE(player.Sees("LeaderboardPanel"));
}

TEST(GamesServiceConfiguration, HasExactlyTheIdsOfTheProgressDocument) {
    const Json service = Json::parse(std::ifstream(support::AssetsFolder() / "services/games_service.json"));
    // Flattening turns the document into pairs of path and value, so an id is found by the end of
    // its path, however deep it lies.
    const Json progress = support::BuiltInProgress().flatten();
    for (const auto& [list, member, count] :
         {std::tuple{"achievements", "/achievement_id", 25}, {"leaderboards", "/leaderboard_id", 3}}) {
        // The set drops duplicates, so an id configured twice makes the size fall short of the
        // count. The stored ids stay in a vector, where a repeated one breaks the comparison.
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
