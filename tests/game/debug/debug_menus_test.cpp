#include <gmock/gmock.h>

#include "game/debug/screen_logger.h"
#include "game/economy/energy_manager.h"
#include "support/player.h"

namespace game {
namespace {

using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

void DebugBuild(Player& player) {
    player.device.info.isDebugBuild = true;
}

Player& Unfold(Player& player) {
    player.Tap("Debug").Wait(0.3);
    return player;
}

TEST(MainMenuDebug, ChangesLivesAndCoinsAsPlayWould) {
    Player player{Save{}.Lives(1), DebugBuild};
    EXPECT_FALSE(player.Sees("DebugMenu"));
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
    EXPECT_EQ(EnergyManager::Instance().CurrentEnergies(), 24);
    EXPECT_FALSE(player.Restart().preferences.HasKey("LegalInformationAccepted"));
}

TEST(MainMenuDebug, TheChecksReachTheBackEnd) {
    Player player{Save{}, DebugBuild};
    player.allowUncaught = true;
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

    EXPECT_FALSE(player.Tap("Screen log").Tap("Reload scene").Frames().Sees("ScreenLog"));
    EXPECT_TRUE(Unfold(player).Tap("Screen log").Sees("ScreenLog/Area"));
}

}  // namespace
}  // namespace game
