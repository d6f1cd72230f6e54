/*
 * Judges a level by playing it and gathers the faults as text in a Report. Check runs the stages
 * in order: layout, the stored solution on the bench, the same solution in the whole game, then a
 * sweep of directions at full and half pull. The sweep fills the counts that AttemptFaults reads,
 * so it has to come first. CollectionFaults and MeasureAttempts then work on many reports
 * together. The functions at the end read a recorded path backwards from its last place to tell
 * how a ghost at rest was lost.
 */
#include "levels/check.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "game/core/constants.h"
#include "game/playfield/ghost/ghost_damage_handler.h"

namespace authoring {
namespace {

using engine::Vec2;
using game::GhostDamageHandler;
using scenes::ObstacleKind;
using Faults = std::vector<std::string>;
using Obstacle = scenes::LevelFile::Obstacle;

constexpr std::array kFrameRates{30, 60, 144};
constexpr int kUsualFrameRate = 60;
constexpr float kLeastWait = 1;
constexpr float kTimingSlack = 0.1f;
constexpr float kLargestShare = 0.2f;
/// Seconds of game time from the release to the win or the loss.
constexpr float kLongestAttempt = 30;
/// Seconds that a ghost at rest may lie still before it is taken: the rest check, and a little over.
constexpr float kLongestStillWait = 2;
constexpr float kHudBottom = 5.8f;
/// A mover that travels less than this to either side only twitches.
constexpr float kLeastReach = 0.3f;
/// Long enough for the slowest mover to cross the playfield twice.
constexpr float kWatchSeconds = 150;

constexpr int kMostStraightShots = 10;
constexpr int kTutorials = 8;
constexpr int kLastTutorialLevel = 41;
// The message in LayoutFaults names these levels by hand, so a change here needs one there.
constexpr std::array kBounceIntroLevels{3, 5, 7};

/// The highest point that the obstacle ever reaches.
float TopOf(const Obstacle& obstacle) {
    // Only the turn is applied, so the heights below are measured from the obstacle's own centre,
    // and its place is added at the end.
    const auto turn = engine::Transform::From({}, obstacle.angle, {1, 1});
    float height = 0;
    if (const auto* circle = std::get_if<engine::CircleShape>(&obstacle.shape)) {
        height = circle->radius;
    } else if (const auto* box = std::get_if<engine::BoxShape>(&obstacle.shape)) {
        const bool turns = obstacle.kind == ObstacleKind::Rotator;
        // A rotator passes through every angle, so its highest point is half the diagonal: 2.5 for
        // a box of 3 by 4. A fixed box of 4 by 1 turned by 90 degrees reaches 2.
        height = turns ? box->size.Length() / 2 : turn(engine::Rect::Around({}, box->size)).max.y;
    } else {
        for (const Vec2 point : std::get<engine::PolygonShape>(obstacle.shape).points) {
            height = std::max(height, turn(point).y);
        }
    }
    // A teleporter stands in two places, and the higher one counts.
    const bool hasExit = obstacle.kind == ObstacleKind::Teleporter;
    return (hasExit ? std::max(obstacle.at.y, obstacle.exit.y) : obstacle.at.y) + height;
}

// The rounding lets a top of 5.8005 pass under the limit of 5.8, while 5.802 is a fault. The ghost
// is tested only where it starts.
Faults HudFaults(const scenes::LevelFile& file) {
    Faults faults;
    const auto test = [&faults](std::string_view name, float top) {
        constexpr float kRounding = 1e-3f;
        if (top <= kHudBottom + kRounding) return;
        faults.push_back(fmt::format("{} reaches y = {:.2f}, into the HUD above {}", name, top, kHudBottom));
    };
    test("the ghost", file.ghost.y + scenes::kGhostRadius);
    test("the goal", file.goal.y + scenes::kGoalRadius);
    for (const Obstacle& obstacle : file.obstacles) test(obstacle.Name(), TopOf(obstacle));
    for (const auto& decoration : file.decorations) test("a decoration", decoration.at.y + decoration.scale / 2);
    return faults;
}

// Counts from the release: an attempt over at 7.5 s after a wait of 2 s lasted 5.5 s. One lost
// before the release gives 0, and one that never ended gives the longest watch, which AttemptText
// and MeasureAttempts recognise by that value.
float AttemptSeconds(const Outcome& outcome, const Shot& shot) {
    return outcome.over ? std::max(outcome.seconds - shot.wait, 0.f) : Bench::kLongestWatch;
}

// A ghost that ran out of bounces has used more than the budget. With a budget of 3, a loss after
// 3 bounces counts as at rest, and one after 4 doesn't.
bool LostAtRest(const Level& level, const Outcome& outcome) {
    return outcome.over && outcome.stars == 0 && outcome.bounces <= level.budget;
}

/// Notes how long an attempt that was followed to its end lasted, and how it ended.
void Time(const Level& level, const Shot& shot, const Outcome& outcome, Report& report) {
    report.attemptSeconds.push_back(AttemptSeconds(outcome, shot));
    // The length is kept for every attempt, but the figures below concern only ghosts that were
    // taken at rest.
    if (!LostAtRest(level, outcome)) return;
    ++report.lostAtRest;
    if (TakenWhileMoving(level, outcome)) ++report.takenWhileMoving;
    if (StruckWhileResting(level, outcome)) ++report.struckAtRest;
    report.longestStillSeconds = std::max(report.longestStillSeconds, StillSeconds(outcome));
}

/// The frame rate of the timed shot in this whole degree: each in turn, so that every rate plays a third of them.
double TimedFrameRate(int degrees) {
    // Degrees 0, 1 and 2 play at 30, 60 and 144 frames a second, and degree 3 starts again at 30.
    return kFrameRates.at(static_cast<std::size_t>(degrees) % kFrameRates.size());
}

/// The winning share from every half degree at full pull, and how long the attempts last from every whole degree at
/// full and half pull.
void SweepShots(Bench& bench, const Level& level, float wait, Report& report) {
    constexpr int kDirections = 720;
    constexpr int kTimedEvery = 2;
    constexpr float kHalfPull = scenes::kFullPull / 2;
    int wins = 0;
    for (int i = 0; i < kDirections; ++i) {
        const Shot shot{360.f * static_cast<float>(i) / kDirections, scenes::kFullPull, wait};
        // Even steps are the whole degrees. They run to the end to be timed, while the half
        // degrees between them stop once three stars are out of reach. Both kinds count towards
        // the winning share.
        const bool timed = i % kTimedEvery == 0;
        const Outcome outcome =
            timed ? bench.Play(level, shot, Bench::Patience::ToTheEnd, TimedFrameRate(i / kTimedEvery))
                  : bench.Play(level, shot, Bench::Patience::WhileThreeStarsArePossible, kUsualFrameRate);
        if (outcome.HasThreeStars()) ++wins;
        if (timed) Time(level, shot, outcome, report);
    }
    for (int degrees = 0; degrees < 360; ++degrees) {
        const Shot shot{static_cast<float>(degrees), kHalfPull, wait};
        // The shift by one gives each direction another frame rate than it had at full pull.
        Time(level, shot, bench.Play(level, shot, Bench::Patience::ToTheEnd, TimedFrameRate(degrees + 1)), report);
    }
    // 144 wins of 720 make 0.2, which Check still accepts, as only a larger share is a fault.
    report.winningShare = static_cast<float>(wins) / kDirections;
    // The maximum of an empty range is undefined, but the loops above have added 720 lengths by
    // now.
    report.longestAttemptSeconds = std::ranges::max(report.attemptSeconds);
}

/// Plays every frame rate and timing of a hand in one direction, so many steps from the shot, and gives the first shot
/// that loses three stars. The others lower `spare` if they `count`.
std::optional<HandShot> FirstLoss(Bench& bench, const Level& level, const Shot& shot, int steps, bool count,
                                  float& spare) {
    const float degrees = shot.degrees + static_cast<float>(steps) / kHandStepsPerDegree;
    for (const int rate : kFrameRates) {
        for (int frames = -kHandMissFrames; frames <= kHandMissFrames; ++frames) {
            // A frame is longer at a lower rate: one frame late adds 1/30 s at 30 frames a second,
            // but only 1/144 s at 144.
            const float wait = shot.wait + static_cast<float>(frames) / static_cast<float>(rate);
            const Outcome outcome =
                bench.Play(level, {degrees, shot.pull, wait}, Bench::Patience::WhileThreeStarsArePossible, rate);
            // Returns at the first loss to save plays, so wins found earlier in this direction may
            // already have lowered `spare`.
            if (!outcome.HasThreeStars()) return HandShot{steps, rate, frames};
            if (count) spare = std::min(spare, outcome.spareSeconds);
        }
    }
    return std::nullopt;
}

int HandSteps(float degrees) {
    // Rounded, because a product that falls just below a whole number would otherwise lose a step.
    return static_cast<int>(std::lround(degrees * kHandStepsPerDegree));
}

// Negative steps lie below the solution and negative frames are early. A part that is zero is left
// out of the text, except that zero steps name the solution itself.
std::string Describe(const HandShot& shot) {
    const float off = static_cast<float>(std::abs(shot.steps)) / kHandStepsPerDegree;
    std::string text = shot.steps == 0 ? "no three stars at the solution"
                                       : fmt::format("no three stars {:.2f}° {} the solution", off,
                                                     shot.steps < 0 ? "below" : "above");
    if (const int frames = std::abs(shot.frames); frames > 0) {
        text +=
            fmt::format(" released {} frame{} {}", frames, frames == 1 ? "" : "s", shot.frames < 0 ? "early" : "late");
    }
    return text + fmt::format(" at {} frames a second", shot.framesPerSecond);
}

// A loss farther out than a hand's miss only shows how wide the margin is and is no fault.
Faults HandFaults(const HandMargins& hand) {
    // The shot itself loses on both sides at once.
    if (hand.belowLoss && hand.belowLoss->steps == 0) return {Describe(*hand.belowLoss)};
    Faults faults;
    for (const auto& loss : {hand.belowLoss, hand.aboveLoss}) {
        if (loss && std::abs(loss->steps) <= HandSteps(kHandMissDegrees)) faults.push_back(Describe(*loss));
    }
    if (hand.spareSeconds < kLeastSpareSeconds) {
        faults.push_back(
            fmt::format("a shot within a hand's miss wins only {:.2f} s before the three-star line, less than {} s",
                        hand.spareSeconds, kLeastSpareSeconds));
    }
    return faults;
}

}  // namespace

// Plays the shot itself first, then walks outwards one step at a time, below and then above, until
// a step loses or the reach is used up. A side that never loses keeps an empty loss and gets the
// whole reach as its degrees.
HandMargins MeasureHand(Bench& bench, const Level& level, const Shot& shot, float reachDegrees) {
    HandMargins hand;
    float spare = std::numeric_limits<float>::infinity();
    const int within = HandSteps(kHandMissDegrees);
    if (const auto shotLoss = FirstLoss(bench, level, shot, 0, true, spare)) {
        hand.belowLoss = hand.aboveLoss = shotLoss;
    } else {
        for (const int side : {-1, 1}) {
            int held = 0;
            for (; held < HandSteps(reachDegrees); ++held) {
                const int steps = side * (held + 1);
                // `held` is one less than the step being played, so steps 1 up to and including
                // `within` lower the spare time. Steps beyond a hand's miss only measure the
                // width.
                if (auto loss = FirstLoss(bench, level, shot, steps, held < within, spare)) {
                    (side < 0 ? hand.belowLoss : hand.aboveLoss) = loss;
                    break;
                }
            }
            (side < 0 ? hand.belowDegrees : hand.aboveDegrees) = static_cast<float>(held) / kHandStepsPerDegree;
        }
    }
    // Still infinite when no counted play won three stars, and then there is no time to spare.
    hand.spareSeconds = std::isinf(spare) ? 0 : spare;
    return hand;
}

// The demand falls as levels go on: level 10 still needs 6 degrees, level 11 needs 3, and level 52
// needs 2.
float LeastWindowDegrees(int levelNumber) {
    if (levelNumber <= 10) return 6;
    return levelNumber <= 51 ? 3 : 2;
}

// Walks outwards in tenths of a degree until a shot fails on each side, and adds up both sides.
// With 12 winning steps below and 20 above, the window is 3.2 degrees. A gap ends the walk, so
// winning directions beyond it don't count.
float WindowDegrees(Bench& bench, const Level& level, const Shot& shot) {
    constexpr int kStepsPerDegree = 10;
    const auto wins = [&](int steps) {
        const float degrees = shot.degrees + static_cast<float>(steps) / kStepsPerDegree;
        return bench.Play(level, {degrees, shot.pull, shot.wait}).HasThreeStars();
    };
    if (!wins(0)) return 0;
    int width = 0;
    for (const int side : {-1, 1}) {
        // `width` is shared by both sides. If every direction wins, the first side stops after a
        // full turn and the second adds nothing.
        for (int steps = side; width < 360 * kStepsPerDegree && wins(steps); steps += side) ++width;
    }
    return static_cast<float>(width) / kStepsPerDegree;
}

Faults LayoutFaults(Bench& bench, const Level& level) {
    Faults faults = HudFaults(level.file);
    for (const Obstacle& obstacle : level.file.obstacles) {
        if (obstacle.kind == ObstacleKind::Mover && obstacle.reach < kLeastReach) {
            faults.push_back(fmt::format("{} only twitches: its reach is below {}", obstacle.Name(), kLeastReach));
        }
    }
    // Without moving parts nothing new can come to the ghost, so a second is enough.
    const Outcome waiting = bench.Watch(level, level.HasMovingParts() ? kWatchSeconds : 1);
    if (!waiting.touched.empty()) faults.push_back("the waiting ghost is touched by " + waiting.touched.front());
    if (level.file.tutorial &&
        (level.number > kLastTutorialLevel || std::ranges::count(kBounceIntroLevels, level.number) > 0)) {
        faults.push_back(fmt::format("no tutorial may stand on level 3, 5 or 7, or after {}", kLastTutorialLevel));
    }
    return faults;
}

// `known` spares a caller that has already measured the shot a second round of plays. Without it,
// both measures are taken here.
Faults ShotFaults(Bench& bench, const Level& level, const Shot& shot, std::optional<ShotMeasures> known) {
    Faults faults;
    if (shot.wait < kLeastWait) faults.push_back(fmt::format("the shot waits less than {} s", kLeastWait));
    // The finger pulls away from the flight, so the room is needed behind the ghost. It is tested
    // for a full pull, even if this shot uses less.
    if (!scenes::kPlayfieldBounds.Contains(level.file.ghost - Vec2::FromDegrees(shot.degrees) * scenes::kFullPull)) {
        faults.emplace_back("there is no room on the screen for a full pull");
    }
    for (const int rate : kFrameRates) {
        if (!bench.Play(level, shot, Bench::Patience::WhileThreeStarsArePossible, rate).HasThreeStars()) {
            faults.push_back(fmt::format("no three stars at {} frames a second", rate));
        }
    }
    // The reach ends at a hand's miss here, since a loss farther out would not change the faults.
    if (!known) known = {WindowDegrees(bench, level, shot), MeasureHand(bench, level, shot, kHandMissDegrees)};
    if (const float least = LeastWindowDegrees(level.number); known->windowDegrees < least) {
        faults.push_back(fmt::format("the window of {:.1f}° is narrower than {}°", known->windowDegrees, least));
    }
    std::ranges::move(HandFaults(known->hand), std::back_inserter(faults));
    // Where nothing moves, the moment of release makes no difference.
    if (!level.HasMovingParts()) return faults;
    // A wait of 2 s is tried at 1.9 s and 2.1 s. Any win within the whole allowance will do here,
    // not only one with three stars.
    for (const float slack : {-kTimingSlack, kTimingSlack}) {
        if (bench.Play(level, {shot.degrees, shot.pull, shot.wait + slack}, Bench::Patience::WholeAllowance).stars ==
            0) {
            faults.push_back(fmt::format("no win when released {} s {}", kTimingSlack, slack < 0 ? "early" : "late"));
        }
    }
    return faults;
}

Report Check(Bench& bench, const Level& level) {
    const scenes::LevelFile& file = level.file;
    Report report{.number = level.number, .id = level.id, .tutorial = file.tutorial.has_value()};
    report.faults = LayoutFaults(bench, level);
    if (!file.solution) {
        report.faults.emplace_back("no solution is stored");
        // Everything after this plays the solution or borrows its wait, so the other measures keep
        // their defaults.
        return report;
    }
    const Shot& shot = *file.solution;
    report.windowDegrees = WindowDegrees(bench, level, shot);
    report.hand = MeasureHand(bench, level, shot);
    std::ranges::move(ShotFaults(bench, level, shot, ShotMeasures{report.windowDegrees, report.hand}),
                      std::back_inserter(report.faults));

    for (const int rate : kFrameRates) {
        Outcome outcome = PlayInGame(level, shot, rate);
        if (!outcome.HasThreeStars()) {
            report.faults.push_back(
                fmt::format("{} stars in the whole game at {} frames a second", outcome.stars, rate));
        }
        // The outcome is moved away only after its last use above. The report keeps the run at the
        // usual rate.
        if (rate == kUsualFrameRate) report.solution = std::move(outcome);
    }

    // Aims from the ghost straight at the goal. A win is no fault of the level by itself, but
    // CollectionFaults limits how many levels allow it.
    report.straightShotWins =
        bench.Play(level, {(file.goal - file.ghost).Degrees(), scenes::kFullPull, shot.wait}).HasThreeStars();
    SweepShots(bench, level, shot.wait, report);
    if (report.winningShare > kLargestShare) {
        report.faults.push_back(fmt::format("{:.1f} % of all directions win three stars, more than {:.0f} %",
                                            report.winningShare * 100, kLargestShare * 100));
    }
    std::ranges::move(AttemptFaults(report), std::back_inserter(report.faults));
    return report;
}

Faults AttemptFaults(const Report& report) {
    Faults faults;
    if (report.takenWhileMoving > 0) {
        faults.push_back(fmt::format("{} of {} attempts lost at rest were taken while the ghost moved",
                                     report.takenWhileMoving, report.lostAtRest));
    }
    if (report.struckAtRest > 0) {
        faults.push_back(fmt::format("{} of {} attempts lost at rest were taken within {:g} s of a contact",
                                     report.struckAtRest, report.lostAtRest, GhostDamageHandler::kRestCheckSeconds));
    }
    if (report.longestStillSeconds > kLongestStillWait) {
        faults.push_back(fmt::format("a ghost at rest lies still for {:.2f} s before it is taken, over {:.0f} s",
                                     report.longestStillSeconds, kLongestStillWait));
    }
    if (report.longestAttemptSeconds > kLongestAttempt) {
        faults.push_back(fmt::format("an attempt lasts {}, longer than {:.0f} s",
                                     AttemptText(report.longestAttemptSeconds), kLongestAttempt));
    }
    return faults;
}

// Meant for any selection of levels. Too many tutorials are a fault in each case, but too few only
// when all levels are present: a selection of 5 levels with 1 tutorial passes.
Faults CollectionFaults(const std::vector<Report>& reports) {
    Faults faults;
    if (const auto straight = std::ranges::count_if(reports, &Report::straightShotWins);
        straight > kMostStraightShots) {
        faults.push_back(fmt::format("a straight shot wins {} levels, more than {}", straight, kMostStraightShots));
    }
    const auto tutorials = std::ranges::count_if(reports, &Report::tutorial);
    const bool complete = std::ssize(reports) == game::Constants::LevelIds::COUNT;
    if (tutorials > kTutorials || (complete && tutorials < kTutorials)) {
        faults.push_back(fmt::format("{} levels have a tutorial, and not {}", tutorials, kTutorials));
    }
    return faults;
}

/// Whether the ghost was still as it lay at `path[at]`: within `kStillRadius` of it at each step of the `kStillSeconds`
/// before.
bool IsStillAt(std::span<const Vec2> path, std::size_t at) {
    // Too early in the path to have enough places before it, which counts as moving and keeps the
    // subtraction below from wrapping round.
    if (at < GhostDamageHandler::kStillSteps) return false;
    return std::all_of(path.begin() + static_cast<std::ptrdiff_t>(at - GhostDamageHandler::kStillSteps),
                       path.begin() + static_cast<std::ptrdiff_t>(at), [place = path[at]](Vec2 earlier) {
                           return (earlier - place).Length() < GhostDamageHandler::kStillRadius;
                       });
}

// The last entry of the path is the place where the ghost was taken, so this asks whether it was
// still just then.
bool TakenWhileMoving(const Level& level, const Outcome& outcome) {
    return LostAtRest(level, outcome) && !outcome.path.empty() && !IsStillAt(outcome.path, outcome.path.size() - 1);
}

bool StruckWhileResting(const Level& level, const Outcome& outcome) {
    if (!LostAtRest(level, outcome) || outcome.struck.empty() || outcome.path.empty()) return false;
    // Counted from the place that the step of the contact left it to the place where it was taken.
    const auto checkSteps =
        static_cast<std::size_t>(std::lround(GhostDamageHandler::kRestCheckSeconds / engine::kPhysicsStep));
    // If the check spanned 50 steps, a contact at index 100 and an end at 140 would give 150 >
    // 140, so the ghost was taken too soon. Adding on the left avoids an unsigned subtraction,
    // which could wrap round when the contact came in the last step.
    return outcome.struck.back() + checkSteps > outcome.path.size() - 1;
}

// Counts the still places back from the end of the path, stopping at the first that is not still.
// 26 of them span 25 steps, to which the stillness before the first is added.
float StillSeconds(const Outcome& outcome) {
    std::size_t still = 0;
    while (still < outcome.path.size() && IsStillAt(outcome.path, outcome.path.size() - 1 - still)) ++still;
    if (still == 0) return 0;
    // Still at its first still place, it had lain there since the stillness began.
    const float seconds = static_cast<float>(still - 1) * engine::kPhysicsStep + GhostDamageHandler::kStillSeconds;
    if (outcome.struck.empty()) return seconds;
    // A blow starts the wait again, though it may leave the ghost where it lay.
    const std::size_t since = outcome.path.size() - 1 - std::min(outcome.struck.back(), outcome.path.size() - 1);
    return std::min(seconds, static_cast<float>(since) * engine::kPhysicsStep);
}

std::string AttemptText(float seconds) {
    return seconds < Bench::kLongestWatch ? fmt::format("{:.1f} s", seconds)
                                          : fmt::format("over {:.0f} s", Bench::kLongestWatch);
}

// Merges the figures of many levels. The marks are cumulative, so an attempt counts at every mark
// that it exceeds and not only at the highest. Where two levels share the longest time, the first
// keeps its name in the result.
AttemptLengths MeasureAttempts(const std::vector<Report>& reports) {
    AttemptLengths lengths;
    std::array<std::size_t, kAttemptMarks.size()> over{};
    for (const Report& report : reports) {
        for (const float seconds : report.attemptSeconds) {
            ++lengths.shots;
            for (std::size_t i = 0; i < kAttemptMarks.size(); ++i) over[i] += seconds > kAttemptMarks[i] ? 1 : 0;
            if (seconds >= Bench::kLongestWatch) ++lengths.unended;
        }
        lengths.lostAtRest += report.lostAtRest;
        lengths.takenWhileMoving += report.takenWhileMoving;
        lengths.struckAtRest += report.struckAtRest;
        if (report.longestStillSeconds > lengths.longestStillSeconds) {
            lengths.longestStillSeconds = report.longestStillSeconds;
            lengths.longestStillLevel = report.id;
        }
        if (report.longestAttemptSeconds > lengths.longestSeconds) {
            lengths.longestSeconds = report.longestAttemptSeconds;
            lengths.longestLevel = report.id;
        }
    }
    // The test of `shots` prevents a division by zero when no report holds a timed attempt, and
    // the shares then keep their defaults.
    for (std::size_t i = 0; i < kAttemptMarks.size() && lengths.shots > 0; ++i) {
        lengths.shareOver[i] = static_cast<float>(over[i]) / static_cast<float>(lengths.shots);
    }
    return lengths;
}

}  // namespace authoring
