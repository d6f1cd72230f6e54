/*
 * Drives a launched BareGame through scene changes, pauses and lost connections, then checks what
 * the player sees and what the rig counted. The time scale is shared between a running transition
 * and the pause panel, so two tests end one while the other still needs time frozen. The last
 * group cuts the network, after Launch where the start-up should have completed and before it
 * where a retry has to catch up.
 */
#include <gmock/gmock.h>

#include "bare_game.h"
#include "game/flow/firebase_manager.h"
#include "game/flow/no_internet_connection_panel.h"

namespace game {
namespace {

using testing::ElementsAre;

constexpr auto kOffline = "No internet connectivity available";

// Each half has to be off by exactly its own height, so a curtain still on its way doesn't count.
// Sees comes first and keeps Require from being reached while no curtain shows.
bool CurtainIsClosed(const BareGame& game) {
    return game.Sees("Curtain") && game.Require("curtain_top").look.offset.y == -game.Require("curtain_top").Size().y &&
           game.Require("curtain_bottom").look.offset.y == game.Require("curtain_bottom").Size().y;
}

TEST(Transition, SwitchesFrozenBehindTheClosedCurtainWhichThenGoesAway) {
    // The limit of 0.35 s is about 10 frames at 30 a second and about 50 at 144, so a transition
    // that counted frames would not fit them all.
    for (const double framesPerSecond : {30, 60, 144}) {
        BareGame game;
        game.framesPerSecond = framesPerSecond;
        game.Launch();
        EXPECT_FALSE(game.Sees("Curtain"));
        // Attached after Launch, so the first scene isn't heard. These checks have to run inside
        // the load, as the scale is back at 1 when WaitUntil returns.
        game.App().scenes.sceneLoaded.Attach([&game] {
            EXPECT_TRUE(CurtainIsClosed(game));
            EXPECT_EQ(game.App().time.Scale(), 0);
        });

        BareGame::Transitions().LoadLevelSceneTransit("l_aa");
        EXPECT_TRUE(game.WaitUntil([&game] { return game.Scene() == "l_aa"; }, 0.35));
        EXPECT_EQ(game.App().time.Scale(), 1);
        EXPECT_TRUE(game.Sees("Curtain"));
        EXPECT_FALSE(game.Wait(0.3).Sees("Curtain"));
    }
}

TEST(Transition, IgnoresTouchesTheBackKeyAndFurtherRequests) {
    BareGame game;
    // The first tap starts the transition; the second one, the back key and the two calls below
    // arrive while it runs. That leaves one tap and two scenes, the first one and l_aa.
    game.Launch().Tap("Go").Tap("Go").Back();
    BareGame::Transitions().LoadMainMenuSceneTransit();
    BareGame::Transitions().LoadScene("Level Select");
    game.Wait(2);
    EXPECT_EQ(game.Scene(), "l_aa");
    EXPECT_EQ(game.scenesBuilt, 2);
    EXPECT_EQ(game.taps, 1);
    EXPECT_EQ(game.backKeys, 0);

    game.Back().Tap("Go").Wait(1);
    EXPECT_EQ(game.backKeys, 1);
    EXPECT_EQ(game.scenesBuilt, 3);
}

TEST(Transition, ASceneThatCannotBeLoadedLeavesTheGamePlayable) {
    BareGame game;
    game.device.info.isDebugBuild = true;
    game.allowUncaught = true;
    game.Launch();
    // The scene list has l_ab, but this build doesn't.
    for (const char* name : {"", "L_AA", "l_ab"}) BareGame::Transitions().LoadSceneNameTransit(name);
    // L_AA is refused although l_aa exists, so the case of a name matters. The tap at the end
    // shows that none of the three failures leaves a transition pending.
    game.Wait(1);
    EXPECT_EQ(game.log.Count("Scene name is null or empty."), 1);
    EXPECT_EQ(game.log.Count("Scene : L_AA is not present in buildIndex"), 1);
    EXPECT_EQ(game.scenesBuilt, 1);
    EXPECT_FALSE(game.Sees("Curtain"));
    EXPECT_EQ(game.Tap("Go").Wait(1).Scene(), "l_aa");
}

TEST(Pause, FreezesTimeAndTellsListenersUntilHiddenOrUnloaded) {
    BareGame game;
    game.Launch();
    std::vector<bool> heard;
    const auto listening =
        PausePanel::OnGamePausedEvent().Subscribe([&heard](bool paused) { heard.push_back(paused); });
    game.pausePanel->SetActive(true);
    EXPECT_EQ(game.App().time.Scale(), 0);
    game.pausePanel->SetActive(false);
    EXPECT_EQ(game.App().time.Scale(), 1);

    // Nothing hides the panel this time: the last false in heard has to come from its scene being
    // unloaded.
    game.pausePanel->SetActive(true);
    BareGame::Transitions().LoadScene("l_aa");
    game.Frames();
    EXPECT_FALSE(PausePanel::IsShowing());
    EXPECT_EQ(game.App().time.Scale(), 1);
    EXPECT_THAT(heard, ElementsAre(true, false, true, false));
}

TEST(Pause, APanelThatGoesWithItsSceneDoesNotThawTheTransition) {
    BareGame game;
    game.Launch().pausePanel->SetActive(true);
    // Time already stands still when the transition starts. If the panel set the scale back to 1
    // as it went with the old scene, game time would move on from this value before l_aa is
    // reached.
    const double frozenAt = game.App().time.GameTime();
    BareGame::Transitions().LoadLevelSceneTransit("l_aa");
    game.Reach("l_aa");
    EXPECT_EQ(game.App().time.GameTime(), frozenAt);
    EXPECT_EQ(game.App().time.Scale(), 1);
}

TEST(Pause, APanelThatOpensDuringATransitionKeepsTimeFrozen) {
    BareGame game;
    // The panel opens while the transition still holds the scale at 0, so the end of the
    // transition must not set it to 1.
    game.Launch().App().scenes.sceneLoaded.Attach([&game] { game.pausePanel->SetActive(true); });
    game.Tap("Go").Wait(1);
    EXPECT_EQ(game.App().time.Scale(), 0);
    EXPECT_FALSE(game.Sees("Curtain"));
    game.pausePanel->SetActive(false);
    EXPECT_EQ(game.App().time.Scale(), 1);
}

TEST(NoInternet, EveryRequestIsDroppedAndBringsThePanel) {
    const std::vector<std::function<void()>> requests{
        [] { BareGame::Transitions().LoadScene("l_aa"); },
        [] { BareGame::Transitions().LoadMainMenuSceneTransit(); },
        [] { BareGame::Transitions().LoadLevelSceneTransit("l_aa"); },
    };
    for (const auto& request : requests) {
        BareGame game;
        // The network goes only after Launch, so the start-up has fetched once by then. The retry
        // closes the panel without replaying the dropped request, which leaves one scene built.
        game.Launch().network.Disconnect();
        request();
        game.Wait(1);
        EXPECT_EQ(game.Toast(), kOffline);
        EXPECT_FALSE(game.CanTap("Go"));

        game.network.Connect();
        game.Tap("NoInternet/Retry").Wait(1);
        EXPECT_FALSE(game.Sees("NoInternet"));
        EXPECT_EQ(game.scenesBuilt, 1);
        EXPECT_EQ(game.backend.fetches, 1) << "a start-up that was complete isn't repeated";
    }
}

TEST(NoInternet, TheCallbackWaitsForARetryThatSucceedsAndRunsOnce) {
    BareGame game;
    game.Launch();
    BareGame::Transitions().LoadScene("Level Select");
    game.Reach("Level Select").network.Disconnect();
    int calls = 0;
    game.Tap("Go").Require("NoInternet").Require<NoInternetConnectionPanel>().SetOnInternetActiveCallback([&calls] {
        ++calls;
    });
    game.Tap("NoInternet/Retry");
    EXPECT_EQ(game.backend.events.back(), "b_retry_no_internet_connection_panel scene_name=levelselect");
    EXPECT_EQ(calls, 0);

    // The first round runs the callback. The second retries on a panel opened again without one
    // being set, so a callback that was kept would bring calls to 2.
    for (int round = 0; round < 2; ++round) {
        game.network.Connect();
        game.Tap("NoInternet/Retry").network.Disconnect();
        game.Tap("Go");
        EXPECT_EQ(calls, 1);
    }
}

TEST(NoInternet, TheBackKeyIsItsRetryAndNothingElse) {
    BareGame game;
    game.Launch().network.Disconnect();
    game.backend.events.clear();
    game.Back().Frames(5);
    EXPECT_TRUE(game.Sees("NoInternet"));
    EXPECT_EQ(game.backend.events.size(), 0) << "the key that opened the panel is no retry";

    game.network.Connect();
    EXPECT_FALSE(game.Back().Sees("NoInternet"));
    // Of the two presses so far only one is counted, because the panel takes the second as its
    // retry and doesn't pass it on.
    EXPECT_EQ(game.backKeys, 1);
    game.Back();
    EXPECT_EQ(game.backKeys, 2);
    EXPECT_EQ(game.backend.events.size(), 1);
}

TEST(NoInternet, ARetryCatchesUpOnTheStartUp) {
    for (const auto status : {platform::DependencyStatus::Available, platform::DependencyStatus::Unavailable}) {
        BareGame game;
        game.network.Disconnect();
        game.backend.dependencies = status;
        game.Launch().Tap("Go");
        EXPECT_FALSE(FirebaseManager::Instance().IsRemoteConfigDataFetched());

        game.network.Connect();
        game.backend.dependencies = platform::DependencyStatus::Available;
        game.Tap("NoInternet/Retry").Wait(1);
        EXPECT_TRUE(FirebaseManager::Instance().IsFirebaseInitialized());
        EXPECT_TRUE(FirebaseManager::Instance().IsRemoteConfigDataFetched());
    }
}

}  // namespace
}  // namespace game
