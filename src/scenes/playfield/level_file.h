#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics.h"

namespace scenes {

/// Everything lies inside this rectangle of the world, and the wall runs along it.
constexpr engine::Rect kPlayfieldBounds{{-3.6f, -7.5f}, {3.6f, 7.5f}};
constexpr float kGhostRadius = 0.34f;
constexpr float kGoalRadius = 0.42f;
/// The pull that gives full speed, which is also the length of the aim line.
constexpr float kFullPull = 2;

enum class ObstacleKind { Border, Block, Brick, Mover, Rotator, Gravity, Jelly, Pusher, OldPusher, Teleporter, Wisp };
enum class DecorationKind { Reeds, Lily, Mushroom, Firefly };

/// As level files spell it.
std::string_view NameOf(ObstacleKind kind);

/// What a level's file says; docs/levels.md describes the format. Lengths are in world units and angles in degrees,
/// counter-clockwise from the right.
struct LevelFile {
    struct Obstacle {
        ObstacleKind kind = ObstacleKind::Block;
        /// Its place in the file's list, which all the bricks of a row share.
        std::size_t index = 0;
        engine::Vec2 at;
        /// How the shape is turned; for a pusher, where it sends the ghost.
        float angle = 0;
        engine::Shape shape;

        /// A mover's world units a second, positive if it heads right first; a rotator's degrees a second.
        float speed = 0;
        /// A mover turns back where its centre is this far from the middle of the playfield.
        float reach = 0;
        /// Seconds by which a rotator's first reversal comes early.
        float headStart = 0;
        /// Of a gravity field.
        float intensity = 0;
        bool inward = true;
        /// Of jelly: what the ghost's speed is divided by at every physics step.
        float divisor = 1;
        /// Of a teleporter.
        engine::Vec2 exit;
        bool twoWay = false;

        /// Its kind and index, such as "block#2": also the name of its object in the scene.
        std::string Name() const;
    };

    struct Decoration {
        DecorationKind kind = DecorationKind::Reeds;
        engine::Vec2 at;
        float scale = 1;
        bool flip = false;
    };

    struct Tutorial {
        std::string sentence;
        /// The direction of the shot that is demonstrated.
        float degrees = 0;
    };

    struct Shot {
        /// The direction of flight; the finger pulls the other way.
        float degrees = 0;
        float pull = kFullPull;
        /// Seconds of game time from the level's start to the release.
        float wait = 1;
    };

    std::string idea;
    engine::Vec2 ghost;
    engine::Vec2 goal;
    std::vector<Obstacle> obstacles;
    std::vector<Decoration> decorations;
    std::optional<Tutorial> tutorial;
    std::optional<Shot> solution;
};

/// Reads like "l_aa.json: obstacles[2].radius: must be a number from 0.1 to 4".
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws `LevelError` for any text that isn't a sound level.
LevelFile ParseLevel(std::string_view text, std::string_view fileName);

}  // namespace scenes
