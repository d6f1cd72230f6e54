#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "levels/bench.h"

namespace authoring {

/// A mouse moves in whole pixels, so a hand aims within a few tenths of a degree, and it lets go within a frame or two:
/// it may make any shot within these.
inline constexpr float kHandMissDegrees = 0.3f;
inline constexpr int kHandMissFrames = 2;
/// Holes in a window can be a hundredth of a degree wide.
inline constexpr int kHandStepsPerDegree = 100;
/// How far beyond the miss the check follows the three-star range, so that its figure tells how much room is left.
inline constexpr float kHandScanDegrees = 1;
/// What every shot within a hand's miss must leave of the three-star line.
inline constexpr float kLeastSpareSeconds = 0.2f;

/// A shot beside another: so many steps of `1 / kHandStepsPerDegree` degrees, released so many frames from it.
struct HandShot {
    int steps = 0;
    int framesPerSecond = 0;
    int frames = 0;
};

/// How a shot holds up when a hand makes it.
struct HandMargins {
    /// How far the unbroken range of directions that win three stars at every frame rate and every timing reaches
    /// below and above the shot, up to the reach that was scanned. 0 also when the shot itself fails.
    float belowDegrees = 0;
    float aboveDegrees = 0;
    /// The first shot on each side that loses three stars within the reach that was scanned.
    std::optional<HandShot> belowLoss;
    std::optional<HandShot> aboveLoss;
    /// The least time left before the three-star line, of the shots within `kHandMissDegrees` that win three stars.
    float spareSeconds = 0;
};

/// Plays the shot as a hand might: every direction to `reachDegrees` on each side, at 30, 60 and 144 frames a second,
/// each released up to `kHandMissFrames` early or late. A side stops at its first loss.
HandMargins MeasureHand(Bench& bench, const Level& level, const Shot& shot, float reachDegrees = kHandScanDegrees);

/// What was measured of a level and its stored solution.
struct Report {
    int number = 0;
    std::string id;
    bool tutorial = false;
    /// In the whole game, at 60 frames a second.
    Outcome solution;
    /// The unbroken range of three-star directions around the solution.
    float windowDegrees = 0;
    HandMargins hand;
    /// The part of all directions that win three stars at full pull, from 0 to 1.
    float winningShare = 0;
    bool straightShotWins = false;
    /// From the release, of every shot at full and half pull, one a degree. A shot that isn't over after
    /// `Bench::kLongestWatch` counts as that long.
    std::vector<float> attemptSeconds;
    float longestAttemptSeconds = 0;
    /// Of those swept attempts, the ones lost with the ghost at rest, and those of them in which the ghost had moved
    /// more than the rest radius in the last rest check: taken away while something carried it.
    std::size_t lostAtRest = 0;
    std::size_t takenWhileMoving = 0;
    /// Of the attempts lost at rest, those in which a contact that cost a bounce began in the last 1.2 s.
    std::size_t struckAtRest = 0;
    /// Of the attempts lost at rest, the longest that the ghost lay still before it was taken.
    float longestStillSeconds = 0;
    /// One sentence for each rule that the level breaks.
    std::vector<std::string> faults;
};

/// The narrowest window that a hand can be asked to hit in this level.
float LeastWindowDegrees(int levelNumber);
float WindowDegrees(Bench& bench, const Level& level, const Shot& shot);

/// The rules that a level breaks however it is played.
std::vector<std::string> LayoutFaults(Bench& bench, const Level& level);
/// What the check sweeps around a shot.
struct ShotMeasures {
    float windowDegrees = 0;
    HandMargins hand;
};
/// The rules that a shot would break as the level's solution. Its window and a hand's misses are swept unless they are
/// given.
std::vector<std::string> ShotFaults(Bench& bench, const Level& level, const Shot& shot,
                                    std::optional<ShotMeasures> known = {});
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
    std::size_t lostAtRest = 0;
    std::size_t takenWhileMoving = 0;
    std::size_t struckAtRest = 0;
    float longestStillSeconds = 0;
    std::string longestStillLevel;
};
AttemptLengths MeasureAttempts(const std::vector<Report>& reports);
/// Whether an attempt was lost with the ghost at rest, though it was seen to move: 0.03 or more from where it was taken
/// at some physics step of its last 0.3 s.
bool TakenWhileMoving(const Level& level, const Outcome& outcome);
/// Whether an attempt was lost with the ghost at rest though a contact that cost a bounce began in its last 1.2 s: the
/// ghost was struck during the rest check that took it.
bool StruckWhileResting(const Level& level, const Outcome& outcome);
/// The rules that a level's swept attempts break, from what was measured of them.
std::vector<std::string> AttemptFaults(const Report& report);
/// How long the ghost had lain still with nothing new touching it before the attempt ended: from the start of the 0.3 s
/// of its first place in the unbroken run of places up to the end at which it was still, or from the last contact that
/// cost a bounce if that came later.
float StillSeconds(const Outcome& outcome);
/// An attempt's length as the check tells it: "12.3 s", or "over 300 s" for one that the bench stopped watching.
std::string AttemptText(float seconds);

}  // namespace authoring
