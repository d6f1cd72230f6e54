#include "scenes/playfield/level_file.h"

#include <gmock/gmock.h>

#include "levels/check.h"
#include "levels/solve.h"

namespace scenes {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

std::string With(const std::string& members) {
    return R"({"idea": "Test.", "ghost": [0, -3], "goal": [0, 3], )" + members + "}";
}

std::string WithObstacle(const std::string& obstacle) {
    return With(R"("obstacles": [)" + obstacle + "]");
}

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
    const std::string stored = authoring::WithSolution(authoring::WithSolution(text, {10, 2, 1}), {91.5f, 1.4f, 2});
    EXPECT_THAT(stored, StartsWith(text.substr(0, text.rfind(']'))));
    const LevelFile::Shot shot = ParseLevel(stored, "stored").solution.value();
    EXPECT_EQ(std::tuple(shot.degrees, shot.pull, shot.wait), std::tuple(91.5f, 1.4f, 2.f));
}

TEST(LevelCheck, FindsEachKindOfFault) {
    authoring::Bench bench;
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
    EXPECT_THAT(authoring::ShotFaults(bench, level, {90, 2, 8.5f}),
                ElementsAre(StartsWith("a shot within a hand's miss wins only 0.10 s before the three-star line")));
    EXPECT_THAT(authoring::ShotFaults(bench, level, {90, 2, 8.3f}), IsEmpty());

    const auto hand = authoring::MeasureHand(bench, level, {97.1f});
    EXPECT_EQ(std::tuple(hand.belowDegrees, hand.aboveDegrees), std::tuple(1.f, 0.17f)) << "as far as it is followed";
    EXPECT_FALSE(hand.belowLoss);
    EXPECT_EQ(hand.aboveLoss.value().steps, 18);
}

TEST(LevelSolver, KeepsAWindowAcrossZeroDegreesWholeAndChoosesTheOneAskedFor) {
    const auto level = authoring::Level::FromText(1, R"({"idea": "Test.", "ghost": [-1.5, 0], "goal": [2, 0]})");
    const auto sweep =
        authoring::SweepDirections(level, kFullPull, 1, 2, authoring::Bench::Patience::WhileThreeStarsArePossible, 2);
    const auto widest = authoring::ChooseSolution(level, {sweep}, std::nullopt).window.value();
    EXPECT_EQ(widest.middle.degrees, 0);
    EXPECT_EQ(widest.widthDegrees, 24) << "the lantern is caught within asin(0.76 / 3.5) = 12.5° to either side";
    const auto banked = authoring::ChooseSolution(level, {sweep}, 180).window.value();
    EXPECT_THAT(banked.outcome.touched, testing::ElementsAre("Wall"));
}

}  // namespace
}  // namespace scenes
