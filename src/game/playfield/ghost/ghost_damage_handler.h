#pragma once

#include "engine/animation.h"
#include "engine/drawing.h"
#include "engine/physics.h"
#include "game/playfield/ghost/ghost_input_handler.h"

namespace game {

/// Ends a lost attempt: when the bounce budget falls below 0, or when the launched ghost stays at rest.
class GhostDamageHandler : public engine::Component {
public:
    /// The animator must have the state "ghostPortalIn".
    GhostDamageHandler(engine::TrailRenderer& trailRenderer, engine::Animator& ghostDisapperAnimation)
        : _trailRenderer(trailRenderer), _ghostDisapperAnimation(ghostDisapperAnimation) {}

    /// Raised once for a ghost at rest, but in every frame of a spent budget until the ghost has vanished.
    static engine::Event<>& OnGhostDied();

private:
    void OnCreate() override;
    void OnFrame() override;
    void IsDestination_GhostDestination() { _isDestinationReached = true; }
    void HandelGameOver();
    engine::Routine CheckForVelocity();
    bool IsAtRestAfterShot() const;

    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::Animator> _ghostDisapperAnimation;
    engine::Ref<GhostInputHandler> _inputHandler;
    engine::Ref<engine::RigidBody> _ghostRigidBody;
    float _ghostDisappearingTime = 1.2f;
    bool _isDestinationReached = false;
    engine::Subscription _destinationSubscription;
};

}  // namespace game
