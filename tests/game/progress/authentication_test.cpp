/*
 * Takes the player through silent and manual sign-in against the fake games service, and checks
 * what is sent, what is reported and which actions run. The fixture starts signed out and without
 * consent. Ask makes a manual request, after which a test accepts or cancels the dialog, or lets
 * the service fail.
 */
#include "game/progress/authentication.h"

#include "progress_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct SignIn : support::ProgressTest {
    // The base constructor has already signed the player in, so this undoes it before the test
    // body runs.
    SignIn() { games.agreed = games.signedIn = false; }

    /// Notes each action as it runs, with how many achievements were sent by then.
    void Ask() {
        const auto note = [this](const std::string& name) {
            return [this, name] { actions.push_back(name + " " + std::to_string(games.unlocked.size())); };
        };
        // The first action runs only on success, the second whatever the outcome.
        manager.ManualAuthenticationSignInbutton(note("success"), note("answered"));
        Frames(2);
    }

    VedezavAuthenticationManager& manager = VedezavAuthenticationManager::Instance();
    std::vector<std::string> actions;
};

TEST_F(SignIn, TheSilentOneDoesNotCountAsComplete) {
    games.agreed = true;
    manager.StartAuthenticatingUser();
    Frames(2);
    EXPECT_TRUE(games.signedIn);
    EXPECT_FALSE(manager.IsGooglePlayGamesSignInComplete());
}

TEST_F(SignIn, SuccessSendsTheTotalsAndEveryPendingAchievementBeforeItsActions) {
    Store("/game_stats/total_energy_consumed", 7);
    for (const std::string entry :
         {"energies/24", "stars/20", "level/10", "skins_and_themes/all", "tutorial_completion/1"}) {
        Store("/report_achievements/" + entry + "/google/is_achieved", true);
    }
    Ask();
    // Pending achievements go out a frame apart, so five of them need several frames before the
    // actions may run.
    Tap("SignIn/Accept").Frames(10);
    // The order of sending is fixed by kind, levels first and tutorials last, and not by the order
    // in which the entries were stored above.
    EXPECT_THAT(games.unlocked, ElementsAre("ml_level_000000010", "ml_stars_000000020", "ml_lives_000000024",
                                            "ml_wardrobe_000all", "ml_tutorial_000001"));
    EXPECT_THAT(games.scores,
                ElementsAre(testing::Pair("ml_board_00energy1", 7), testing::Pair("ml_board_0bounces1", 0)));
    EXPECT_THAT(actions, ElementsAre("success 5", "answered 5"));
    EXPECT_TRUE(manager.IsGooglePlayGamesSignInComplete());
    EXPECT_EQ(Flushed("/report_achievements/energies/24/google/is_reported"), true);
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(SignIn, CancellingAndFailingAreReportedAndStillAnswered) {
    Ask();
    Tap("SignIn/Cancel").Frames(3);
    // The second request fails in the service itself, so no dialog has to be tapped.
    games.works = false;
    Ask();
    EXPECT_THAT(actions, ElementsAre("answered 0", "answered 0"));
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("User Cancelled"), HasSubstr("internal Error")));
    EXPECT_FALSE(manager.IsGooglePlayGamesSignInComplete());
}

TEST_F(SignIn, WorksWithoutActionsAndOnAnUnreadableDocument) {
    // A lone brace can't be parsed, so no totals or pending achievements can be read. Signing in
    // must complete regardless and only report it.
    preferences.SetString(support::kProgressKey, "{");
    games.agreed = true;
    manager.ManualAuthenticationSignInbutton();
    Frames(3);
    EXPECT_TRUE(manager.IsGooglePlayGamesSignInComplete());
    EXPECT_THAT(TakeReports(), testing::Contains(HasSubstr("is Null for Energy Achievement Type")));
}

}  // namespace
}  // namespace game
