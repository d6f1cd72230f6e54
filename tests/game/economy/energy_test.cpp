/*
 * Drives the lives through a clock the tests move by hand and checks counts, countdown texts,
 * announcements and stored values. Load writes a state to the preferences, has the manager read it
 * and then starts recording announcements. Pass moves the clock and lets the manager catch up,
 * while Restart followed by Initialize stands for a killed game that is opened again. Countdowns
 * are stored in minutes and shown as minutes and seconds.
 */
#include <limits>

#include "economy_fixture.h"
#include "game/economy/energy_manager.h"
#include "game/progress/game_progress_manager.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kMostInt = std::numeric_limits<int>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Lives : support::EconomyTest {
    static EnergyManager& Energy() { return EnergyManager::Instance(); }
    static int Spent() { return GameProgressManager::Instance().GetGameStatistics<int>(GameStatisticType::Energies); }
    static std::string Countdown() { return Energy().GetCurrentEnergyRegenerationTime(); }

    /// Loads this stored state, with a cap of 24, an hour for each life and two minutes of unlimited lives.
    void Load(int lives, float countdown) {
        preferences.SetInt("CurrentEnergies", lives);
        preferences.SetFloat("EnergyRegenerationDuration", countdown);
        Initialize();
        // Cleared after Initialize, since the subscription of an earlier Load is still listening
        // while the state is read. Assigning the new subscription then replaces the old one, so
        // repeated loads record an announcement once.
        announced.clear();
        listening = EnergyManager::EnergyRegainedEvent().Subscribe([this](int count) { announced.push_back(count); });
    }

    static void Initialize() { Energy().InitializeEnergyData(24, 60, 2); }

    void Pass(std::chrono::seconds time) {
        clock.now += time;
        Energy().UpdateTimers();
    }

    std::vector<int> announced;
    engine::Subscription listening;
};

TEST_F(Lives, ANewPlayerIsFullAndASpentLifeIsSavedAndCounted) {
    Initialize();
    EXPECT_EQ(Countdown(), "Full");
    EXPECT_TRUE(Energy().UseEnergy());
    EXPECT_EQ(Countdown(), "60:00");
    Restart();
    Initialize();
    EXPECT_EQ(Energy().CurrentEnergies(), 23);
    EXPECT_EQ(Spent(), 1);
}

// Both UseEnergy and HasEnergy raise the refusal event when no life is left, hence two refusals.
TEST_F(Lives, WithNoneLeftAStartIsRefusedAndNothingIsStored) {
    Load(1, 10);
    int refusals = 0;
    EnergyManager::NotEnoughEnergyEvent().Attach([&] { ++refusals; });
    EXPECT_TRUE(Energy().HasEnergy());
    EXPECT_TRUE(Energy().UseEnergy());

    // The clock moves on after this copy, so a refusal that saved a new time or countdown would
    // show up as a difference.
    const auto stored = preferences.values;
    clock.now += 1min;
    EXPECT_FALSE(Energy().UseEnergy());
    EXPECT_FALSE(Energy().HasEnergy());
    EXPECT_EQ(refusals, 2);
    EXPECT_THAT(announced, ElementsAre(0));
    EXPECT_EQ(preferences.values, stored);
}

