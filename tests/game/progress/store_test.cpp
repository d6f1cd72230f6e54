/*
 * Checks the store that keeps the player's progress as one JSON text in the preferences: reading,
 * changing, counting, saving and handing over pending achievements. Tests prepare the text with
 * Store or SetString, call the store, and compare its results with the flushed document and the
 * error reports. Without a stored text the store works on the built-in document, and a text it
 * can't use is left as it is. Failures show as empty results and reports, except that reading an
 * unknown level throws.
 */
#include <limits>

#include "game/progress/game_progress_manager.h"
#include "progress_fixture.h"

namespace game {
namespace {

using support::Json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using enum AchievementType;
using enum GameStatisticType;
using enum GoogleReporter;
using enum LevelInfoType;

constexpr int kMostInt = std::numeric_limits<int>::max();

// The base class is built before this member, so the app is already running when Instance is
// called.
struct ProgressStore : support::ProgressTest {
    GameProgressManager& store = GameProgressManager::Instance();
};

TEST_F(ProgressStore, ANewPlayerHasLevelOneOpenAndReadingStoresNothing) {
    EXPECT_TRUE(store.GetLevelInfo<bool>("1", LevelUnlock));
    EXPECT_FALSE(store.GetLevelInfo<bool>("2", LevelUnlock));
    EXPECT_FALSE(store.GetLevelInfo<bool>("100", LevelCompletion));
    for (const auto type : {LevelCompletion, LevelStar, LevelTutorial}) EXPECT_EQ(store.GetCompletionCount(type), 0);
    EXPECT_EQ(store.GetEnergyThresholds(), (std::vector{24, 124, 224, 324, 424, 524, 624, 724, 824, 924, 1024}));
    // Reads are answered from the built-in document without saving it, so a new player's
    // preferences stay empty.
    EXPECT_THAT(preferences.values, IsEmpty());
    EXPECT_THAT(TakeReports(), IsEmpty());
}

// Absent and null are told apart: star_count is absent for level 1 and becomes 0, but stays null
// for level 2, where it was null. Flags and records that are absent become null, absent totals get
// their default, such as 24 energies, and the undeclared "extra" and "x" disappear. Levels keep
// the order of the text, "2" before "1".
TEST_F(ProgressStore, ASaveWritesEveryDeclaredMemberInOrderAndDropsTheRest) {
    preferences.SetString(support::kProgressKey, R"({"extra": 1, "V1": {
        "game_stats": {"leaderboards": {"b": {"apple": {"x": 1}, "google": {"leaderboard_id": "id"}}}},
        "report_achievements": {"energies": {"9": {}, "10": null}},
        "level_data": {"2": {"star_count": null}, "1": {}}}})");
    // An int is no completion flag, so the value is ignored, but the document is still saved,
    // which is what rewrites the text here.
    store.SetLevelInfo(7, "1", LevelCompletion);  // the wrong kind of value changes nothing
    EXPECT_EQ(StoredText(),
              R"({"V1":{"level_data":{)"
              R"("2":{"is_level_complete":null,"star_count":null,"is_unlocked":null,"is_tutorial_completed":null},)"
              R"("1":{"is_level_complete":null,"star_count":0,"is_unlocked":null,"is_tutorial_completed":null}},)"
              R"("report_achievements":{"level":null,"stars":null,)"
              R"("energies":{"9":{"google":null,"apple":null},"10":null},)"
              R"("skins_and_themes":null,"tutorial_completion":null},)"
              R"("game_stats":{"leaderboards":{"b":{"google":)"
              R"({"achievement_id":null,"is_achieved":null,"is_reported":null,"leaderboard_id":"id"},"apple":{}}},)"
              R"("total_energy_consumed":0,"total_hit_bounce_count":0,"remaining_coins":0,"remaining_energies":24}}})");
}

