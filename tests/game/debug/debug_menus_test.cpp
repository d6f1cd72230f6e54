/*
 * Taps through the debug menus of the main menu and the levels and checks lives, coins, scenes,
 * events and endings. DebugBuild turns the tools on over the level setup of ReleaseBuild, and
 * Unfold opens the menu before its buttons can be tapped. A scene change folds the menu again, so
 * tests that move between scenes unfold it anew. The last test checks that a release build shows
 * none of this.
 */
#include <gmock/gmock.h>

#include <climits>

#include "game/debug/screen_logger.h"
#include "game/economy/energy_manager.h"
#include "game/levels/bounce_count.h"
#include "support/player.h"

namespace game {
namespace {

using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

// Leaves the debug flag at its default and gives the levels one layout without obstacles, so the
// tests do not depend on the real level designs.
void ReleaseBuild(Player& player) {
    player.everyLevelFile = R"({"idea": "Empty.", "ghost": [0, -4], "goal": [0, 4], "obstacles": []})";
}

void DebugBuild(Player& player) {
    ReleaseBuild(player);
    player.device.info.isDebugBuild = true;
}

// The button is a toggle, so calling this on an open menu would close it. The wait lets the menu
// finish opening before the next tap.
Player& Unfold(Player& player) {
    player.Tap("Debug").Wait(0.3);
    return player;
}

TEST(MainMenuDebug, ChangesLivesAndCoinsAsPlayWould) {
    Player player{Save{}.Lives(1), DebugBuild};
    EXPECT_FALSE(player.Sees("DebugMenu"));
    // Lives go 1 + 5 - 1 = 5 and coins 0 + 500 - 100 = 400.
    Unfold(player).Tap("Gain 5 lives").Tap("Lose life").Tap("Gain 500 coins").Tap("Lose 100 coins");
    EXPECT_EQ(player.Lives(), 5);
    EXPECT_EQ(player.Coins(), 400);

    player.Tap("Unlimited lives").Tap("Lose life");
    EXPECT_EQ(player.Lives(), 5);
    EXPECT_FALSE(player.Tap("Debug").Sees("DebugMenu"));
}

TEST(MainMenuDebug, ErasingStartsOverFromTheSplash) {
    Player player{Save{}.Lives(1).Cleared(3), DebugBuild};
    Unfold(player).Tap("Erase save").Frames();
    EXPECT_EQ(player.Scene(), "Splash");
    player.AwaitScene("_MainMenu");
    EXPECT_EQ(player.Stars(1), 0);
    // A fresh save starts with 24 lives, so the single life of the old save is gone.
    EXPECT_EQ(EnergyManager::Instance().CurrentEnergies(), 24);
    // The restart shows that the erasure was stored and did not just clear the running game.
    EXPECT_FALSE(player.Restart().preferences.HasKey("LegalInformationAccepted"));
}

TEST(MainMenuDebug, TheChecksReachTheBackEnd) {
    Player player{Save{}, DebugBuild};
    // The crash check ends in an uncaught exception on purpose, and the test reads it back from
    // the back end.
    player.allowUncaught = true;
    // Drops the events sent during start-up, so that the exact list below holds the two checks
    // alone.
    player.backend.events.clear();
    Unfold(player).Tap("Crash check").Tap("Analytics check");
    EXPECT_THAT(player.backend.uncaught, ElementsAre("Crash Check Test Exception"));
    EXPECT_THAT(player.backend.events,
                ElementsAre("Firebase_Button_Check",
                            StartsWith("Button_Error_Event_Check message=A small error not occured, Be careful\n(")));
}

TEST(MainMenuDebug, TheScreenLogShowsTheFunctionTestAndGoesWithItsScene) {
    Player player{Save{}, DebugBuild};
    Unfold(player).Tap("Screen log").Tap("Function test");
    EXPECT_THAT(ScreenLogger::Instance()->Lines(),
                Contains(ScreenLogger::LogMessage{"Current Energies Invoked : False", engine::LogType::Log}));
    EXPECT_FALSE(player.Tap("Screen log").Sees("ScreenLog"));

    // The log was just switched off, so this tap shows it again and the reload has to remove it.
    // The line after proves that one tap brings it back in the new scene.
    EXPECT_FALSE(player.Tap("Screen log").Tap("Reload scene").Frames().Sees("ScreenLog"));
    EXPECT_TRUE(Unfold(player).Tap("Screen log").Sees("ScreenLog/Area"));
}

TEST(LevelDebug, JumpsBetweenLevelsAndScenesForFree) {
    Player player{Save{}.Lives(5), DebugBuild};
    player.EnterLevel(2);
    // Each step starts where the one before ended, so the order matters: from l_ab to l_ac, back,
    // forward, the same level again, and back.
    for (const auto& [button, scene] : {std::pair{"Next level", "l_ac"},
                                        {"Previous level", "l_ab"},
                                        {"Next scene", "l_ac"},
                                        {"Retry level", "l_ac"},
                                        {"Previous scene", "l_ab"}}) {
        Unfold(player).Tap(button).Wait(1);
        EXPECT_EQ(player.Scene(), scene) << button;
        EXPECT_FALSE(player.Sees("DebugMenu")) << button;
    }
    // Entering the level cost one of the five lives; the five jumps cost none.
    EXPECT_EQ(player.Lives(), 4);
}

TEST(LevelDebug, PastTheLastLevelComesTheFirstButNoFurtherScene) {
    Player player{Save{}, DebugBuild};
    player.App().scenes.Load("l_dv");
    Unfold(player.AwaitScene("l_dv")).Tap("Next scene").Frames();
    EXPECT_EQ(player.Scene(), "l_dv");
    // The menu is still open because the tap on "Next scene" led nowhere, so it must not be
    // unfolded again here.
    EXPECT_EQ(player.Tap("Next level").Wait(1).Scene(), "l_aa");
}

TEST(LevelDebug, AddsTwoBouncesToAnyBudgetButZero) {
    Player player{Save{}, DebugBuild};
    Unfold(player.EnterLevel(2));
    // A budget of 3 becomes 5. Zero stays zero, and the largest int stays as it is, since adding 2
    // would overflow.
    for (const auto& [before, after] : {std::pair{3, 5}, {0, 0}, {INT_MAX, INT_MAX}}) {
        BounceCountSO::Instance().SetBounceCount(before);
        player.Tap("Add 2 bounces");
        EXPECT_EQ(BounceCountSO::Instance().BounceCount(), after);
    }
}

TEST(LevelDebug, ForcesEitherEnding) {
    Player player{Save{}, DebugBuild};
    // The retry loads the level afresh with its menu folded, hence the second unfolding before the
    // win.
    Unfold(player.EnterLevel(2)).Tap("DebugMenu/Game over").Wait(1).Tap("GameOver/Retry").Wait(1);
    Unfold(player).Tap("DebugMenu/Win").Wait(3);
    EXPECT_TRUE(player.CanTap("Winner/Next"));
    EXPECT_EQ(player.Stars(2), 3);
}

TEST(ReleaseBuild, HasNoDebugTools) {
    Player player{Save{}, ReleaseBuild};
    EXPECT_FALSE(player.Sees("DebugTools"));
    // Seeing the ghost proves that the level has loaded, so the missing tools below are not just
    // an empty scene.
    EXPECT_TRUE(player.EnterLevel(2).Sees("Ghost"));
    EXPECT_FALSE(player.Sees("DebugTools"));
}

}  // namespace
}  // namespace game
