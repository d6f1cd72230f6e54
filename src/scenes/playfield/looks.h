#pragma once

#include <span>

#include "engine/animation.h"
#include "engine/drawing.h"
#include "scenes/playfield/level_file.h"

/// All that is drawn and animated on the playfield. Each function dresses an object that is already placed and turned.
/// Nothing here may change how a level plays: move, turn and scale children only, never the object itself.
namespace scenes::looks {

/// What the ghost's behaviour needs of its look.
struct GhostParts {
    /// Carries the sprite renderer that shows the moods.
    engine::Object& face;
    /// On the ghost's own object.
    engine::TrailRenderer& trail;
    /// Has the states "ghostPortalIn" and "ghostPortalOut".
    engine::Animator& portalAnimator;
};

/// The first line renderer that this adds is the aim line, whose two points are in the world.
GhostParts DressGhost(engine::Object& ghost);
/// What stays put beneath the obstacles: the ways of those that move, and the threads that pair the portals.
void DressGround(engine::Object& ground, std::span<const LevelFile::Obstacle> obstacles);
/// Returns the outline, which is given its points later.
engine::LineRenderer& DressWall(engine::Object& wall);
void DressGoal(engine::Object& goal);
/// A pusher of either kind sends the ghost along its object's x axis. For a teleporter this is the entry.
void DressObstacle(engine::Object& object, const LevelFile::Obstacle& obstacle);
void DressPortalExit(engine::Object& exit, const LevelFile::Obstacle& teleporter);
void DressDecoration(engine::Object& object, DecorationKind kind);

}  // namespace scenes::looks