TEST_F(ProgressStore, LevelChangesAreFlushedAndCounted) {
    store.SetLevelInfo(3, "5", LevelStar);
    // The store itself lets a star count fall, here from 3 to 1. That stars only grow is a rule of
    // the achievement code, not of this class.
    store.SetLevelInfo(1, "5", LevelStar);
    store.SetLevelInfo(2, "6", LevelStar);
    store.SetLevelInfo(true, "5", LevelCompletion);
    store.SetLevelInfo(true, "6", LevelTutorial);
    store.SetLevelInfo(true, "7", LevelTutorial);
    EXPECT_EQ(Flushed("/level_data/5/star_count"), 1);
    // Flags and star counts can be read as either type: a completed level reads as 1, and two
    // stars read as true.
    EXPECT_EQ(store.GetLevelInfo<int>("5", LevelCompletion), 1);
    EXPECT_TRUE(store.GetLevelInfo<bool>("6", LevelStar));
    EXPECT_EQ(store.GetCompletionCount(LevelStar), 3);
    EXPECT_EQ(store.GetCompletionCount(LevelCompletion), 1);
    EXPECT_EQ(store.GetCompletionCount(LevelTutorial), 2);
}

TEST_F(ProgressStore, AnUnknownLevelThrowsOnReadingAndIsReportedOnWriting) {
    EXPECT_THROW(store.GetLevelInfo<bool>("101", LevelUnlock), std::out_of_range);
    // Writing makes a report instead of throwing, and saves nothing, so the stored text is still
    // absent.
    store.SetLevelInfo(true, "101", LevelUnlock);
    EXPECT_THAT(TakeReports(), ElementsAre("Level key is not present in level data Dictionary in Game Data Manger"));
    EXPECT_EQ(StoredText(), "");
}

// A level whose whole record is null counts as nothing and makes no report. A null value inside a
// present record makes that count unobtainable, but not the counts of other values: completions
// still count to 0 while the stars fail.
TEST_F(ProgressStore, ACountSkipsANullRecordButFailsOnANullValue) {
    Store("/level_data/3", nullptr);
    Store("/level_data/4/star_count", nullptr);
    EXPECT_EQ(store.GetLevelInfo<int>("3", LevelStar), 0);
    EXPECT_EQ(store.GetCompletionCount(LevelCompletion), 0);
    EXPECT_THAT(TakeReports(), IsEmpty());

    // Level 3 still has a null record, so this write makes the first of the three reports below.
    // The second comes from the null star count of level 4, the third from asking for a count of
    // unlocked levels, which isn't offered.
    store.SetLevelInfo(1, "3", LevelStar);
    EXPECT_EQ(store.GetCompletionCount(LevelStar), std::nullopt);
    EXPECT_EQ(store.GetCompletionCount(LevelUnlock), std::nullopt);
    EXPECT_THAT(TakeReports(),
                ElementsAre("Value Null Exception in gameData Manager", HasSubstr("star count of '4'"),
                            "Invalid Level Info Type : Error occured in Get total Level Completion method in GameData "
                            "Manager Class"));
}

TEST_F(ProgressStore, TotalsAddUpAndANullOneStaysNull) {
    constexpr std::int64_t kBeyondInt = 5'000'000'000;
    Store("/game_stats/total_hit_bounce_count", kBeyondInt);
    for (int life = 0; life < 3; ++life) store.SetGameStatistics(1, Energies);
    store.SetGameStatistics(std::int64_t{4}, Bounces);
    EXPECT_EQ(store.GetGameStatistics<int>(Energies), 3);
    EXPECT_EQ(store.GetGameStatistics<std::int64_t>(Bounces), kBeyondInt + 4);
    // Five billion doesn't fit an int, so this reading gives 0 and one report instead of a
    // truncated number. The 64-bit reading above gives the true total.
    EXPECT_EQ(store.GetGameStatistics<int>(Bounces), 0);
    EXPECT_THAT(TakeReports(), SizeIs(1));

    Store("/game_stats/total_energy_consumed", nullptr);
    // Adding to a null total doesn't start it from zero: it stays null and reads as 0. Writing and
    // reading together make one report.
    store.SetGameStatistics(1, Energies);
    EXPECT_EQ(Flushed("/game_stats/total_energy_consumed"), nullptr);
    EXPECT_EQ(store.GetGameStatistics<int>(Energies), 0);
    EXPECT_THAT(TakeReports(), SizeIs(1));
}

