#pragma once

#include "engine/animation.h"
#include "engine/physics.h"

namespace game {

/// An object is an obstacle, and costs a bounce, exactly when it carries one of these itself.
class ParentObstacle : public engine::Component {
public:
    /// One step of what the obstacle does by itself.
    virtual void ObstacleFunctionality() {}
};

/// A wall of the playfield. An object without a collider is given an edge collider.
class BorderObstacle : public ParentObstacle {
private:
    void OnCreate() override;
};

/// A block that just stands there.
class IdelObstacles : public ParentObstacle {};

/// A brick: the ghost bounces off it once, and passes through its remains from then on.
class BreakableObstacles : public ParentObstacle {
private:
    void OnFirstFrame() override { InitializeCompontents(); }
    void OnCollisionStart(engine::Object& other) override;
    void InitializeCompontents();
    void TriggerAnimation();
    void DisableCollider();

    engine::Ref<engine::Collider> _obstacleCollider;
    engine::Ref<engine::Animator> _obstacleAnimator;
};

/// Turns its object by one, two or three quarters at random, so that no two walls of bricks look alike.
class BrickOrientation : public engine::Component {
private:
    void OnFirstFrame() override;
};

}  // namespace game