TEST_F(Lives, ComeBackOneForEachPeriod) {
    struct Case {
        int lives;
        float countdown;
        std::chrono::seconds passed;
        std::vector<int> announced;
        float countdownAfter;
    };
    // The columns are lives, minutes to the next life, time passed, counts announced and minutes
    // left afterwards. With 3 lives, 10 minutes to go and 100 passed, the fourth life comes after
    // 10 and the fifth after 70. The remaining 30 count towards the sixth, which leaves 30. Full
    // lives stop the countdown, so 24 with 5 minutes stays at 5.
    const std::vector<Case> cases{
        {3, 10, 9min, {}, 1},           {3, 10, 10min, {4}, 60},  {3, 10, 100min, {4, 5}, 30},
        {3, 10, 130min, {4, 5, 6}, 60}, {22, 10, 69min, {23}, 1}, {22, 10, 71min, {23, 24}, 60},
        {23, 5, 200min, {24}, 60},                                // what is left over at the cap is dropped
        {24, 5, 200min, {}, 5},         {3, 50, -30min, {}, 80},  // the clock was set back
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.lives << " lives, " << test.passed.count() << " s");
        preferences.DeleteAll();
        Load(test.lives, test.countdown);
        Pass(test.passed);
        // The countdown reaches the preferences through this call, so it has to come before the
        // reading below.
        Energy().SaveEnergyState();
        EXPECT_EQ(announced, test.announced);
        EXPECT_EQ(Energy().CurrentEnergies(), test.lives + std::ssize(test.announced));
        EXPECT_EQ(preferences.GetFloat("EnergyRegenerationDuration", -1), test.countdownAfter);
    }
}

// Of the 100 minutes away, 10 and 60 bring two lives and 30 run into the next period. The second
// run adds no time and must still find 5 lives, so the credit has to be stored as soon as it is
// given. The prefix accepts 29:50 to 29:59.
TEST_F(Lives, TimeAwayIsCreditedOnceHoweverOftenTheGameIsKilled) {
    Load(3, 10);
    Energy().SaveEnergyState();
    clock.now += 100min;
    for (int run = 0; run < 2; ++run) {
        Restart();
        Initialize();
        EXPECT_EQ(Energy().CurrentEnergies(), 5);
        EXPECT_THAT(Countdown(), testing::StartsWith("29:5"));
    }
}

TEST_F(Lives, AnUnreadableExitTimeIsForgottenAndEarnsNothing) {
    preferences.SetString("GameExitTime", "last Tuesday");
    Load(3, 10);
    EXPECT_EQ(Energy().CurrentEnergies(), 3);
    EXPECT_FALSE(preferences.HasKey("GameExitTime"));
}

TEST_F(Lives, StoredValuesAreBroughtIntoRangeAndShownAsMinutesAndSeconds) {
    // Seconds are cut off, not rounded: 0.999 minutes are 59.94 seconds and show as 00:59. Minutes
    // do not roll over into hours. A countdown that is zero, negative or not a number counts as
    // just ended, which earns one life and a new period, however far below zero it lies.
    const std::vector<std::tuple<int, float, int, std::string>> cases{
        {3, 2.5f, 3, "02:30"}, {3, 0.999f, 3, "00:59"}, {3, 125.25f, 3, "125:15"}, {99, 5, 24, "Full"},
        {-4, 5, 0, "05:00"},   {3, 0, 4, "60:00"},      {3, -1e30f, 4, "60:00"},   {3, kNaN, 4, "60:00"},
        {3, 90, 3, "90:00"},  // longer than a period, as after the clock was set back
    };
    for (const auto& [stored, countdown, lives, text] : cases) {
        Load(stored, countdown);
        EXPECT_EQ(Energy().CurrentEnergies(), lives) << countdown;
        EXPECT_EQ(Countdown(), text);
    }
}

TEST_F(Lives, AbsurdLimitsNeitherHangNorOverflow) {
    // A period that is zero, negative, tiny or not a number fills the lives to the cap at once.
    // With a period of 1, the stored minute brings the first life and the other 999,999 minutes
    // one each. An infinite period still pays the life whose countdown was already running. A
    // negative cap means no lives.
    const std::vector<std::tuple<int, float, int>> capPeriodAndLives{
        {kMostInt, 0, kMostInt},
        {kMostInt, -5, kMostInt},
        {kMostInt, 1e-30f, kMostInt},
        {kMostInt, kNaN, kMostInt},
        {kMostInt, 1, 1'000'000},
        {kMostInt, kInfinity, 1},
        {-3, 60, 0},
    };
    for (const auto& [cap, period, lives] : capPeriodAndLives) {
        Load(0, 1);
        Energy().InitializeEnergyData(cap, period, kNaN);
        Pass(1'000'000min);
        EXPECT_EQ(Energy().CurrentEnergies(), lives) << period;
        // Without a life gained nothing was announced, and back() must not be called on an empty
        // vector.
        if (lives > 0) {
            EXPECT_EQ(announced.back(), lives);
        }
    }
    Load(3, kInfinity);
    EXPECT_THAT(Countdown(), testing::MatchesRegex("[1-9][0-9]*:[0-5][0-9]"));
}

