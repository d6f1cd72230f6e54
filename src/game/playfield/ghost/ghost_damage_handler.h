#pragma once

#include <cstdint>

#include "engine/animation.h"
#include "engine/drawing.h"
#include "engine/physics.h"
#include "game/playfield/ghost/ghost_input_handler.h"

namespace game {

/// Ends a lost attempt: when the bounce budget falls below 0, or when the launched ghost stays at rest. A ghost is at
/// rest when it keeps to one place, within `kRestRadius` of one spot: stopped, or over the last `kRestSteps` physics
/// steps of its flight, as a field that holds it or a solid that it is pressed against leaves it trembling there. It
/// is taken away once it has kept to that place for the whole of the rest check. A ghost that a raft or a bar carries
/// along has no speed of its own, but it moves, and so stays in play.
class GhostDamageHandler : public engine::Component {
public:
    /// The animator must have the state "ghostPortalIn".
    GhostDamageHandler(engine::TrailRenderer& trailRenderer, engine::Animator& ghostDisapperAnimation)
        : _trailRenderer(trailRenderer), _ghostDisapperAnimation(ghostDisapperAnimation) {}

    /// Raised once for a ghost at rest, but in every frame of a spent budget until the ghost has vanished.
    static engine::Event<>& OnGhostDied();

    /// Seconds of game time that a ghost must lie still before it is taken away.
    static constexpr float kRestCheckSeconds = 1.2f;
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
    /// Whether the ghost has kept to one place since that physics step of its flight.
    bool HasKeptItsPlaceSince(std::uint64_t step) const { return _stepsInPlace >= _flightSteps - step; }

    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::Animator> _ghostDisapperAnimation;
    engine::Ref<GhostInputHandler> _inputHandler;
    engine::Ref<engine::RigidBody> _ghostRigidBody;
    float _ghostDisappearingTime = kRestCheckSeconds;
    bool _isDestinationReached = false;
    /// Physics steps since the shot.
    std::uint64_t _flightSteps = 0;
    /// The spot that the ghost has kept within `kRestRadius` of for the last `_stepsInPlace` steps.
    engine::Vec2 _place;
    std::uint64_t _stepsInPlace = 0;
    /// Where the ghost was at the last step, and whether that step moved it at all.
    engine::Vec2 _lastPosition;
    bool _movedInLastStep = true;
    engine::Subscription _destinationSubscription;
};

}  // namespace game
