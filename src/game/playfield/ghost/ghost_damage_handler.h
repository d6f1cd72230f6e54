#pragma once

#include <array>
#include <cstdint>

#include "engine/animation.h"
#include "engine/drawing.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "game/playfield/ghost/ghost_input_handler.h"

namespace game {

/// Ends a lost attempt: when the bounce budget falls below 0, or when the launched ghost stays still. A ghost is still
/// at a moment when at each physics step of the `kStillSeconds` before it lay within `kStillRadius` of where it lies
/// then, as a field that holds it or a solid that it is pressed against may leave it. Whether a speed of its own moves
/// it or a raft or a bar shoves it makes no difference. It is taken away at the end of a rest check that began while it
/// was still, if it has been still at every step since, the last step of the frame included, and nothing that costs a
/// bounce has begun to touch it since. A ghost struck during the check stays in play, however little the blow moved
/// it, and a later check takes it once it has lain still again with nothing new touching it.
class GhostDamageHandler : public engine::Component {
public:
    /// The animator must have the state "ghostPortalIn".
    GhostDamageHandler(engine::TrailRenderer& trailRenderer, engine::Animator& ghostDisapperAnimation)
        : _trailRenderer(trailRenderer), _ghostDisapperAnimation(ghostDisapperAnimation) {}

    /// Raised once for a ghost at rest, but in every frame of a spent budget until the ghost has vanished.
    static engine::Event<>& OnGhostDied();

    /// Seconds of game time that a ghost must lie still before it is taken away.
    static constexpr float kRestCheckSeconds = 1.2f;
    /// World units: a ghost that moves as far as this in `kStillSeconds` is seen to move.
    static constexpr float kStillRadius = 0.03f;
    static constexpr std::size_t kStillSteps = 15;
    static constexpr float kStillSeconds = kStillSteps * engine::kPhysicsStep;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnCollisionStart(engine::Object& other) override;
    void IsDestination_GhostDestination() { _isDestinationReached = true; }
    void HandelGameOver();
    engine::Routine CheckForVelocity();
    /// Whether the ghost, lying at `place` after the steps so far, lay within `kStillRadius` of it at each of the
    /// `kStillSteps` before.
    bool IsStillAt(engine::Vec2 place) const;

    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::Animator> _ghostDisapperAnimation;
    engine::Ref<GhostInputHandler> _inputHandler;
    engine::Ref<engine::RigidBody> _ghostRigidBody;
    float _ghostDisappearingTime = kRestCheckSeconds;
    bool _isDestinationReached = false;
    /// Physics steps since the shot.
    std::uint64_t _flightSteps = 0;
    /// Where the ghost was as each of the last `kStillSteps` steps began, the latest at `(_flightSteps - 1) %
    /// kStillSteps`. Where the last step left it is where it is now.
    std::array<engine::Vec2, kStillSteps> _places{};
    /// How many of those places in a row, up to the latest, the ghost was still at with nothing new touching it. A blow
    /// may leave it where it lay, as when a bar's tip strikes it against a wall, so a contact that costs a bounce ends
    /// the run as a move does.
    std::uint64_t _stillPlaces = 0;
    engine::Subscription _destinationSubscription;
};

}  // namespace game
