#pragma once

#include "engine/drawing.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "game/playfield/ghost/ghost_companions.h"

namespace game {

enum class GhostState { Idle, DraggingAndShooting, AfterShooting };

/// Aims and launches the ghost, caps its speed and turns it along its way, and gives its body the drag and the bounce
/// of a ghost. An object is the ghost exactly when it carries one of these; it also needs a collider, a rigid body
/// and, on itself or a child, a line to aim with.
class GhostMovement : public engine::Component {
public:
    /// `force` is the launch force for each world unit of pull, from 50 to 130.
    explicit GhostMovement(float force) : _force(force) {}

    GhostState CurrentState() const { return _currentState; }
    engine::Vec2 startingPosition() const { return _startingPosition; }

    /// Grabs the ghost if the touch has just begun.
    void HandleTouchBegan(const engine::Touch& touch);
    /// Follows the finger with the aim line, unless it is still.
    void HandleTouchMoved(const engine::Touch& touch);
    /// If the touch has ended, launches the ghost or, when it ended on the ghost, cancels the aim.
    void HandleTouchEnded(const engine::Touch& touch);
    /// Lets go of the ghost without a shot.
    void CancelAim();
    void TriggerGameOver() { OnGhostDeath.Raise(*this); }

    /// World units a second.
    float maxVelocity = 4;
    /// Given to the body on the first frame; see `engine::RigidBody`. The ghost loses a little speed in each bounce
    /// and as it flies, and more as it slows and where a field holds it, so that it eases to a stop.
    float drag = 0.05f;
    float grip = 0.03f;
    float crawlSpeed = 3.5f;
    float settling = 0.6f;
    float bounciness = 0.95f;
    /// Raised once, on the first frame.
    engine::Event<GhostMovement&> OnGetHit;
    engine::Event<GhostMovement&> OnGhostDeath;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnTouchBegan();
    void OnTouchDragged(const engine::Touch& touch);
    void OnTouchEnded();
    void CapSpeed();
    void TellCompanions(void (GhostDragListener::*hook)());

    float _force;
    /// Despite its name, the longest that the aim line gets.
    float _minimumPullLength = 2;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::Collider> _ghostCollider;
    engine::Ref<engine::RigidBody> _ghostRigidBody;
    engine::Ref<GhostDragListener> _ghostDragSoundHandler;
    engine::Ref<GhostDragListener> _ghostDragAnimationHandler;
    engine::Vec2 _endPointValue;
    engine::Vec2 _forceDirection;
    engine::Vec2 _endPositionOfDragging;
    engine::Vec2 _startingPosition;
    GhostState _currentState = GhostState::Idle;
};

inline bool IsGhost(const engine::Object& object) {
    return object.Get<GhostMovement>() != nullptr;
}

/// The ghost's body, or null for any other object.
inline engine::RigidBody* GhostBodyOf(const engine::Object& object) {
    return IsGhost(object) ? object.Get<engine::RigidBody>() : nullptr;
}

/// Where the main camera sees a touch.
engine::Vec2 WorldPointOf(const engine::Touch& touch);

}  // namespace game
