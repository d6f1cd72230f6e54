#pragma once

#include <array>

#include "engine/animation.h"
#include "engine/drawing.h"
#include "engine/physics.h"
#include "game/playfield/ghost/ghost_input_handler.h"

namespace game {

/// Ends a lost attempt: when the bounce budget falls below 0, or when the launched ghost stays at rest. A ghost is at
/// rest when it has stopped, or when it has kept within `kRestRadius` of where it is over the last `kRestSteps`
/// physics steps of its flight: a field that holds it, or a solid that it is pressed against, leaves it trembling on
/// the spot.
class GhostDamageHandler : public engine::Component {
public:
    /// The animator must have the state "ghostPortalIn".
    GhostDamageHandler(engine::TrailRenderer& trailRenderer, engine::Animator& ghostDisapperAnimation)
        : _trailRenderer(trailRenderer), _ghostDisapperAnimation(ghostDisapperAnimation) {}

    /// Raised once for a ghost at rest, but in every frame of a spent budget until the ghost has vanished.
    static engine::Event<>& OnGhostDied();

    /// World units.
    static constexpr float kRestRadius = 0.1f;
    static constexpr std::size_t kRestSteps = 25;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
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
    /// Where the ghost was at the last `kRestSteps` physics steps, the oldest at `_nextPlace`.
    std::array<engine::Vec2, kRestSteps> _places{};
    std::size_t _nextPlace = 0;
    std::size_t _placesKept = 0;
    engine::Subscription _destinationSubscription;
};

}  // namespace game