// Sums stop at the limit of their type instead of overflowing, which for signed integers would be
// undefined behaviour. The largest int plus 1 stays as it is, and the 64-bit total, one below its
// limit, takes 9 more and ends at the limit. Star counts are added across levels and stop at both
// ends.
TEST_F(ProgressStore, CountsSaturate) {
    constexpr auto kMostLong = std::numeric_limits<std::int64_t>::max();
    Store("/game_stats/total_energy_consumed", kMostInt);
    Store("/game_stats/total_hit_bounce_count", kMostLong - 1);
    Store("/level_data/1/star_count", kMostInt);
    Store("/level_data/2/star_count", kMostInt);
    store.SetGameStatistics(1, Energies);
    store.SetGameStatistics(std::int64_t{9}, Bounces);
    EXPECT_EQ(store.GetGameStatistics<int>(Energies), kMostInt);
    EXPECT_EQ(store.GetGameStatistics<std::int64_t>(Bounces), kMostLong);
    EXPECT_EQ(store.GetCompletionCount(LevelStar), kMostInt);

    // Twice the negated largest int is about -4.29 billion, below the smallest int, so the sum
    // stops there.
    Store("/level_data/1/star_count", -kMostInt);
    Store("/level_data/2/star_count", -kMostInt);
    EXPECT_EQ(store.GetCompletionCount(LevelStar), std::numeric_limits<int>::min());
}

TEST_F(ProgressStore, StarKeysComeOneAtATimeFromTheLowest) {
    EXPECT_EQ(store.GetNextStarAchievementKey(19, Stars), std::nullopt);
    EXPECT_EQ(store.GetNextStarAchievementKey(20, Stars), "20");
    // 45 stars pass 20 and 40. The 40 is only offered once the 20 is marked as achieved, and after
    // both nothing is left, as 60 isn't reached.
    for (const auto* key : {"20", "40"}) {
        EXPECT_EQ(store.GetNextStarAchievementKey(45, Stars), key);
        // Marking as achieved doesn't compare the id, unlike confirming with IsReported, so any
        // text will do.
        store.SetGoogleAchievementReported("any id", key, Stars, IsAchived);
    }
    EXPECT_EQ(store.GetNextStarAchievementKey(45, Stars), std::nullopt);
    EXPECT_THAT(TakeReports(), IsEmpty());

    // The search meets the null flag of 40 before it gets to 60, and ends there with a report
    // instead of skipping the entry.
    Store("/report_achievements/stars/40/google/is_achieved", nullptr);
    EXPECT_EQ(store.GetNextStarAchievementKey(60, Stars), std::nullopt);
    EXPECT_EQ(store.GetNextStarAchievementKey(60, SkinsAndThemes), std::nullopt);  // its first key is no number
    EXPECT_THAT(TakeReports(), SizeIs(2));
}

TEST_F(ProgressStore, AConfirmationCountsOnlyForTheStoredId) {
    // An id other than the stored one changes nothing and doesn't even cause a save.
    store.SetGoogleAchievementReported("another id", "5", Level, IsReported);
    EXPECT_EQ(StoredText(), "");
    store.SetGoogleAchievementReported("ml_level_000000005", "5", Level, IsReported);
    EXPECT_EQ(store.GetGoogleAchievementReport("5", Level, IsReported), true);
    EXPECT_EQ(store.GetGoogleAchievementReport("5", Level, IsAchived), false);
    // An unknown key gives no value at all and one report, which is different from the false of a
    // known entry.
    EXPECT_EQ(store.GetGoogleAchievementReport("6", Level, IsAchived), std::nullopt);
    EXPECT_THAT(TakeReports(), ElementsAre("Key not Found Exception in gameData manager class"));
}

