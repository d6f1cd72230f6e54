#include "levels/check.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "game/core/constants.h"

namespace authoring {
namespace {

using engine::Vec2;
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
constexpr float kHudBottom = 5.8f;
/// A mover that travels less than this to either side only twitches.
constexpr float kLeastReach = 0.3f;
/// Long enough for the slowest mover to cross the playfield twice.
constexpr float kWatchSeconds = 150;

constexpr int kMostStraightShots = 10;
constexpr int kTutorials = 8;
constexpr int kLastTutorialLevel = 41;
constexpr std::array kBounceIntroLevels{3, 5, 7};

/// The highest point that the obstacle ever reaches.
float TopOf(const Obstacle& obstacle) {
    const auto turn = engine::Transform::From({}, obstacle.angle, {1, 1});
    float height = 0;
    if (const auto* circle = std::get_if<engine::CircleShape>(&obstacle.shape)) {
        height = circle->radius;
    } else if (const auto* box = std::get_if<engine::BoxShape>(&obstacle.shape)) {
        const bool turns = obstacle.kind == ObstacleKind::Rotator;
        height = turns ? box->size.Length() / 2 : turn(engine::Rect::Around({}, box->size)).max.y;
    } else {
        for (const Vec2 point : std::get<engine::PolygonShape>(obstacle.shape).points) {
            height = std::max(height, turn(point).y);
        }
    }
    const bool hasExit = obstacle.kind == ObstacleKind::Teleporter;
    return (hasExit ? std::max(obstacle.at.y, obstacle.exit.y) : obstacle.at.y) + height;
}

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

float AttemptSeconds(const Outcome& outcome, const Shot& shot) {
    return outcome.over ? std::max(outcome.seconds - shot.wait, 0.f) : Bench::kLongestWatch;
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
        const bool timed = i % kTimedEvery == 0;
        const Outcome outcome =
            bench.Play(level, shot, timed ? Bench::Patience::ToTheEnd : Bench::Patience::WhileThreeStarsArePossible);
        if (outcome.HasThreeStars()) ++wins;
        if (timed) report.attemptSeconds.push_back(AttemptSeconds(outcome, shot));
    }
    for (int degrees = 0; degrees < 360; ++degrees) {
        const Shot shot{static_cast<float>(degrees), kHalfPull, wait};
        report.attemptSeconds.push_back(AttemptSeconds(bench.Play(level, shot, Bench::Patience::ToTheEnd), shot));
    }
    report.winningShare = static_cast<float>(wins) / kDirections;
    report.longestAttemptSeconds = std::ranges::max(report.attemptSeconds);
}

}  // namespace

float LeastWindowDegrees(int levelNumber) {
    if (levelNumber <= 10) return 6;
    return levelNumber <= 51 ? 3 : 2;
}

float WindowDegrees(Bench& bench, const Level& level, const Shot& shot) {
    constexpr int kStepsPerDegree = 10;
    const auto wins = [&](int steps) {
        const float degrees = shot.degrees + static_cast<float>(steps) / kStepsPerDegree;
        return bench.Play(level, {degrees, shot.pull, shot.wait}).HasThreeStars();
    };
    if (!wins(0)) return 0;
    int width = 0;
    for (const int side : {-1, 1}) {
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
    const Outcome waiting = bench.Watch(level, level.HasMovingParts() ? kWatchSeconds : 1);
    if (!waiting.touched.empty()) faults.push_back("the waiting ghost is touched by " + waiting.touched.front());
    if (level.file.tutorial &&
        (level.number > kLastTutorialLevel || std::ranges::count(kBounceIntroLevels, level.number) > 0)) {
        faults.push_back(fmt::format("no tutorial may stand on level 3, 5 or 7, or after {}", kLastTutorialLevel));
    }
    return faults;
}

Faults ShotFaults(Bench& bench, const Level& level, const Shot& shot, std::optional<float> knownWindow) {
    Faults faults;
    if (shot.wait < kLeastWait) faults.push_back(fmt::format("the shot waits less than {} s", kLeastWait));
    if (!scenes::kPlayfieldBounds.Contains(level.file.ghost - Vec2::FromDegrees(shot.degrees) * scenes::kFullPull)) {
        faults.emplace_back("there is no room on the screen for a full pull");
    }
    for (const int rate : kFrameRates) {
        if (!bench.Play(level, shot, Bench::Patience::WhileThreeStarsArePossible, rate).HasThreeStars()) {
            faults.push_back(fmt::format("no three stars at {} frames a second", rate));
        }
    }
    const float window = knownWindow ? *knownWindow : WindowDegrees(bench, level, shot);
    if (const float least = LeastWindowDegrees(level.number); window < least) {
        faults.push_back(fmt::format("the window of {:.1f}° is narrower than {}°", window, least));
    }
    if (!level.HasMovingParts()) return faults;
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
        return report;
    }
    const Shot& shot = *file.solution;
    report.windowDegrees = WindowDegrees(bench, level, shot);
    std::ranges::move(ShotFaults(bench, level, shot, report.windowDegrees), std::back_inserter(report.faults));

    for (const int rate : kFrameRates) {
        Outcome outcome = PlayInGame(level, shot, rate);
        if (!outcome.HasThreeStars()) {
            report.faults.push_back(
                fmt::format("{} stars in the whole game at {} frames a second", outcome.stars, rate));
        }
        if (rate == kUsualFrameRate) report.solution = std::move(outcome);
    }

    report.straightShotWins =
        bench.Play(level, {(file.goal - file.ghost).Degrees(), scenes::kFullPull, shot.wait}).HasThreeStars();
    SweepShots(bench, level, shot.wait, report);
    if (report.winningShare > kLargestShare) {
        report.faults.push_back(fmt::format("{:.1f} % of all directions win three stars, more than {:.0f} %",
                                            report.winningShare * 100, kLargestShare * 100));
    }
    if (report.longestAttemptSeconds > kLongestAttempt) {
        report.faults.push_back(fmt::format("an attempt lasts {}, longer than {:.0f} s",
                                            AttemptText(report.longestAttemptSeconds), kLongestAttempt));
    }
    return report;
}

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

std::string AttemptText(float seconds) {
    return seconds < Bench::kLongestWatch ? fmt::format("{:.1f} s", seconds)
                                          : fmt::format("over {:.0f} s", Bench::kLongestWatch);
}

AttemptLengths MeasureAttempts(const std::vector<Report>& reports) {
    AttemptLengths lengths;
    std::array<std::size_t, kAttemptMarks.size()> over{};
    for (const Report& report : reports) {
        for (const float seconds : report.attemptSeconds) {
            ++lengths.shots;
            for (std::size_t i = 0; i < kAttemptMarks.size(); ++i) over[i] += seconds > kAttemptMarks[i] ? 1 : 0;
            if (seconds >= Bench::kLongestWatch) ++lengths.unended;
        }
        if (report.longestAttemptSeconds > lengths.longestSeconds) {
            lengths.longestSeconds = report.longestAttemptSeconds;
            lengths.longestLevel = report.id;
        }
    }
    for (std::size_t i = 0; i < kAttemptMarks.size() && lengths.shots > 0; ++i) {
        lengths.shareOver[i] = static_cast<float>(over[i]) / static_cast<float>(lengths.shots);
    }
    return lengths;
}

}  // namespace authoring
