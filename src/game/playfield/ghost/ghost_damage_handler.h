#pragma once

#include <array>
#include <cstdint>

#include "engine/animation.h"
#include "engine/drawing.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "game/playfield/ghost/ghost_input_handler.h"

namespace game {

/// Ends a lost attempt: when the bounce budget falls below 0, or when the launched ghost stays at rest. A ghost is at
/// rest when it is stopped, or when it trembles within `kRestRadius` of where it lies over the last `kRestSteps`
/// physics steps of its flight, as a field that holds it or a solid that it is pressed against may leave it. It is
/// taken away when it is at rest at the end of the rest check and has kept within `kRestRadius` of where it then lies
/// for the whole check. A ghost that a raft or a bar shoves has no speed of its own, but it moves: it is not at rest
/// while a step moves it by `kLeastShove` or more, and stays in play.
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
    /// World units in a physics step. A ghost shoved more slowly would not leave the rest radius within the rest check,
    /// as a bar that presses it into a corner may nudge it.
    static constexpr float kLeastShove = kRestRadius * engine::kPhysicsStep / kRestCheckSeconds;
    /// Physics steps of the flight that the ghost remembers its places for: the rest check, with room for late frames.
    static constexpr std::size_t kRememberedSteps = 128;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void IsDestination_GhostDestination() { _isDestinationReached = true; }
    void HandelGameOver();
    engine::Routine CheckForVelocity();
    bool IsAtRestAfterShot() const;
    /// Whether the ghost has kept within `kRestRadius` of where it lies now since that physics step of its flight.
    bool HasKeptItsPlaceSince(std::uint64_t step) const { return _stepsInPlace >= _flightSteps - step; }

    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::Animator> _ghostDisapperAnimation;
    engine::Ref<GhostInputHandler> _inputHandler;
    engine::Ref<engine::RigidBody> _ghostRigidBody;
    float _ghostDisappearingTime = kRestCheckSeconds;
    bool _isDestinationReached = false;
    /// Physics steps since the shot.
    std::uint64_t _flightSteps = 0;
    /// Where the ghost was at the last `kRememberedSteps` steps, the latest at `_flightSteps % kRememberedSteps`.
    std::array<engine::Vec2, kRememberedSteps> _places{};
    /// Of the steps before the last, how many in a row it lay within `kRestRadius` of where it lies now.
    std::uint64_t _stepsInPlace = 0;
    float _lastStepLength = 0;
    engine::Subscription _destinationSubscription;
};

}  // namespace game
