/*
 * Turns a parsed level into a tree of game objects with colliders, behaviour and, if asked for,
 * pictures. The camera and the component that fits the playfield to the screen come first; then
 * the builder makes the layers and the ghost, and fills them from the level. Each obstacle gets
 * its behaviour before its look, because the look depends on the rotation set there. The ghost's
 * portal animator is made once and shared by all teleporters.
 */
#include "scenes/playfield/playfield.h"

#include "game/playfield/decorations.h"
#include "game/playfield/ghost/ghost_collision_handler.h"
#include "game/playfield/ghost/ghost_damage_handler.h"
#include "game/playfield/ghost/ghost_destination_handler.h"
#include "game/playfield/ghost/ghost_movement.h"
#include "game/playfield/goal.h"
#include "game/playfield/obstacles/moving_obstacles.h"
#include "game/playfield/obstacles/teleporter.h"
#include "game/playfield/obstacles/zones.h"
#include "game/playfield/screen_resolution.h"
#include "scenes/playfield/looks.h"

namespace scenes {
namespace {

using engine::Collider;
using engine::Object;
using Obstacle = LevelFile::Obstacle;

/// Makes a full pull give exactly the ghost's top speed.
constexpr float kLaunchForce = 100;

Object& AddAt(Object& parent, std::string name, engine::Vec2 position) {
    Object& object = parent.AddChild(std::move(name));
    object.position = position;
    return object;
}

// Also decides the layer: triggers go among the zones, the rest among the solids. A kind that
// isn't listed becomes a trigger, which is right for fields, jelly, pushers, teleporters and
// wisps.
Collider::Kind ColliderKindOf(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::Border:
        case ObstacleKind::Block:
        case ObstacleKind::Brick:
            return Collider::Kind::Solid;
        case ObstacleKind::Mover:
        case ObstacleKind::Rotator:
            return Collider::Kind::MovingSolid;
        default:
            return Collider::Kind::Trigger;
    }
}

/// Returns the animator that takes the ghost in and out of portals.
engine::Animator& MakeGhost(Object& ghost) {
    // The ghost is dressed even if the rest of the playfield isn't, and before anything else,
    // because the components below need its trail, its portal animator and its face.
    const looks::GhostParts parts = looks::DressGhost(ghost);
    ghost.Add<Collider>(engine::CircleShape{kGhostRadius});
    ghost.Add<engine::RigidBody>();
    ghost.Add<game::GhostInputHandler>();
    ghost.Add<game::GhostMovement>(kLaunchForce);
    ghost.Add<game::GhostDragSoundHandler>();
    ghost.Add<game::GhostObstacleSoundHandler>();
    ghost.Add<game::GhostCollisionHandler>();
    ghost.Add<game::GhostDamageHandler>(parts.trail, parts.portalAnimator);
    ghost.Add<game::GhostDestinationHandler>();
    parts.face.Add<game::GhostAnimationController>();
    parts.face.Add<game::GhostDragAnimationHandler>();
    return parts.portalAnimator;
}

void MakeMover(Object& object, const Obstacle& mover) {
    const engine::Vec2 size = std::get<engine::BoxShape>(mover.shape).size;
    // It measures itself by this renderer, which draws nothing, so that no change of art changes its way.
    object.Add<engine::SpriteRenderer>(engine::Sprite{}, size);
    // The gap left between the mover's edge and the wall when it turns back. With a width of 1 and
    // a reach of 2 it is 3.6 - 0.5 - 2 = 1.1. The component takes it in widths of the mover, and
    // the floor of 0.001 keeps it above zero for one that goes right up to the wall.
    const float shortOfTheWall = kPlayfieldBounds.max.x - size.x / 2 - mover.reach;
    object.Add<game::HorizontallyMovingObstacle>(game::HorizontallyMovingObstacle::Settings{
        .isCenterObstacle = mover.speed < 0,
        .moveSpeed = std::abs(mover.speed),
        .distance = std::max(shortOfTheWall, 0.001f) / size.x,
    });
}

/// The components that make an obstacle what it is; a teleporter's exit is wired later.
void AddBehaviour(Object& object, const Obstacle& obstacle) {
    using ForceType = game::GravitationalForce::ForceType;
    constexpr float kUpDegrees = 90;
    // Everything that is dressed later relies on this turn, and a pusher takes its direction from
    // it.
    object.rotation = obstacle.angle;
    object.Add<Collider>(obstacle.shape, ColliderKindOf(obstacle.kind));
    switch (obstacle.kind) {
        case ObstacleKind::Border:
            object.Add<game::BorderObstacle>();
            break;
        case ObstacleKind::Block:
            object.Add<game::IdelObstacles>();
            break;
        case ObstacleKind::Brick:
            object.Add<game::BreakableObstacles>();
            break;
        case ObstacleKind::Mover:
            MakeMover(object, obstacle);
            break;
        case ObstacleKind::Rotator:
            object.Add<game::RotatingObstacles>(game::RotatingObstacles::Settings{
                .isClockwise = obstacle.speed > 0,
                .rotationSpeed = std::abs(obstacle.speed) / game::RotatingObstacles::kRotationAngle,
                .rotationTime = obstacle.headStart,
            });
            break;
        case ObstacleKind::Gravity:
            object.Add<game::GravitationalForce>(obstacle.inward ? ForceType::Inward : ForceType::Outward,
                                                 obstacle.intensity);
            break;
        case ObstacleKind::Jelly:
            object.Add<game::VelocityReducerObstacle>(obstacle.divisor);
            break;
        case ObstacleKind::Pusher:
            object.Add<game::DirectionalPusher>();
            break;
        case ObstacleKind::OldPusher:
            // This component counts its angle from straight up, the level file from the right: 90
            // in the file becomes 0 here, and 0 becomes -90.
            object.Add<game::DirectionalPusherOld>(obstacle.angle - kUpDegrees);
            break;
        case ObstacleKind::Teleporter:
            object.Add<game::TeleporterObstacle>();
            break;
        case ObstacleKind::Wisp:
            object.Add<game::OnExitDestroy>();
            break;
    }
}

// Makes one playfield. The constructor creates the layers and the ghost, and `Build` fills them;
// call it once, since it adds the wall's and the goal's components each time.
class Builder {
public:
    /// The layers are made here, from the back to the front.
    Builder(Object& field, Dressing dressing)
        : _isDressed(dressing == Dressing::Full),
          _decorations(field.AddChild("Decorations")),
          _zones(field.AddChild("Zones")),
          _solids(field.AddChild("Solids")),
          _wall(field.AddChild("Wall")),
          _goal(field.AddChild("Goal")),
          _ghost(field.AddChild("Ghost")),
          _portalAnimator(MakeGhost(_ghost)) {}

