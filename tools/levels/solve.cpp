/*
 * Searches for a level's solution by brute force. A sweep plays shots all round the circle at one
 * pull and wait, and joins neighbouring three-star shots into windows. The choice then pools the
 * windows of several sweeps, ranks them and takes the first whose middle shot shows no faults,
 * noting why the earlier ones failed.
 */
#include "levels/solve.h"

#include <fmt/format.h>

#include <algorithm>

#include "levels/check.h"

namespace authoring {
namespace {

/// How far from the direction asked for a window may begin.
constexpr float kNearDegrees = 3;

// The remainder is the shortest way round the circle, so 359° and 2° are 3° apart. A window 1°
// wide at 359° is therefore near 2°, as 3 <= 0.5 + 3.
bool IsNear(const Window& window, float degrees) {
    return std::abs(std::remainder(window.middle.degrees - degrees, 360.f)) <= window.widthDegrees / 2 + kNearDegrees;
}

/// To what a file keeps of it, so that the shot that is tested is the shot that is stored.
float Rounded(float degrees) {
    return std::round(std::fmod(degrees, 360.f) * 100) / 100;
}

}  // namespace

Sweep SweepDirections(const Level& level, float pull, float wait, float stepDegrees, Bench::Patience patience,
                      int jobs) {
    // The step is adjusted to divide the circle evenly: 0.7° asks for 514.3 shots, so 514 are
    // played, about 0.7004° apart.
    const auto count = static_cast<std::size_t>(std::lround(360 / stepDegrees));
    const float step = 360 / static_cast<float>(count);
    std::vector<int> stars(count);
    // Each call writes only its own element of stars, so the results need no lock.
    InParallel(count, jobs, [&](Bench& bench, std::size_t i) {
        stars[i] = bench.Play(level, {step * static_cast<float>(i), pull, wait}, patience).stars;
    });

    const auto share = [count](std::ptrdiff_t part) { return static_cast<float>(part) / static_cast<float>(count); };
    Sweep sweep{.pull = pull,
                .wait = wait,
                .threeStarShare = share(std::ranges::count(stars, kBestStars)),
                .winShare = 1 - share(std::ranges::count(stars, 0))};

    // Going round from a miss keeps a window that spans 0° in one piece.
    const auto start = static_cast<std::size_t>(
        std::ranges::find_if(stars, [](int each) { return each != kBestStars; }) - stars.begin());
    Bench bench;
    // Indices run past count and wrap by the modulo. With 8 samples 45° apart and wins at 7, 0 and
    // 1, start is 2 and the run goes from 7 to 9: 90° wide, its middle at 360°, stored as 0°. If
    // every sample wins, start equals count and the whole circle is one window.
    for (std::size_t i = start; i < start + count; ++i) {
        const std::size_t first = i;
        while (i < start + count && stars[i % count] == kBestStars) ++i;
        if (i == first) continue;
        const float width = step * static_cast<float>(i - 1 - first);
        const Shot middle{Rounded(step * static_cast<float>(first) + width / 2), pull, wait};
        // The middle is played afresh, since it may fall between two samples and has been rounded.
        sweep.windows.push_back({middle, width, bench.Play(level, middle)});
    }
    std::ranges::stable_sort(sweep.windows, std::greater{}, &Window::widthDegrees);
    return sweep;
}

Choice ChooseSolution(const Level& level, const std::vector<Sweep>& sweeps, std::optional<float> nearDegrees) {
    std::vector<Window> windows;
    for (const Sweep& sweep : sweeps) {
        std::ranges::copy_if(sweep.windows, std::back_inserter(windows), [&](const Window& window) {
            // A coarse sweep takes a window for narrower than it is.
            return nearDegrees ? IsNear(window, *nearDegrees)
                               : window.widthDegrees >= LeastWindowDegrees(level.number) / 2;
        });
    }
    // Pull decides first and width only breaks ties: a window 3° wide at pull 2 comes before one
    // 10° wide at pull 1.5.
    std::ranges::stable_sort(windows, std::greater{},
                             [](const Window& window) { return std::pair(window.middle.pull, window.widthDegrees); });

    Choice choice;
    Bench bench;
    // Stops at the first faultless shot. If all are refused, the window stays empty and refusals
    // holds a line for each.
    for (const Window& window : windows) {
        const Shot& shot = window.middle;
        const auto faults = ShotFaults(bench, level, shot);
        if (faults.empty()) {
            choice.window = window;
            break;
        }
        choice.refusals.push_back(
            fmt::format("{:g}° pull {:g} wait {:g}: {}", shot.degrees, shot.pull, shot.wait, fmt::join(faults, "; ")));
    }
    return choice;
}

}  // namespace authoring
