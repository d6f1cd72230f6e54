#pragma once

#include "engine/object.h"
#include "game/playfield/ghost/ghost_input_handler.h"
#include "scenes/playfield/level_file.h"

namespace scenes {

struct Playfield {
    engine::Object& ghost;
    game::GhostInputHandler& input;
};

enum class Dressing {
    Full,
    /// Only the ghost can be seen. It plays exactly the same, and is much cheaper to build and to run.
    Bare,
};

/// Builds the camera and, under "Playfield", the "Wall", the decorations, the obstacles, the "Goal" and the "Ghost".
Playfield BuildPlayfield(engine::Object& root, const LevelFile& level, Dressing dressing = Dressing::Full);

}  // namespace scenes
