/*
 * Checks the reading of level files and the tools that judge levels. Broken texts must give errors
 * that name the field, and a solution written into a text must read back the same. The level
 * checks play shots on a Bench, or make up an Outcome by hand, and look at the faults found.
 * Angles are in degrees, with 0 to the right and 90 straight up. The physics steps 0.02 s at a
 * time, which is why the tests count 50 steps to a second and 60 to the 1.2 s of a rest check.
 */
#include "scenes/playfield/level_file.h"

#include <gmock/gmock.h>

#include "game/playfield/ghost/ghost_damage_handler.h"
#include "levels/check.h"
#include "levels/solve.h"

namespace scenes {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The members follow a comma, so they must not be empty. With the ghost at (0, -3) and the goal at
// (0, 3), the direct shot is at 90 degrees.
std::string With(const std::string& members) {
    return R"({"idea": "Test.", "ghost": [0, -3], "goal": [0, 3], )" + members + "}";
}

// Takes one object, several parted by commas, or nothing for an empty field.
std::string WithObstacle(const std::string& obstacle) {
    return With(R"("obstacles": [)" + obstacle + "]");
}

// The message must start with the file and the path of the field, with list entries counted from
// 0. The 100000 nested brackets must end in an ordinary error and not in a stack overflow. The
// three points of the block lie on one line and so enclose no area.
TEST(LevelFile, AnErrorNamesTheFileAndTheField) {
    const std::pair<std::string, const char*> cases[] = {
        {"{", "not JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), "must be an object"},
        {R"({"idea": "Test.", "goal": [0, 3]})", "ghost: is missing"},
        {R"({"idea": "Test.", "ghost": [9, 0], "goal": [0, 3]})", "ghost: must be [x, y]"},
        {With(R"("budget": 3)"), "budget: no such field"},
        {With(R"("tutorial": {"sentence": "", "degrees": 0})"), "tutorial.sentence: must be one line"},
        {WithObstacle(R"({"kind": "dragon", "at": [0, 0]})"), "obstacles[0].kind: must be one of"},
        {WithObstacle(R"({"kind": "jelly", "at": [0, 0], "radius": 1, "divisor": 0})"), "obstacles[0].divisor: must"},
        {WithObstacle(R"({"kind": "block", "at": [0, 0], "points": [[0, 0], [1, 0], [2, 0]]})"), "obstacles[0].points"},
        {WithObstacle(R"({"kind": "brick", "at": [0, 0], "count": 9})"), "obstacles[0].count: takes the row out"},
    };
    for (const auto& [text, problem] : cases) {
        EXPECT_THAT([&text = text] { ParseLevel(text, "l_aa.json"); },
                    testing::ThrowsMessage<LevelError>(StartsWith(std::string("l_aa.json: ") + problem)));
    }
}

TEST(LevelFile, StoringASolutionLeavesTheRestOfTheTextAlone) {
    const std::string text = "{\n  \"idea\": \"Test.\",\n  \"ghost\": [0, -3],\n  \"goal\": [0, 3]\n}\n";
    // Stored twice, so the second solution has to take the place of the first and not follow it.
    // The text is compared up to the goal's closing bracket, as what comes after it changes.
    const std::string stored = authoring::WithSolution(authoring::WithSolution(text, {10, 2, 1}), {91.5f, 1.4f, 2});
    EXPECT_THAT(stored, StartsWith(text.substr(0, text.rfind(']'))));
    const LevelFile::Shot shot = ParseLevel(stored, "stored").solution.value();
    EXPECT_EQ(std::tuple(shot.degrees, shot.pull, shot.wait), std::tuple(91.5f, 1.4f, 2.f));
}

TEST(LevelCheck, FindsEachKindOfFault) {
    authoring::Bench bench;
    // Faults of the layout and of the shot go into one list. The empty field with a shot at 90
    // gives none, so what the later calls find comes from the one thing they change.
    const auto faults = [&bench](const std::string& obstacles, const authoring::Shot& shot) {
        const auto level = authoring::Level::FromText(1, WithObstacle(obstacles));
        std::vector<std::string> found = authoring::LayoutFaults(bench, level);
        std::ranges::move(authoring::ShotFaults(bench, level, shot), std::back_inserter(found));
        return found;
    };
    EXPECT_THAT(faults("", {90}), IsEmpty());
    EXPECT_THAT(faults("", {0}), Contains(HasSubstr("no three stars")));
    EXPECT_THAT(faults("", {90, 2, 0.5f}), Contains(HasSubstr("waits less")));
    EXPECT_THAT(faults(R"({"kind": "wisp", "at": [3, 6.5]})", {90}), Contains(HasSubstr("into the HUD")));
    EXPECT_THAT(faults(R"({"kind": "mover", "at": [2, -3], "size": [0.5, 0.5], "speed": 1})", {90}),
                Contains(HasSubstr("waiting ghost")));
    // The gap runs from x = -0.4 to 0.4, which is 0.8 at most, before the borders' own thickness
    // is taken off.
    EXPECT_THAT(faults(R"({"kind": "border", "from": [-3.6, 2], "to": [-0.4, 2]},
                          {"kind": "border", "from": [0.4, 2], "to": [3.6, 2]})",
                       {90}),
                Contains(HasSubstr("narrower")));
}

TEST(LevelCheck, MissesAsAHandMight) {
    // The lantern is caught within asin(0.76 / 6) = 7.28° of straight up, and three stars within 9.97 s.
    authoring::Bench bench;
    const auto level = authoring::Level::FromText(1, With(R"("obstacles": [])"));
    EXPECT_THAT(authoring::ShotFaults(bench, level, {97}),
                ElementsAre(StartsWith("no three stars 0.28° above the solution")))
        << "the window of 14.5° is wide enough, but the lantern's edge is closer to the shot than a hand can aim";
    // The wait counts towards the three-star time: 8.5 s leaves 0.10 s to spare and is a fault,
    // while 8.3 s leaves about 0.30 s and is not.
    EXPECT_THAT(authoring::ShotFaults(bench, level, {90, 2, 8.5f}),
                ElementsAre(StartsWith("a shot within a hand's miss wins only 0.10 s before the three-star line")));
    EXPECT_THAT(authoring::ShotFaults(bench, level, {90, 2, 8.3f}), IsEmpty());

    // At 97.1 some 0.177 degrees remain above, so 17 steps of 0.01 still win and the 18th loses.
    // Below, a whole degree holds no loss, and the search ends there.
    const auto hand = authoring::MeasureHand(bench, level, {97.1f});
    EXPECT_EQ(std::tuple(hand.belowDegrees, hand.aboveDegrees), std::tuple(1.f, 0.17f)) << "as far as it is followed";
    EXPECT_FALSE(hand.belowLoss);
    EXPECT_EQ(hand.aboveLoss.value().steps, 18);

    // The further below 92° a shot leaves, the more of a slab of jelly it grazes and the later it arrives. The time to
    // spare is that of the slowest shot within a hand's miss: not the aimed shot's, nor that of a shot beyond the miss.
    const auto grazed = authoring::Level::FromText(
        1, WithObstacle(R"({"kind": "jelly", "at": [0.38, 0.5], "size": [0.26, 1], "divisor": 1.02})"));
    const authoring::Shot aimed{92};
    // The fourth argument sets how far from the aimed shot to look, and 0 plays that shot alone.
    // Without it the search goes on to a whole degree, but the time to spare must still be that of
    // the hand's miss. The margins of 0.05 s keep the three times apart, so the equality at the
    // end tells which one was taken.
    const float aimedOnly = authoring::MeasureHand(bench, grazed, aimed, 0).spareSeconds;
    const float withinMiss = authoring::MeasureHand(bench, grazed, aimed, authoring::kHandMissDegrees).spareSeconds;
    const auto followed = authoring::MeasureHand(bench, grazed, aimed);
    EXPECT_EQ(followed.belowDegrees, 1);
    EXPECT_LT(bench.Play(grazed, {91}).spareSeconds, withinMiss - 0.05f) << "a shot beyond the miss is later";
    EXPECT_LT(withinMiss, aimedOnly - 0.05f);
    EXPECT_EQ(followed.spareSeconds, withinMiss);
}

TEST(LevelCheck, SeesAStillGhostThatARaftShovesTakenOnlyOnceItLiesStillAgain) {
    // Level 67's raft reaches the ghost 1.1 s after it has come to rest by the left wall, and shoves it on.
    using game::GhostDamageHandler;
    authoring::Bench bench;
    const auto level = authoring::Level::Load(67, support::AssetsFolder() / "levels");
    const auto outcome = bench.Play(level, {153.97f, 0.8f, 3.075f}, authoring::Bench::Patience::ToTheEnd);
    const std::vector<engine::Vec2>& path = outcome.path;
    ASSERT_TRUE(outcome.over);
    // The loop below looks back 50 places, so the path must be longer than that.
    ASSERT_GT(path.size(), 50);
    EXPECT_EQ(outcome.stars, 0);
    EXPECT_LE(outcome.bounces, level.budget) << "it was lost at rest";
    EXPECT_THAT(outcome.touched, Contains("mover#19"));
    bool layElsewhere = false;
    for (std::size_t i = 50; i < path.size(); ++i) {
        // The ghost is at the same place as a second earlier, yet farther than the still radius
        // from where it ended, so it was moved on after lying still. That earlier rest must not
        // decide whether it was taken while moving; the end of the path does.
        layElsewhere |= path[i] == path[i - 50] && (path[i] - path.back()).Length() > GhostDamageHandler::kStillRadius;
    }
    EXPECT_TRUE(layElsewhere) << "it lay still for a second before the raft shoved it on";
    EXPECT_FALSE(authoring::TakenWhileMoving(level, outcome)) << "it was taken while the raft still shoved it";
}

TEST(LevelCheck, SeesNoGhostTakenWhileItMovesInAFieldUnderABarOrInTheLastStepOfAFrameNorWhileItIsStruck) {
    using game::GhostDamageHandler;
    enum class Blow {
        None,
        /// It lay still, and something struck it on.
        StruckOn,
        /// It lay still, and something began to touch it, at a cost of a bounce, where it lay.
        StruckWhereItLay,
    };
    struct Case {
        int level;
        authoring::Shot shot;
        // The physics keeps to 50 steps a second, so this rate decides how the steps fall into
        // frames: on average 0.83 a frame at 60 and 1.67 at 30. Some of the cases turn on the last
        // step of a frame.
        double framesPerSecond;
        Blow blow;
        const char* what;
    };
    const Case cases[] = {
        {87, {45.6296f, 1.0725f, 4.4535f}, 60, Blow::None, "l_di: hops under the stone in the field"},
        {86, {299.3578f, 0.6119f, 0.3691f}, 60, Blow::StruckOn, "l_dh: the bar's tip strikes it as it lies still"},
        {96,
         {224.3025f, 0.6742f, 0.3111f},
         30,
         Blow::StruckOn,
         "l_dr: a bar that turns once a frame, every second step empty"},
        {60, {126.5156f, 1.7566f, 2.9968f}, 60, Blow::None, "l_ch: the raft pops it out in the last step of a frame"},
        {20, {135, 1, 2}, 60, Blow::None, "l_at: it moves on in the last step of the frame that ends its rest check"},
        {86,
         {192.0306f, 1.0395f, 2.0773f},
         60,
         Blow::StruckWhereItLay,
         "l_dh: the bar's tip strikes it twice against the wall, and it stays where it lay"},
        {44, {84.5597f, 1.0548f, 1.1764f}, 60, Blow::StruckWhereItLay, "l_br: a slow bar presses into it"},
    };
    authoring::Bench bench;
    for (const Case& test : cases) {
        const auto level = authoring::Level::Load(test.level, support::AssetsFolder() / "levels");
        const auto outcome = bench.Play(level, test.shot, authoring::Bench::Patience::ToTheEnd, test.framesPerSecond);
        ASSERT_TRUE(outcome.over) << test.what;
        EXPECT_LE(outcome.seconds - test.shot.wait, 30) << test.what;
        EXPECT_FALSE(authoring::TakenWhileMoving(level, outcome)) << test.what;
        EXPECT_FALSE(authoring::StruckWhileResting(level, outcome)) << test.what;
        // No stars with bounces left means lost at rest. The lower bound is 1.2 s and not the
        // usual 0.3 + 1.2 = 1.5 s, because a blow starts the wait again from its own step.
        if (outcome.stars == 0 && outcome.bounces <= level.budget) {
            // Less a float's rounding of 60 steps.
            EXPECT_THAT(authoring::StillSeconds(outcome), testing::AllOf(testing::Ge(1.2f - 1e-4f), testing::Le(2)))
                << test.what << ": lost at rest, it lay still for the rest check, and not long over";
        }
        const auto& path = outcome.path;
        const auto near = [](engine::Vec2 place) {
            return [place](engine::Vec2 other) { return (other - place).Length() < GhostDamageHandler::kStillRadius; };
        };
        // Twice 15 steps, or 0.6 s. It is signed because it is compared with distances between
        // iterators.
        const auto still = static_cast<std::ptrdiff_t>(2 * GhostDamageHandler::kStillSteps);
        if (test.blow == Blow::StruckOn) {
            // Somewhere before it was taken, it lay still for twice the stillness window, and then moved on.
            bool moved = false;
            // Starts 30 places in, so that at - still stays inside the path; a shorter path skips
            // the loop and fails the check below. The search ends at a place that the 30 before it
            // lie near and some later one does not.
            for (auto at = path.begin() + std::min(still, std::ssize(path)); at != path.end() && !moved; ++at) {
                moved = std::all_of(at - still, at, near(*at)) && !std::all_of(at, path.end(), near(*at));
            }
            EXPECT_TRUE(moved) << test.what << ": it lay still and was struck on";
        } else if (test.blow == Blow::StruckWhereItLay) {
            ASSERT_FALSE(outcome.struck.empty()) << test.what;
            // The entries of struck are indices into path. The next line makes sure that more than
            // 30 places come before the blow, or blow - still would point before the start.
            const auto blow = path.begin() + static_cast<std::ptrdiff_t>(outcome.struck.back());
            ASSERT_GT(blow - path.begin(), still) << test.what;
            EXPECT_TRUE(std::all_of(blow - still, blow, near(*blow)))
                << test.what << ": it lay still where the last blow left it";
            // 1.2 / 0.02 is 60 steps. Rounding keeps a quotient that falls just short of 60 from
            // being cut to 59.
            EXPECT_GE(path.end() - 1 - blow, std::lround(GhostDamageHandler::kRestCheckSeconds / engine::kPhysicsStep))
                << test.what << ": taken within the rest check of the blow";
        }
    }
}

TEST(LevelCheck, TellsAGhostTakenWhileItMovedAndHowLongAStillOneLay) {
    using game::GhostDamageHandler;
    const auto level = authoring::Level::FromText(1, With(R"("obstacles": [])"));
    // Makes an ended attempt and leaves the stars and bounces at their defaults, which the checks
    // take for a loss at rest.
    const auto lostAtRest = [](std::vector<engine::Vec2> path) {
        authoring::Outcome outcome;
        outcome.over = true;
        outcome.path = std::move(path);
        return outcome;
    };
    // 100 places are 99 steps. The first 15 go into seeing that the ghost is still, which leaves
    // 84 * 0.02 = 1.68 s; with those 0.3 s added back it is 1.98 s.
    const std::vector<engine::Vec2> still(100, {1, 1});
    EXPECT_FALSE(authoring::TakenWhileMoving(level, lostAtRest(still)));
    // Still at each place from the 16th on, and so since 0.3 s before it.
    EXPECT_FLOAT_EQ(authoring::StillSeconds(lostAtRest(still)),
                    84 * engine::kPhysicsStep + GhostDamageHandler::kStillSeconds);

    // 4 pixels, far less than the ghost's own size, at the last step, at the first of the last 0.3 s or between.
    for (const std::size_t moved : {still.size() - 1, still.size() - 1 - GhostDamageHandler::kStillSteps,
                                    still.size() - 1 - GhostDamageHandler::kStillSteps / 2}) {
        auto path = still;
        // The shifted steps are 99, 84 and 92 (99 - 7, as 15 / 2 is cut to 7): both ends of the
        // still window and its middle. A single shifted place is enough to count as moving and to
        // bring the still time to 0.
        path[moved] += {0.04f, 0};
        EXPECT_TRUE(authoring::TakenWhileMoving(level, lostAtRest(path))) << "moved at step " << moved;
        EXPECT_EQ(authoring::StillSeconds(lostAtRest(path)), 0) << "moved at step " << moved;
    }

    // A contact that cost a bounce within the last 1.2 s, counted from the place that its step left the ghost, though
    // it left the ghost where it lay; and a blow starts the still wait again.
    const std::size_t taken = still.size() - 1;
    // With the end at 99, a blow at 39 lies exactly 60 steps back and is not counted. At 40 it is
    // 59 * 0.02 = 1.18 s back and is.
    const std::size_t checkSteps = 60;
    const std::tuple<std::vector<std::size_t>, bool, float> blows[] = {
        {{}, false, 1.98f},
        {{taken - checkSteps}, false, 1.2f},
        {{taken - checkSteps + 1}, true, 1.18f},
        {{taken}, true, 0},
    };
    for (const auto& [struck, counted, seconds] : blows) {
        auto outcome = lostAtRest(still);
        outcome.bounces = static_cast<int>(struck.size());
        outcome.struck = struck;
        EXPECT_EQ(authoring::StruckWhileResting(level, outcome), counted) << testing::PrintToString(struck);
        EXPECT_NEAR(authoring::StillSeconds(outcome), seconds, 1e-4) << testing::PrintToString(struck);
        outcome.stars = 3;
        EXPECT_FALSE(authoring::StruckWhileResting(level, outcome)) << "a win is not lost at rest";
    }

    // Every ghost taken while it moved or while it was struck is a fault, however many others there were.
    authoring::Report many;
    many.lostAtRest = 1000;
    EXPECT_THAT(authoring::AttemptFaults(many), IsEmpty());
    many.takenWhileMoving = 1;
    EXPECT_THAT(authoring::AttemptFaults(many),
                ElementsAre("1 of 1000 attempts lost at rest were taken while the ghost moved"));
    many.takenWhileMoving = 0;
    many.struckAtRest = 1;
    EXPECT_THAT(authoring::AttemptFaults(many),
                ElementsAre("1 of 1000 attempts lost at rest were taken within 1.2 s of a contact"));

    // The summary tells the longest still wait of all the levels, and where it was.
    authoring::Report first;
    first.id = "l_aa";
    first.attemptSeconds = {3};
    first.lostAtRest = 1;
    first.longestStillSeconds = 1.5f;
    // Copied from the first, so each has one attempt lost at rest. The counts add up to 2, 1 and
    // 0, while the still time is the larger of 1.5 and 1.9 and brings the id of its level along.
    authoring::Report second = first;
    second.id = "l_ab";
    second.longestStillSeconds = 1.9f;
    second.takenWhileMoving = 1;
    const auto lengths = authoring::MeasureAttempts({first, second});
    EXPECT_EQ(
        std::tuple(lengths.lostAtRest, lengths.takenWhileMoving, lengths.struckAtRest, lengths.longestStillSeconds),
        std::tuple(2u, 1u, 0u, 1.9f));
    EXPECT_EQ(lengths.longestStillLevel, "l_ab");
}

TEST(LevelCheck, ReportsTheLongestStillWaitOfALevelsShots) {
    authoring::Bench bench;
    const auto report = authoring::Check(bench, authoring::Level::Load(1, support::AssetsFolder() / "levels"));
    // With no shot lost at rest, the bounds on the still time would say nothing.
    ASSERT_GT(report.lostAtRest, 0u) << "some of the swept shots of level 1 come to rest";
    EXPECT_EQ(report.takenWhileMoving, 0u);
    // A ghost lies still for 0.3 s before its rest check begins, and goes 1.2 s later.
    EXPECT_THAT(report.longestStillSeconds, testing::AllOf(testing::Ge(1.5f), testing::Le(2.f)));
    EXPECT_THAT(report.faults, IsEmpty());
}

TEST(LevelSolver, KeepsAWindowAcrossZeroDegreesWholeAndChoosesTheOneAskedFor) {
    const auto level = authoring::Level::FromText(1, R"({"idea": "Test.", "ghost": [-1.5, 0], "goal": [2, 0]})");
    const auto sweep =
        authoring::SweepDirections(level, kFullPull, 1, 2, authoring::Bench::Patience::WhileThreeStarsArePossible, 2);
    // The direct shot is at 0 degrees, so the winning angles lie on both sides of the jump from
    // 360 to 0. Kept whole, they run from -12 to 12, which is 24 wide with its middle at 0. Cut at
    // the jump, they would give two halves of about 12, each with its middle off zero.
    const auto widest = authoring::ChooseSolution(level, {sweep}, std::nullopt).window.value();
    EXPECT_EQ(widest.middle.degrees, 0);
    EXPECT_EQ(widest.widthDegrees, 24) << "the lantern is caught within asin(0.76 / 3.5) = 12.5° to either side";
    // Asked for 180, the choice must leave the wider window aside and take a shot that starts away
    // from the goal and comes back off a wall.
    const auto banked = authoring::ChooseSolution(level, {sweep}, 180).window.value();
    EXPECT_THAT(banked.outcome.touched, testing::ElementsAre("Wall"));
}

}  // namespace
}  // namespace scenes
