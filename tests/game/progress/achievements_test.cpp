/*
 * Drives the progress managers directly and checks what reaches the fake games service, the stored
 * document, the error reports and the toast. The fixture starts online and signed in, and Store
 * changes the stored values that a case needs before the managers are called. TakeUnlocked and
 * TakeReports empty what they return, so each check sees only what came since the one before, and
 * the order of checks matters. TakeUnlocked also runs two frames, which lets the service's answer
 * arrive.
 */
#include "game/levels/level_config.h"
#include "game/progress/achievement_reporting.h"
#include "game/progress/achievement_rules.h"
#include "game/progress/leaderboards.h"
#include "progress_fixture.h"

namespace game {
namespace {

using support::Json;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

constexpr auto kOfflineToast = "No internet connectivity available";

// Level 0 stands for the level that LevelConfigManager holds as current: with LevelNum 30, Win(0,
// 1) opens level 31.
void Win(int level, int stars) {
    AchievementHelper::Instance().UpdateLevelAchievements(level, true, stars);
}

void SpendLife() {
    TotalEnergyConsumptionManager::Instance().UpdateEnergyConsumption();
}

void OfferFiveLevels() {
    GoogleAchievementsManager::Instance().HandleAchievement("ml_level_000000005", "5", AchievementType::Level);
}

using Achievements = support::ProgressTest;
using Leaderboards = support::ProgressTest;

// An achievement has two flags. is_achieved is saved at once, even offline, while is_reported
// turns true only once the service confirms. Until then each new offer is another attempt.
TEST_F(Achievements, AreSavedAtOnceAndSentAgainUntilTheServiceConfirms) {
    const std::string entry = "/report_achievements/level/5/google/";
    network.Disconnect();
    OfferFiveLevels();
    EXPECT_EQ(Flushed(entry + "is_achieved"), true);
    EXPECT_THAT(TakeUnlocked(), IsEmpty());
    EXPECT_EQ(Toast(), kOfflineToast);

    network.Connect();
    // Online but failing, the service confirms nothing, so the flag stays false and the next offer
    // has to send again.
    games.works = false;
    OfferFiveLevels();
    Frames(2);
    EXPECT_EQ(Flushed(entry + "is_reported"), false);

    games.works = true;
    OfferFiveLevels();
    // This check must come before TakeUnlocked: the answer takes a frame or more, and the flag may
    // not turn true on sending alone.
    EXPECT_EQ(Flushed(entry + "is_reported"), false);
    EXPECT_THAT(TakeUnlocked(), ElementsAre("ml_level_000000005"));
    EXPECT_EQ(Flushed(entry + "is_reported"), true);

    OfferFiveLevels();
    EXPECT_THAT(TakeUnlocked(), IsEmpty());
}

// Null is not the same as false here: the achievement is still marked as achieved, but nothing is
// sent and one report is made.
TEST_F(Achievements, AnUnsetReportedFlagSendsNothing) {
    Store("/report_achievements/level/5/google/is_reported", nullptr);
    OfferFiveLevels();
    EXPECT_EQ(Flushed("/report_achievements/level/5/google/is_achieved"), true);
    EXPECT_THAT(TakeUnlocked(), IsEmpty());
    EXPECT_THAT(TakeReports(), SizeIs(1));
}

TEST_F(Achievements, TheFifthDistinctLevelCountsAndEachWinOpensTheNext) {
    // Level 2 is won twice but counts once, so these five wins make four distinct levels, one
    // short of the threshold. Level 100 has no successor, and the last check shows that winning it
    // is no error.
    for (const int level : {1, 2, 2, 7, 100}) Win(level, 1);
    EXPECT_THAT(TakeUnlocked(), IsEmpty());
    LevelConfigManager::Instance().LevelNum = 30;
    Win(0, 1);
    EXPECT_THAT(TakeUnlocked(), ElementsAre("ml_level_000000005"));
    EXPECT_EQ(Flushed("/level_data/31/is_unlocked"), true);
    EXPECT_EQ(Flushed("/level_data/32/is_unlocked"), false);
    EXPECT_THAT(TakeReports(), IsEmpty());
}

// The 42 stored stars plus 3 make 45, which passes both 20 and 40, yet the first win brings only
// the 20. The second win scores 1, but level 1 keeps its 3, so the total is still 45 and the 40
// follows. The third finds nothing left below 60.
TEST_F(Achievements, StarsOnlyGrowAndEachWinBringsAtMostOneStarAchievement) {
    Store("/level_data/9/star_count", 42);
    Win(1, 3);
    EXPECT_THAT(TakeUnlocked(), ElementsAre("ml_stars_000000020"));
    Win(1, 1);
    EXPECT_THAT(TakeUnlocked(), ElementsAre("ml_stars_000000040"));
    Win(1, 2);
    EXPECT_THAT(TakeUnlocked(), IsEmpty());
    EXPECT_EQ(games.scores["ml_board_000stars1"], 45);
}

TEST_F(Achievements, ALevelThatTheDocumentLacksEndsOnlyTheRuleItHappensIn) {
    Json levels = support::BuiltInProgress()["V1"]["level_data"];
    levels.erase("2");
    Store("/level_data", levels);

    Win(1, 3);  // can't open level 2, and still counts its stars
    EXPECT_EQ(games.scores["ml_board_000stars1"], 3);
    EXPECT_THAT(TakeReports(), SizeIs(1));

    // Both calls now meet the absent level 2, the first by winning it and the second by trying to
    // open it after level 1. Together they make three reports.
    Win(2, 3);
    LevelAchievementManager::Instance().UpdateIsLevelUnlockedForNextLevel(1);
    EXPECT_THAT(backend.reports, SizeIs(3));
    EXPECT_THAT(backend.reports, Each(HasSubstr("no level '2'")));
}

// One null completion flag, even on a distant level, makes the count of completed levels
// unobtainable. Level 2 then stays closed, while the stars of the win are stored all the same.
TEST_F(Achievements, ACountThatCannotBeHadOpensNoLevel) {
    Store("/level_data/50/is_level_complete", nullptr);
    Win(1, 2);
    EXPECT_EQ(Flushed("/level_data/2/is_unlocked"), false);
    EXPECT_EQ(Flushed("/level_data/1/star_count"), 2);
}

// Only the highest threshold reached is offered: 1023 brings 924, not the ones below it. Past the
// last threshold, at 1025, nothing is offered any more.
TEST_F(Achievements, LivesSpentBringTheHighestThresholdReachedUpToTheLast) {
    const std::vector<std::pair<int, std::vector<std::string>>> cases{
        {23, {}},
        {24, {"ml_lives_000000024"}},
        {123, {"ml_lives_000000024"}},
        {124, {"ml_lives_000000124"}},
        {1023, {"ml_lives_000000924"}},
        {1024, {"ml_lives_000001024"}},
        {1025, {}},
    };
    for (const auto& [total, expected] : cases) {
        // Clearing the preferences brings back the built-in document, so an achievement confirmed
        // in one case can't silence the next.
        preferences.DeleteAll();
        // SpendLife adds the last life itself, so a case for 24 stores 23.
        Store("/game_stats/total_energy_consumed", total - 1);
        SpendLife();
        EXPECT_EQ(TakeUnlocked(), expected) << total;
        EXPECT_EQ(games.scores["ml_board_00energy1"], total);
    }
}

// The total goes from 23 to 24, which would bring the first lives achievement with the built-in
// list. The key "many" is no number, so there is no threshold to compare with.
TEST_F(Achievements, ALivesListWithoutNumbersBringsNothingAndTheLifeIsCounted) {
    Store("/report_achievements/energies", {{"many", Json::object()}});
    Store("/game_stats/total_energy_consumed", 23);
    SpendLife();
    EXPECT_THAT(TakeUnlocked(), IsEmpty());
    EXPECT_EQ(Flushed("/game_stats/total_energy_consumed"), 24);
}

TEST_F(Achievements, OnlyTheEighthTutorialCounts) {
    games.latency.held = true;  // unconfirmed, so that every offer is sent
    for (int level = 1; level <= 9; ++level) {
        TutorialAchievementController::Instance().TutorialCompleted(std::to_string(level));
        // The list is never emptied in this loop, so a second offer at level 9 would show up as a
        // size of 2.
        EXPECT_THAT(games.unlocked, SizeIs(level < 8 ? 0 : 1)) << level;
    }
    EXPECT_THAT(games.unlocked, ElementsAre("ml_tutorial_000001"));
}

// With the stored id null, the built-in one is sent. A confirmation counts only for the stored id,
// so is_reported stays false and the second offer is sent as well.
TEST_F(Achievements, ABuiltInIdIsSentButNeverConfirmed) {
    Store("/report_achievements/skins_and_themes/all/google/achievement_id", nullptr);
    for (int offer = 0; offer < 2; ++offer) {
        AllSkinsAndThemesAchievemetsManager::Instance().UnlockAllSkinsAndThemesAchivements();
        EXPECT_THAT(TakeUnlocked(), ElementsAre("ml_wardrobe_000all"));
    }
}

TEST_F(Leaderboards, TotalsGrowOfflineAndTheNextPushCarriesThem) {
    auto& hits = TotalHitBounceCountManager::Instance();
    // One attempt costs one life and saves its bounces at the end. The offline one adds 1 and 3,
    // the online one 1 and 2, and the push carries the sums 2 and 5.
    const auto attempt = [&](int bounces) {
        SpendLife();
        for (int hit = 0; hit < bounces; ++hit) hits.IncrementHitBounceCount();
        hits.SaveHitBounceCount();
    };
    network.Disconnect();
    attempt(3);
    EXPECT_THAT(games.scores, IsEmpty());
    network.Connect();
    attempt(2);
    EXPECT_THAT(games.scores, ElementsAre(Pair("ml_board_00energy1", 2), Pair("ml_board_0bounces1", 5)));
}

TEST_F(Leaderboards, ANegativeHitTotalIsPublishedAsZero) {
    Store("/game_stats/total_hit_bounce_count", -40);
    TotalHitBounceCountManager::Instance().SaveHitBounceCount();
    EXPECT_THAT(games.scores, ElementsAre(Pair("ml_board_0bounces1", 0)));
}

TEST_F(Leaderboards, AStarTotalIsPushedUnlessItFell) {
    for (const auto& [total, pushed] : {std::pair{0, false}, {5, true}, {5, true}, {4, false}, {6, true}}) {
        // Emptied each time, so that a score in the map can only come from this call. An equal
        // total is pushed again, a smaller one is not, and neither is the initial 0.
        games.scores.clear();
        TotalStarCountManager::Instance().UpdateTotalStarToLeaderboard(total);
        EXPECT_EQ(!games.scores.empty(), pushed) << total;
    }
}

TEST_F(Leaderboards, ScreensOpenByTheStoredOrBuiltInIdOnlyOnlineAndSignedIn) {
    Store("/game_stats/leaderboards/total_stars/google/leaderboard_id", "stored");
    // The whole energy record is null, not just its id, and the built-in id still opens the
    // screen.
    Store("/game_stats/leaderboards/total_energy", nullptr);
    auto& boards = GoogleLeaderboardManager::Instance();
    boards.ShowStarCountLeaderboard();
    boards.ShowEnergyConsumedLeaderboard();
    boards.ShowBounceCountLeaderboard();

    games.signedIn = false;
    boards.ShowStarCountLeaderboard();
    // Signed out, the request ends silently; only being offline shows a toast. Neither adds a
    // screen to the three opened before.
    EXPECT_EQ(Frames().Toast(), "");
    games.signedIn = true;
    network.Disconnect();
    boards.ShowStarCountLeaderboard();
    EXPECT_EQ(Frames().Toast(), kOfflineToast);
    EXPECT_THAT(games.screens, ElementsAre("stored", "ml_board_00energy1", "ml_board_0bounces1"));
}

}  // namespace
}  // namespace game
