#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/bench.h"

namespace authoring {

/// An unbroken range of directions that win three stars.
struct Window {
    Shot middle;
    /// From its first winning sample to its last.
    float widthDegrees = 0;
    /// Of the shot through the middle.
    Outcome outcome;
};

/// Every direction at one pull and one wait.
struct Sweep {
    float pull = 0;
    float wait = 0;
    /// The widest first.
    std::vector<Window> windows;
    float threeStarShare = 0;
    /// Wins of any kind, as far as the sweep's patience went.
    float winShare = 0;
};

Sweep SweepDirections(const Level& level, float pull, float wait, float stepDegrees, Bench::Patience patience,
                      int jobs);

struct Choice {
    std::optional<Window> window;
    /// Why the windows before it were passed over.
    std::vector<std::string> refusals;
};

/// The best window whose middle breaks no rule: the widest at the longest pull. With `nearDegrees`, only the windows
/// that hold that direction or come close to it count.
Choice ChooseSolution(const Level& level, const std::vector<Sweep>& sweeps, std::optional<float> nearDegrees);

}  // namespace authoring
