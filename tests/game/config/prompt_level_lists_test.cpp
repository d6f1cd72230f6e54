/*
 * Checks the two lists of levels at which the game prompts for sign-in and for notifications. One
 * text is saved to both stores, then the lists are read back, before and after a restart.
 * Depending on the text, a list comes from the document, from the built-in default or from a
 * shorter last resort.
 */
#include "game/config/prompt_level_lists.h"

#include <gmock/gmock.h>

#include "support/reporting_rig.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Levels = std::vector<int>;

// Asks for the levels 1 to 100 one by one, so the result is in rising order and a level outside
// that range would go unnoticed.
template <class Document>
Levels Listed(const Document& document) {
    Levels levels;
    for (int level = 1; level <= 100; ++level) {
        if (document.Lists(level)) levels.push_back(level);
    }
    return levels;
}

Levels SignInLevels() {
    return Listed(LevelsConfigOfGooglePlayGamesAuthPrefs::Instance().GetGooglePlayGamesConfigLevelsData());
}

Levels NotificationLevels() {
    return Listed(NotificationConfigLevelDataManagerPrefs::Instance().GetLevelData());
}

// Each store reads its own key, so one text can serve both.
void SaveBoth(std::string_view text) {
    LevelsConfigOfGooglePlayGamesAuthPrefs::Instance().SavePlayGamesAuthLevelData(text);
    NotificationConfigLevelDataManagerPrefs::Instance().SaveLevelData(text);
}

TEST(PromptLevelLists, AFetchedTextHoldsAtOnceAndAfterARestart) {
    struct Case {
        std::string text;
        Levels signIn;
        Levels notifications;
    };
    // `{}` is a valid document that lists nothing. An empty text gives the same defaults as no
    // stored text, and `null` gives the last resort, without a report.
    for (const Case& fetched : std::vector<Case>{
             {R"({"google_play_games_auth_levels": [9], "levelNumber": [1, 3]})", {9}, {1, 3}},
             {"{}", {}, {}},
             {"", {4, 14, 24, 34, 44}, {2, 4, 6, 8, 10, 12}},
             {"null", {4, 16, 24}, {6, 37, 54, 88}},
         }) {
        SCOPED_TRACE(fetched.text);
        support::ReportingRig rig;
        SaveBoth(fetched.text);
        // The restart comes after the first pass, so the second reads what was stored.
        for (int run = 0; run < 2; ++run, rig.Restart()) {
            EXPECT_EQ(SignInLevels(), fetched.signIn);
            EXPECT_EQ(NotificationLevels(), fetched.notifications);
        }
        EXPECT_THAT(rig.TakeReports(), IsEmpty());
    }
}

TEST(PromptLevelLists, AnUnreadableTextIsStoredAndGivesTheLastResort) {
    support::ReportingRig rig;
    SaveBoth("oops");
    for (int run = 0; run < 2; ++run, rig.Restart()) {
        EXPECT_THAT(SignInLevels(), ElementsAre(4, 16, 24));
        EXPECT_THAT(NotificationLevels(), ElementsAre(6, 37, 54, 88));
        // One report for each list, and again after the restart, since the damaged text is stored
        // as it came.
        EXPECT_THAT(rig.TakeReports(),
                    ElementsAre(StartsWith("Expection Occured On Deserializing json to GooglePlayGamesConfig"),
                                StartsWith("Expection Occured On Deserializing json to MobileNotificationRequest")));
    }
    EXPECT_EQ(rig.preferences.GetString("playgamesAuth", ""), "oops");
    EXPECT_EQ(rig.preferences.GetString("levelData", ""), "oops");
}

TEST(PromptLevelLists, AFailedSaveLeavesTheListsAsTheyWere) {
    support::ReportingRig rig;
    rig.preferences.diskFull = true;
    SaveBoth("{}");
    // Had the `{}` been taken despite the failed save, both lists would be empty.
    EXPECT_THAT(SignInLevels(), ElementsAre(4, 14, 24, 34, 44));
    EXPECT_THAT(NotificationLevels(), ElementsAre(2, 4, 6, 8, 10, 12));
    EXPECT_THAT(rig.TakeReports(),
                ElementsAre("No space left on device",
                            "Exception Occured in NotificationConfigLevelDataManager ClassNo space left on device"));
}

}  // namespace
}  // namespace game
