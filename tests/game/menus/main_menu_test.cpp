/*
 * Drives the main menu with its panels, dialogs and the back key, online and offline. The tests
 * tell the outcomes apart by what is seen, by the scene, and by sounds: a press that goes through
 * gives "button", a refused one "exit", and a lack of lives or coins "shortage". Taking the sounds
 * empties the list, so a test does that just before the step it wants to hear. Setup steps change
 * the connection or the sign-in before the game starts.
 */
#include <gmock/gmock.h>

#include "game/core/panel_manager.h"
#include "game/economy/coins_manager.h"
#include "support/player.h"

namespace {

using support::Player;
using support::Save;
using testing::ElementsAre;
using testing::IsEmpty;

/// Lets a dialog finish popping in.
constexpr double kSettle = 0.4;

TEST(MainMenu, PlayOpensLevelSelectionAndSpendsNoLife) {
    Player player{Save{}.Lives(5)};
    player.audio.TakeEffects();
    player.Tap("Play");
    player.AwaitScene("LevelSelection");
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("button"));
    // Ends the game before reading the lives, so the count also covers whatever leaving does.
    player.Quit();
    EXPECT_EQ(player.Lives(), 5);
}

TEST(MainMenu, PlayWithoutALifeLeadsToTheLivesInTheShop) {
    Player player{Save{}.Lives(0)};
    player.Tap("Play").Wait(kSettle);
    EXPECT_EQ(player.Scene(), "_MainMenu");
    EXPECT_THAT(player.audio.TakeEffects(), testing::Contains("shortage"));

    player.Tap("GetMoreLives/Shop");
    EXPECT_FALSE(player.Sees("GetMoreLives"));
    // Stops the test here if there is no panel, because the next line follows the pointer.
    ASSERT_TRUE(game::PanelManager::IsAnyPanelActive());
    EXPECT_EQ(game::PanelManager::CurrentActivePanel()->Name(), "Shop");
}

TEST(MainMenu, ACoinShortageStacksOverTheOpenPanel) {
    Player player;
    player.Tap("OpenShop").audio.TakeEffects();
    // Raises the event directly, so no purchase is needed to reach the shortage.
    game::CoinsManager::NotEnoughCoinsEvent().Raise();
    EXPECT_TRUE(player.Sees("NotEnoughCoins"));
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("shortage"));
    // One press takes away only the top dialog; the shop beneath can be used again.
    player.Back();
    EXPECT_FALSE(player.Sees("NotEnoughCoins"));
    EXPECT_TRUE(player.CanTap("Shop/Back"));
}

TEST(MainMenu, OfflineEveryButtonRefusesBehindTheGate) {
    for (const char* button : {"Play", "Gears", "OpenShop", "Achievements", "Leaderboard", "Settings"}) {
        SCOPED_TRACE(button);
        Player player;
        player.network.Disconnect();
        player.audio.TakeEffects();
        player.Tap(button).Frames(5);
        EXPECT_TRUE(player.Sees("NoInternet"));
        // The refusal is the only sound: no "button" comes before it.
        EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("exit"));
        EXPECT_EQ(player.Scene(), "_MainMenu");
        EXPECT_FALSE(player.Sees("GearsPanel") || player.Sees("Shop") || player.Sees("SettingsPanel") ||
                     player.Sees("LeaderboardPanel"));
        EXPECT_THAT(player.games.screens, IsEmpty());
    }
}

TEST(MainMenu, StartingOfflineShowsTheGate) {
    // Disconnects in the setup step, so the gate appears without any press.
    Player player{Save{}, [](Player& fresh) { fresh.network.Disconnect(); }};
    EXPECT_TRUE(player.Sees("NoInternet"));
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("exit"));
}

