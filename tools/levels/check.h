#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/bench.h"

namespace authoring {

/// What was measured of a level and its stored solution.
struct Report {
    int number = 0;
    std::string id;
    bool tutorial = false;
    /// In the whole game, at 60 frames a second.
    Outcome solution;
    /// The unbroken range of three-star directions around the solution.
    float windowDegrees = 0;
    /// The part of all directions that win three stars at full pull, from 0 to 1.
    float winningShare = 0;
    bool straightShotWins = false;
    /// From the release, of every shot at full and half pull, one a degree. A shot that isn't over after
    /// `Bench::kLongestWatch` counts as that long.
    std::vector<float> attemptSeconds;
    float longestAttemptSeconds = 0;
    /// One sentence for each rule that the level breaks.
    std::vector<std::string> faults;
};

/// The narrowest window that a hand can be asked to hit in this level.
float LeastWindowDegrees(int levelNumber);
float WindowDegrees(Bench& bench, const Level& level, const Shot& shot);

/// The rules that a level breaks however it is played.
std::vector<std::string> LayoutFaults(Bench& bench, const Level& level);
/// The rules that a shot would break as the level's solution. Its window is swept unless it is given.
std::vector<std::string> ShotFaults(Bench& bench, const Level& level, const Shot& shot,
                                    std::optional<float> knownWindow = {});
/// Tests every rule for one level, and replays its solution in the whole game.
Report Check(Bench& bench, const Level& level);
/// The rules that these levels break together.
std::vector<std::string> CollectionFaults(const std::vector<Report>& reports);

inline constexpr std::array kAttemptMarks{10.f, 20.f, 30.f};

/// How long the swept attempts of these levels lasted.
struct AttemptLengths {
    std::size_t shots = 0;
    /// The shares of the shots that lasted longer than each of `kAttemptMarks`, from 0 to 1.
    std::array<float, kAttemptMarks.size()> shareOver{};
    /// The shots that weren't over after `Bench::kLongestWatch`.
    std::size_t unended = 0;
    float longestSeconds = 0;
    std::string longestLevel;
};
AttemptLengths MeasureAttempts(const std::vector<Report>& reports);
/// An attempt's length as the check tells it: "12.3 s", or "over 300 s" for one that the bench stopped watching.
std::string AttemptText(float seconds);

}  // namespace authoring
