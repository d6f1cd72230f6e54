/*
 * Plays levels through Attempt and checks what may interrupt play: the pause panel, the bounce
 * intro, the tutorial and the system prompts. The common measure is the timer slider, which has to
 * stand still while something holds the level and fall again afterwards. Setups passed to Attempt
 * change records, level files or permissions before the level is entered, since that is when the
 * intro, tutorial and prompts are decided.
 */
#include "engine/widgets.h"
#include "game/economy/energy_manager.h"
#include "game/level_screen/attempting.h"

namespace attempting {
namespace {

float TimerOf(const Player& player) {
    return player.Require("Hud/Timer").Require<engine::Slider>().Value();
}

// The slider falls as time is used up, so a lower value means it runs. Asking costs 0.2 s of play,
// and a timer already at its end would read as stopped.
bool TimerRuns(Player& player) {
    const float before = TimerOf(player);
    player.Wait(0.2);
    return TimerOf(player) < before;
}

// With neither permission given, a level that is listed for the prompts has something to ask.
void NothingAgreed(Player& player) {
    player.games.agreed = false;
    player.notifications.enabled = false;
}

TEST(Pause, OpensByButtonKeyOrLostFocusAndHoldsEverything) {
    const std::function<void(Player&)> ways[] = {[](Player& player) { player.Tap("Pause"); },
                                                 [](Player& player) { player.Back(); },
                                                 [](Player& player) {
                                                     player.App().SetSuspended(true);
                                                     player.App().SetSuspended(false);
                                                 }};
    for (const auto& pause : ways) {
        Attempt attempt(2);
        // The sideways shot puts the ghost in flight without winning. Its place is noted two
        // frames later, once the pause has taken hold, and TimerRuns then lets 0.2 s go by before
        // it is compared.
        pause(attempt.Shoot(0));
        const engine::Vec2 ghost = attempt.Frames(2).CenterOf("Ghost");
        EXPECT_FALSE(TimerRuns(attempt));
        EXPECT_EQ(attempt.CenterOf("Ghost"), ghost);
        EXPECT_FALSE(attempt.CanTap("Pause"));
        attempt.Tap("PausePanel/Resume");
        EXPECT_TRUE(TimerRuns(attempt));
    }
}

TEST(Pause, BackClosesOnePanelAtATimeAndOfflineOnlyToasts) {
    Attempt attempt(1);
    attempt.Tap("Pause").Tap("PausePanel/Restart").Back();
    EXPECT_FALSE(attempt.Sees("ConfirmRestart"));
    attempt.network.Disconnect();
    attempt.Back();
    EXPECT_TRUE(attempt.Sees("PausePanel"));
    EXPECT_EQ(attempt.Toast(), "No internet connectivity available");
    attempt.network.Connect();
    attempt.Back();
    EXPECT_TRUE(TimerRuns(attempt));
}

TEST(Pause, RestartsForOneLifeEvenOnADoubleTapAndQuitsToTheLevels) {
    Attempt attempt(1);
    // GoOn taps the same button a second time before the new scene is there. A level is entered
    // with 23 lives left, so 22 means that the double tap paid once.
    attempt.Tap("Pause").Tap("PausePanel/Restart").Tap("ConfirmRestart/Restart");
    attempt.GoOn("ConfirmRestart/Restart", 1);
    EXPECT_EQ(attempt.Lives(), 22);
    EXPECT_TRUE(TimerRuns(attempt));
    attempt.Back().Tap("PausePanel/Quit").Tap("ConfirmQuit/Quit");
    attempt.AwaitScene("LevelSelection");
    // The quit starts from a paused game, so a scale left at 0 would freeze the level selection.
    EXPECT_EQ(attempt.App().time.Scale(), 1);
}

TEST(Pause, SwitchesSoundAndMusic) {
    Attempt attempt(1);
    // TakeEffects is called for its side effect, to drop the sounds made so far. After that not
    // even the tap that switches sound off may be heard.
    attempt.Tap("Pause").Tap("PausePanel/Music").audio.TakeEffects();
    attempt.Tap("PausePanel/Sound");
    EXPECT_FALSE(attempt.audio.Sounding("music"));
    EXPECT_THAT(attempt.audio.TakeEffects(), IsEmpty());
    EXPECT_EQ(attempt.Require("PausePanel/sound_on").Require<engine::Image>().GetSprite().Picture().asset,
              "icons/sound_off");
}

TEST(Hud, ShowsTheUnlimitedCountdownAndThenTheCountAgain) {
    Attempt attempt(1);
    game::EnergyManager::Instance().StartUnlimitedEnergy();
    EXPECT_EQ(attempt.Frames().TextOf("Hud/Lives"), "02:00");
    // Three minutes on the clock outlast the two of unlimited energy; the label then has 1.1 s to
    // catch up.
    attempt.clock.now += std::chrono::minutes{3};
    EXPECT_EQ(attempt.Wait(1.1).TextOf("Hud/Lives"), "23 Energy");
}

TEST(BounceIntro, PlaysOnlyOnTheListedLevels) {
    // The odd number is shorthand for 3 and 7 among these four levels and says nothing about other
    // odd ones.
    for (const int level : {2, 3, 4, 7}) EXPECT_EQ(Attempt(level).Sees("BounceIntro/Bubble"), level % 2 == 1) << level;
}

TEST(BounceIntro, SaysWhatTheBudgetIs) {
    for (const auto& [budget, text] : std::vector<std::pair<int, std::string>>{
             {1, "You have 1 bounce!"}, {4, "You have 4 bounces!"}, {0, "No bounces to spare!"}}) {
        Attempt attempt(3, {}, Records(R"({"BounceCount": )" + std::to_string(budget) + "}"));
        EXPECT_EQ(attempt.TextOf("Hud/Bounces/Count"), std::to_string(budget));
        EXPECT_EQ(attempt.TextOf("BounceIntro/Text"), text);
    }
}

TEST(Tutorial, HoldsTheTimerAndThePauseUntilTheGhostIsTouched) {
    Attempt attempt(3, {}, [](Player& player) {
        player.levelFiles[3] =
            R"({"idea": "Test.", "ghost": [0, 0], "goal": [0, 1], "tutorial": {"sentence": "Pull!", "degrees": 90}})";
    });
    // A touch beside the ghost and a tap on Pause must both do nothing while the tutorial holds
    // the level. Level 3 also has a bounce intro, which has to stay away meanwhile.
    attempt.TapAt({100, 300}).Tap("Pause");
    EXPECT_EQ(attempt.TextOf("Tutorial/Sentence"), "Pull!");
    EXPECT_FALSE(attempt.Sees("PausePanel") || attempt.Sees("BounceIntro/Bubble") || TimerRuns(attempt));

    attempt.TapAt(attempt.CenterOf("Ghost"));
    EXPECT_FALSE(attempt.Sees("Tutorial"));
    EXPECT_TRUE(TimerRuns(attempt));
    EXPECT_THAT(attempt.preferences.GetString("allGameData", ""), HasSubstr(R"("is_tutorial_completed":true)"));
    // The tutorial is stored as completed by now, yet a retry of the level shows it again.
    EXPECT_TRUE(attempt.Win().GoOn("Winner/Retry", 3).Sees("Tutorial"));
}

TEST(Prompts, LevelFourAsksTwiceWithNoTimePassingAndThenRuns) {
    for (const bool yes : {true, false}) {
        Attempt attempt(4, {}, NothingAgreed);
        EXPECT_FALSE(attempt.Sees("Notifications"));
        attempt.Wait(3).Tap(yes ? "SignIn/Accept" : "SignIn/Cancel").Wait(3);
        // Six seconds have gone by on the two prompts, so a timer that ran behind them would be
        // far below this.
        EXPECT_GT(TimerOf(attempt), 0.998);
        attempt.Tap(yes ? "Notifications/Allow" : "Notifications/Deny").Frames(2);
        EXPECT_FALSE(attempt.Sees("PausePanel"));
        EXPECT_TRUE(TimerRuns(attempt));
        EXPECT_EQ(attempt.games.signedIn, yes);
        EXPECT_THAT(attempt.backend.events,
                    Contains(yes ? "notification_enabled scene_name=l_ad" : "notification_denied scene_name=l_ad"));
    }
}

TEST(Prompts, ComeOnlyWhereListedAndAnUnaskedOneRecordsNothing) {
    EXPECT_FALSE(Attempt(3, {}, NothingAgreed).App().systemScreens.IsBusy());
    Attempt attempt(2, {}, [](Player& player) { player.notifications.enabled = player.notifications.asks = false; });
    EXPECT_TRUE(TimerRuns(attempt));
    EXPECT_THAT(attempt.backend.events, Not(Contains(HasSubstr("notification_"))));
}

TEST(Prompts, AnAnswerThatOutlivesItsSceneClosesNothingInTheNext) {
    Attempt attempt(4, {}, NothingAgreed);
    attempt.games.latency.held = attempt.notifications.latency.held = true;
    // The answers are held back, so the pause panel is still up and is closed by hand to win level
    // 4. They arrive when level 5 has its own pause panel open: the sign-in counts, but that panel
    // must stay.
    attempt.Tap("SignIn/Accept").Frames(2).Tap("Notifications/Allow").Frames(2).Tap("PausePanel/Resume");
    attempt.Win().GoOn("Winner/Next", 5).Tap("Pause");
    attempt.games.latency.held = attempt.notifications.latency.held = false;
    attempt.Wait(1);
    EXPECT_TRUE(attempt.games.signedIn);
    EXPECT_TRUE(attempt.Sees("PausePanel"));
}

}  // namespace
}  // namespace attempting