// The first four texts can't be parsed or hold a value of the wrong kind or size, such as a total
// beyond the int range, and are reported. The last two can be read but hold no data, and aren't.
// In either case each getter returns its empty result and each setter leaves the text alone, so a
// player's damaged progress isn't replaced by defaults.
TEST_F(ProgressStore, AnUnusableTextGivesEmptyResultsAndIsNeverWrittenOver) {
    const std::vector<std::pair<std::string, bool>> textsAndWhetherReported{
        {"not json", true},
        {R"({"V1":{"level_data":{"1":{"is_unlocked":"yes"}}}})", true},
        {R"({"V1":{"game_stats":{"total_energy_consumed":99999999999}}})", true},
        {std::string(10'000, '['), true},
        {"null", false},
        {R"({"V1":{}})", false},
    };
    for (const auto& [text, reported] : textsAndWhetherReported) {
        // One of the texts is 10,000 brackets long, so the trace shows only its beginning.
        SCOPED_TRACE(text.substr(0, 80));
        preferences.SetString(support::kProgressKey, text);
        // Drops the reports of the previous text, so that the first reading below is judged by its
        // own.
        TakeReports();
        EXPECT_FALSE(store.GetLevelInfo<bool>("1", LevelUnlock));
        EXPECT_THAT(TakeReports(), SizeIs(reported ? 1 : 0));
        EXPECT_EQ(store.GetCompletionCount(LevelStar), std::nullopt);
        EXPECT_EQ(store.GetGameStatistics<int>(Energies), 0);
        EXPECT_EQ(store.GetLeaderBoardId("total_stars"), std::nullopt);
        EXPECT_EQ(store.GetAchievementId("5", Level), std::nullopt);
        EXPECT_EQ(store.GetEnergyThresholds(), std::nullopt);
        store.SetLevelInfo(true, "1", LevelCompletion);
        store.SetGameStatistics(1, Energies);
        store.SetGoogleAchievementReported("ml_level_000000005", "5", Level, IsAchived);
        EXPECT_EQ(StoredText(), text);
    }
}

// The failed save loses nothing: the store keeps the changed star count, and the next save, made
// for an unrelated total, writes it too.
TEST_F(ProgressStore, AFullDiskIsReportedAndTheChangeGoesWithTheNextSave) {
    preferences.diskFull = true;
    store.SetLevelInfo(2, "1", LevelStar);
    EXPECT_THAT(TakeReports(), ElementsAre("No space left on device"));
    preferences.diskFull = false;
    store.SetGameStatistics(1, Energies);
    EXPECT_EQ(Flushed("/level_data/1/star_count"), 2);
}

// The walk goes through the keys in order. 5 is handed over, 10 is a null record, 15 has an empty
// id, 20 is already confirmed and 30 is handed over. The null flag of 40 ends the walk, so 50 is
// never reached although it is achieved. The skipped 10 and 15 and the end at 40 make one report
// each.
TEST_F(ProgressStore, PendingAchievementsGoAFrameApartPastBadEntriesUntilANullFlag) {
    const std::string list = "/report_achievements/level/";
    for (const auto* key : {"5", "15", "20", "30", "50"}) Store(list + key + "/google/is_achieved", true);
    Store(list + "10", nullptr);
    Store(list + "15/google/achievement_id", "");
    Store(list + "20/google/is_reported", true);
    Store(list + "40/google/is_achieved", nullptr);

    std::vector<std::string> handed;
    App().StartRoutine(store.ReportPendingAchievementsAsync(
        Level, [&](const std::string& id, const std::string& key, auto) { handed.push_back(key + " " + id); }));
    // Starting the routine hands over nothing by itself; the first achievement needs a frame.
    EXPECT_THAT(handed, IsEmpty());
    Frames();
    EXPECT_THAT(handed, SizeIs(1));
    Frames(5);
    EXPECT_THAT(handed, ElementsAre("5 ml_level_000000005", "30 ml_level_000000030"));
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("The Value is Null for 10 Key"),
                                           HasSubstr("null or empty for key '15'"), HasSubstr("Null expection Found")));
}

// The callback confirms each entry and then wipes the preferences, so after the first key the
// stored document no longer marks 10 and 15 as achieved. Both are still handed over, because the
// walk goes on with the entries as it first read them.
TEST_F(ProgressStore, PendingAchievementsAreWalkedAsReadWhateverChangesMeanwhile) {
    const std::string list = "/report_achievements/level/";
    for (const auto* key : {"5", "10", "15"}) Store(list + key + "/google/is_achieved", true);
    std::vector<std::string> handed;
    App().StartRoutine(store.ReportPendingAchievementsAsync(
        Level, [&](const std::string& id, const std::string& key, AchievementType type) {
            handed.push_back(key);
            store.SetGoogleAchievementReported(id, key, type, IsReported);
            // As the debug reset does.
            preferences.DeleteAll();
        }));
    Frames(4);
    EXPECT_THAT(handed, ElementsAre("5", "10", "15"));
    // The last wipe removed the stored text, so the built-in flag, which is false, is read again.
    EXPECT_EQ(store.GetGoogleAchievementReport("5", Level, IsAchived), false);
}

}  // namespace
}  // namespace game