    Playfield Build(const LevelFile& level, game::ScreenResolution& fit) {
        // The edge has no points yet. The fitting component keeps hold of this collider and, in a
        // dressed playfield, of the line that is drawn along it.
        fit.edgeCollider = _wall.Add<Collider>(engine::EdgeShape{});
        _wall.Add<game::BorderObstacle>();
        _goal.position = level.goal;
        _goal.Add<Collider>(engine::CircleShape{kGoalRadius}, Collider::Kind::Trigger);
        _goal.Add<game::Destination>();
        _ghost.position = level.ghost;
        for (const Obstacle& obstacle : level.obstacles) AddObstacle(obstacle);

        if (_isDressed) {
            fit.lineRenderer = looks::DressWall(_wall);
            looks::DressGoal(_goal);
            for (const LevelFile::Decoration& decoration : level.decorations) AddDecoration(decoration);
            // Belongs to the rearmost layer, so tracks and threads lie beneath zones and solids.
            looks::DressGround(_decorations.AddChild("Ground"), level.obstacles);
        }
        return {_ghost, _ghost.Require<game::GhostInputHandler>()};
    }

private:
    // The order matters: `AddBehaviour` sets the rotation that the look builds on, and it adds the
    // teleporter component that `AddExit` requires.
    void AddObstacle(const Obstacle& obstacle) {
        const bool isZone = ColliderKindOf(obstacle.kind) == Collider::Kind::Trigger;
        Object& object = AddAt(isZone ? _zones : _solids, obstacle.Name(), obstacle.at);
        AddBehaviour(object, obstacle);
        if (_isDressed) looks::DressObstacle(object, obstacle);
        if (obstacle.kind == ObstacleKind::Teleporter) AddExit(object, obstacle);
    }

    // A one-way exit is only a place with a picture: it has no collider and no behaviour, so
    // nothing can enter it. A two-way exit becomes a teleporter of the same shape and is linked
    // back, which must come after `AddBehaviour` because `Link` requires the component.
    void AddExit(Object& entry, const Obstacle& teleporter) {
        Object& exit = AddAt(_zones, teleporter.Name() + " exit", teleporter.exit);
        Link(entry, exit);
        if (teleporter.twoWay) {
            AddBehaviour(exit, teleporter);
            Link(exit, entry);
        }
        if (_isDressed) looks::DressPortalExit(exit, teleporter);
    }

    void Link(Object& entry, Object& exit) {
        auto& teleporter = entry.Require<game::TeleporterObstacle>();
        teleporter.Portals = exit;
        teleporter.portalAnimation = _portalAnimator;
    }

    void AddDecoration(const LevelFile::Decoration& decoration) {
        Object& object = AddAt(_decorations, "Decoration", decoration.at);
        // Set before dressing, which reads the size from y. A flip negates x alone, so y keeps the
        // plain size.
        object.scale = {decoration.flip ? -decoration.scale : decoration.scale, decoration.scale};
        looks::DressDecoration(object, decoration.kind);
    }

    // Members are initialised in the order of these declarations, whatever the constructor's list
    // says. It sets the order of the layers, and `_ghost` must come before `_portalAnimator`,
    // which is made from it.
    bool _isDressed;
    Object& _decorations;
    Object& _zones;
    Object& _solids;
    Object& _wall;
    Object& _goal;
    Object& _ghost;
    engine::Animator& _portalAnimator;
};

}  // namespace

Playfield BuildPlayfield(Object& root, const LevelFile& level, Dressing dressing) {
    // First, because the playfield is fitted to what the camera sees as soon as it is created.
    root.AddChild("Camera").Add<engine::Camera>();
    Object& field = root.AddChild("Playfield");
    // Created before the builder runs, because `Build` hands it the wall's collider and line.
    auto& fit = field.Add<game::ScreenResolution>();
    return Builder(field, dressing).Build(level, fit);
}

}  // namespace scenes