TEST(MainMenu, EachPanelClosesByItsOwnButtonAndSilentlyByTheBackKey) {
    struct Case {
        const char* opener;
        std::string panel;
        const char* closer;
        const char* closingSound;
    };
    Player player;
    // The closing sound depends on the panel: Settings answers with "button", the other three with
    // "exit".
    for (const auto& [opener, panel, closer, closingSound] : {
             Case{"Gears", "GearsPanel", "/Back", "exit"},
             Case{"Settings", "SettingsPanel", "/Back", "button"},
             Case{"OpenShop", "Shop", "/Back", "exit"},
             Case{"Leaderboard", "LeaderboardPanel", "/Close", "exit"},
         }) {
        SCOPED_TRACE(panel);
        player.Tap(opener);
        player.Await(panel).Wait(kSettle);
        EXPECT_FALSE(player.CanTap("Play"));
        player.audio.TakeEffects();
        // The back key makes no sound, unlike the panel's own button below.
        player.Back();
        EXPECT_FALSE(player.Sees(panel));
        EXPECT_THAT(player.audio.TakeEffects(), IsEmpty());

        player.Tap(opener).Wait(kSettle).Tap(panel + closer);
        EXPECT_FALSE(player.Sees(panel));
        // The first sound comes from the opener, the second from the closer.
        EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("button", closingSound));
        // The menu is faded while a panel covers it, so its opacity has to return to 1.
        EXPECT_EQ(player.Require("Play").Parent()->Parent()->look.tint.a, 1) << "the menu is drawn again";
    }
}

TEST(MainMenu, BackKeyUnwindsThePanelsAndThenAsksBeforeQuitting) {
    Player player;
    player.Tap("Settings").Tap("Credits").Back();
    EXPECT_FALSE(player.Sees("CreditsPanel"));
    EXPECT_TRUE(player.Sees("SettingsPanel"));
    // This press closes Settings. Its sounds are dropped, so that the next one is heard alone.
    player.Back().audio.TakeEffects();

    player.Back();
    EXPECT_TRUE(player.Sees("ConfirmQuit"));
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("exit"));
    // With the dialog open, the key cancels it and does not quit.
    player.Back();
    EXPECT_FALSE(player.Sees("ConfirmQuit"));

    player.Back().Tap("ConfirmQuit/Cancel");
    EXPECT_FALSE(player.Sees("ConfirmQuit"));
    EXPECT_FALSE(player.App().IsQuitRequested());
    player.Back().Tap("ConfirmQuit/Quit");
    EXPECT_TRUE(player.App().IsQuitRequested());
}

TEST(MainMenu, OfflineTheWaysOutOfTheGearsPageOnlyToast) {
    Player player;
    // The connection goes only after the page is open, since offline it would not open at all.
    player.Tap("Gears").network.Disconnect();
    player.audio.TakeEffects();
    player.Back();
    EXPECT_NE(player.Toast(), "");
    player.Tap("GearsPanel/Back");
    EXPECT_TRUE(player.Sees("GearsPanel"));
    // The gate stays away here: the refusal is a toast, without sound, and the page remains.
    EXPECT_FALSE(player.Sees("NoInternet"));
    EXPECT_THAT(player.audio.TakeEffects(), IsEmpty());
}

TEST(MainMenu, AchievementsOpenOnlyAfterASignIn) {
    Player player{Save{}, [](Player& fresh) { fresh.games.agreed = false; }};
    player.Tap("Achievements");
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("exit"));
    // Cancelling leaves the achievements closed, and the next press asks again.
    player.Await("SignIn").Tap("SignIn/Cancel").Frames(5);
    EXPECT_THAT(player.games.screens, IsEmpty());

    player.Tap("Achievements");
    player.Await("SignIn").Tap("SignIn/Accept").Frames(5);
    // Accepting opens the screen by itself, with no further press.
    EXPECT_THAT(player.games.screens, ElementsAre("achievements"));

    player.audio.TakeEffects();
    player.Tap("Achievements");
    EXPECT_THAT(player.games.screens, ElementsAre("achievements", "achievements"));
    // Once signed in, the press goes straight through and sounds like an ordinary button.
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("button"));
}

TEST(MainMenu, EachLeaderboardButtonOpensItsOwnBoard) {
    Player player;
    player.Tap("Leaderboard");
    player.Await("LeaderboardPanel").Tap("Stars earned").Tap("Lives spent").Tap("Bounces made");
    EXPECT_THAT(player.games.screens, ElementsAre("ml_board_000stars1", "ml_board_00energy1", "ml_board_0bounces1"));
}

TEST(MainMenu, ASignInThatAnswersAfterTheMenuIsGoneOpensNothing) {
    Player player;
    // Holds back the sign-in answer until the scene has changed. When it comes, its panel must not
    // open over level selection.
    player.games.latency.held = true;
    player.Tap("Leaderboard").Tap("Play");
    player.AwaitScene("LevelSelection");
    player.games.latency.held = false;
    player.Frames(5);
    EXPECT_FALSE(game::PanelManager::IsAnyPanelActive());
}

}  // namespace
