/*
 * Turns a pull of the finger into a launch the opposite way, then keeps the flight under a top
 * speed and the ghost facing along it. A grab moves the state from Idle to DraggingAndShooting;
 * letting go leads to AfterShooting, or back to Idle when the aim is cancelled. The touch methods
 * don't check the state, so the caller must: GhostInputHandler picks its calls by CurrentState().
 */
#include "game/playfield/ghost/ghost_movement.h"

#include "engine/app.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec2;

/// The rotation that makes an object's up axis point along `direction`.
float RotationFacing(Vec2 direction) {
    constexpr float kUpDegrees = 90;
    // Up is 90 degrees, so a direction of (0, 1) gives 0 and (1, 0) gives -90; a zero direction
    // counts as 0 degrees.
    return (direction.IsZero() ? 0 : direction.Degrees()) - kUpDegrees;
}

}  // namespace

Vec2 WorldPointOf(const engine::Touch& touch) {
    return engine::Ref(engine::App::Current().stage.MainCamera())->ScreenToWorld(touch.position);
}

void GhostMovement::OnFirstFrame() {
    _lineRenderer = Owner().GetInChildren<engine::LineRenderer>();
    _ghostRigidBody = Owner().Get<engine::RigidBody>();
    _ghostCollider = Owner().Get<engine::Collider>();
    _ghostDragSoundHandler = Owner().GetInChildren<GhostDragSoundHandler>();
    _ghostDragAnimationHandler = Owner().GetInChildren<GhostDragAnimationHandler>();
    _ghostRigidBody->drag = drag;
    _ghostRigidBody->grip = grip;
    _ghostRigidBody->bounciness = bounciness;
    _ghostRigidBody->crawlSpeed = crawlSpeed;
    _ghostRigidBody->settling = settling;
    _lineRenderer->SetEnabled(false);
    _startingPosition = Owner().WorldPosition();
    OnGetHit.Raise(*this);
}

void GhostMovement::HandleTouchBegan(const engine::Touch& touch) {
    if (touch.phase == TouchPhase::Began) OnTouchBegan();
}

void GhostMovement::HandleTouchMoved(const engine::Touch& touch) {
    if (touch.phase != TouchPhase::Stationary) OnTouchDragged(touch);
}

void GhostMovement::HandleTouchEnded(const engine::Touch& touch) {
    if (touch.phase == TouchPhase::Ended) OnTouchEnded();
}

void GhostMovement::OnTouchBegan() {
    _currentState = GhostState::DraggingAndShooting;
    TellCompanions(&GhostDragListener::OnBeginDrag);
}

void GhostMovement::OnTouchDragged(const engine::Touch& touch) {
    const Vec2 ghost = Owner().WorldPosition();
    _endPositionOfDragging = WorldPointOf(touch);
    // Only the drawn line is limited: with the finger 3 units away it is 2 long, while the launch
    // uses all 3.
    _endPointValue = ghost + (_endPositionOfDragging - ghost).Limited(_minimumPullLength);
    _lineRenderer->points = {ghost, _endPointValue};
    _lineRenderer->SetEnabled(true);
    Owner().SetWorldRotation(RotationFacing(ghost - _endPositionOfDragging));
    TellCompanions(&GhostDragListener::OnDrag);
}

void GhostMovement::OnTouchEnded() {
    if (_ghostCollider->OverlapPoint(_endPositionOfDragging)) return CancelAim();
    _forceDirection = Owner().WorldPosition() - _endPositionOfDragging;
    // With a _force of 100, a finger 2 units below the ghost gives a force of 200 straight up.
    _ghostRigidBody->AddForce(_forceDirection * _force);
    _currentState = GhostState::AfterShooting;
    _lineRenderer->SetEnabled(false);
    TellCompanions(&GhostDragListener::OnEndDragRelease);
}

void GhostMovement::CancelAim() {
    _lineRenderer->SetEnabled(false);
    Owner().SetWorldRotation(0);
    _currentState = GhostState::Idle;
    TellCompanions(&GhostDragListener::OnEndDragIdle);
}

void GhostMovement::TellCompanions(void (GhostDragListener::*hook)()) {
    // The sound handler is told before the animation handler, and one that the ghost doesn't carry
    // is skipped.
    for (GhostDragListener* companion : {_ghostDragSoundHandler.Get(), _ghostDragAnimationHandler.Get()}) {
        if (companion) (companion->*hook)();
    }
}

void GhostMovement::OnPhysicsStep() {
    // This only matters in a frame slow enough to hold several steps, where a field would otherwise bend the ghost's
    // way less than it does on a faster machine.
    CapSpeed();
}

void GhostMovement::OnFrame() {
    CapSpeed();
    const Vec2 velocity = _ghostRigidBody->velocity;
    // Without a velocity there is no heading, and a ghost still at its starting place keeps the
    // rotation that the aim gave it.
    if (velocity.IsZero() || (Owner().WorldPosition() - _startingPosition).IsZero()) return;
    Owner().SetWorldRotation(RotationFacing(velocity));
}

void GhostMovement::CapSpeed() {
    // A capped speed may round to a hair above the cap. Capping it again would make the flight depend on the frame
    // rate.
    constexpr float kRounding = 1e-5f;
    Vec2& velocity = _ghostRigidBody->velocity;
    // With the cap at 4, a velocity of (3, 4) has length 5 and becomes (2.4, 3.2); a speed of
    // 4.000005 is left as it is.
    if (velocity.Length() > maxVelocity + kRounding) velocity = velocity.Limited(maxVelocity);
}

}  // namespace game
