/*
 * Gives walls, bricks and brick groups their behaviour: a wall makes sure it has a collider when
 * created, a brick breaks at the ghost's first hit, and a group gets a random turn.
 */
#include "game/playfield/obstacles/static_obstacles.h"

#include "engine/app.h"
#include "game/core/constants.h"
#include "game/playfield/ghost/ghost_movement.h"

namespace game {

void BorderObstacle::OnCreate() {
    // A collider that is already there keeps its shape.
    if (!Owner().Get<engine::Collider>()) Owner().Add<engine::Collider>(engine::EdgeShape{});
    ObstacleFunctionality();
}

void BreakableObstacles::InitializeCompontents() {
    _obstacleCollider = Owner().Get<engine::Collider>();
    _obstacleAnimator = Owner().Get<engine::Animator>();
}

void BreakableObstacles::OnCollisionStart(engine::Object& other) {
    if (!IsGhost(other)) return;
    // Animator and collider are each optional: a brick without an animator still stops blocking
    // the ghost.
    TriggerAnimation();
    DisableCollider();
}

void BreakableObstacles::TriggerAnimation() {
    if (_obstacleAnimator) _obstacleAnimator->SetTrigger(Constants::ObstaclesAnimations::IS_BROKEN);
}

void BreakableObstacles::DisableCollider() {
    if (_obstacleCollider) _obstacleCollider->SetEnabled(false);
}

void BrickOrientation::OnFirstFrame() {
    constexpr float kQuarterTurn = 90;
    // The 1 rules out a turn of zero, leaving 90, 180 or 270 degrees.
    Owner().rotation += kQuarterTurn * static_cast<float>(1 + engine::App::Current().random.Below(3));
}

}  // namespace game