TEST_F(Lives, AddedOnesStayBetweenNoneAndTheCap) {
    Load(3, 10);
    // The sums run 3 + 15 = 18, then up to the cap of 24, down to 0 and back to 2. The clamped
    // count is what gets announced.
    for (const int amount : {15, kMostInt, -kMostInt, 2}) Energy().AddEnergies(amount);
    EXPECT_THAT(announced, ElementsAre(18, 24, 0, 2));
    Restart();
    EXPECT_EQ(preferences.GetInt("CurrentEnergies", -1), 2);
}

// The ordinary countdown runs on under the unlimited one: 10 minutes less 30 and 90 seconds leave
// 08:00. A free start spends nothing and is not counted. The end of the unlimited time announces
// the unchanged count once more, which is the second 0.
TEST_F(Lives, UnlimitedOnesAreFreeUntilTheirTimeIsUp) {
    Load(0, 10);
    clock.now += 30s;
    Energy().StartUnlimitedEnergy();
    EXPECT_TRUE(Energy().HasEnergy());
    EXPECT_TRUE(Energy().UseEnergy());
    EXPECT_EQ(Spent(), 0);
    Pass(90s);
    EXPECT_EQ(Energy().GetUnlimitedEnergyDuration(), "00:30");
    EXPECT_EQ(Countdown(), "08:00");
    EXPECT_THAT(announced, ElementsAre(0));

    Pass(30s);
    EXPECT_THAT(announced, ElementsAre(0, 0));
    EXPECT_EQ(Energy().GetUnlimitedEnergyDuration(), "");
    EXPECT_FALSE(Energy().UseEnergy());
}

// Two restarts, a minute apart, use up the two minutes. Had the first one begun the time anew, the
// second would still find it active.
TEST_F(Lives, UnlimitedOnesSurviveARestartAndRunOutWhileAway) {
    Load(0, 10);
    Energy().StartUnlimitedEnergy();
    for (const bool active : {true, false}) {
        clock.now += 1min;
        Restart();
        Initialize();
        EXPECT_EQ(Energy().IsUnlimitedEnergyActive(), active);
    }
}

TEST_F(Lives, AFailedLoadGivesFullLivesAndIsReported) {
    // A countdown of 0 earns a life during loading, so this handler throws inside Initialize. The
    // manager then drops the stored state, unlimited time included, and falls back to the cap.
    EnergyManager::EnergyRegainedEvent().Attach([](int) { throw std::runtime_error("broken display"); });
    preferences.SetInt("HasUnlimitedEnergy", 1);
    preferences.SetFloat("UnlimitedEnergyCountdownTimer", 5);
    Load(3, 0);
    EXPECT_EQ(Energy().CurrentEnergies(), 24);
    EXPECT_FALSE(Energy().IsUnlimitedEnergyActive());
    EXPECT_THAT(backend.reports, ElementsAre("broken display"));
}

TEST_F(Lives, AFullDiskIsReportedAndTheLevelStillStarts) {
    Load(3, 10);
    preferences.diskFull = true;
    EXPECT_TRUE(Energy().UseEnergy());
    EXPECT_EQ(Energy().CurrentEnergies(), 2);
    EXPECT_THAT(backend.reports, testing::Contains("No space left on device"));
    EXPECT_THAT(preferences.flushed, IsEmpty());
}

}  // namespace
}  // namespace game
