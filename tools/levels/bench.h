#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "levels/level.h"
#include "support/rig.h"

namespace authoring {

constexpr int kBestStars = 3;

/// How a shot went.
struct Outcome {
    /// 0 unless it won.
    int stars = 0;
    int bounces = 0;
    /// From the level's start, so the wait is part of it.
    float seconds = 0;
    /// Whether it was won or lost, and not cut short by the patience of the bench.
    bool over = false;
    /// For a win on the bench, the game time that the star timer had left before its bar passed the three-star marker:
    /// negative once past it.
    float spareSeconds = 0;
    /// The names of the obstacles, zones and walls that the ghost met, in order.
    std::vector<std::string> touched;
    /// Where the ghost was as each physics step began, and where the last step left a ghost that was taken.
    std::vector<engine::Vec2> path;
    /// For each contact that cost a bounce, the index in `path` of where the step that began it left the ghost.
    std::vector<std::size_t> struck;

    bool HasThreeStars() const { return stars == kBestStars; }
};

/// Adds the little that a playfield needs of the rest of the game, all of it mute.
void AddMuteManagers(engine::Object& root);

/// Plays shots through real touches on a scene that holds only the playfield and the star timer, which makes it fast.
/// Every shot starts a new app, so none depends on those before it.
class Bench {
public:
    enum class Patience {
        WhileThreeStarsArePossible,
        WholeAllowance,
        /// Until the attempt is over, or `kLongestWatch` after the release.
        ToTheEnd,
    };
    /// Seconds of game time after the release.
    static constexpr float kLongestWatch = 300;

    Outcome Play(const Level& level, const Shot& shot, Patience patience = Patience::WhileThreeStarsArePossible,
                 double framesPerSecond = 60);
    /// What happens to a ghost that is never shot.
    Outcome Watch(const Level& level, float seconds);

private:
    void Open(const Level& level, double framesPerSecond);

    support::Rig _rig;
};

/// Starts the whole game, enters the level by its buttons and plays the shot.
Outcome PlayInGame(const Level& level, const Shot& shot, double framesPerSecond);

/// Calls `task` with each index below `count`, on up to `jobs` threads that have a bench each.
void InParallel(std::size_t count, int jobs, const std::function<void(Bench&, std::size_t)>& task);

}  // namespace authoring
