#include "game/playfield/ghost/ghost_damage_handler.h"

#include <algorithm>

#include "engine/app.h"
#include "game/core/constants.h"
#include "game/levels/bounce_count.h"
#include "game/playfield/ghost/ghost_destination_handler.h"

namespace game {

engine::Event<>& GhostDamageHandler::OnGhostDied() {
    struct GhostDied : engine::Event<> {};
    return engine::PerApp<GhostDied>();
}

void GhostDamageHandler::OnCreate() {
    _ghostRigidBody = Owner().Get<engine::RigidBody>();
    _inputHandler = Owner().Get<GhostInputHandler>();
    _destinationSubscription = GhostDestinationHandler::OnDestination().Subscribe(
        engine::Bind(*this, &GhostDamageHandler::IsDestination_GhostDestination));
}

void GhostDamageHandler::OnPhysicsStep() {
    // Only the flight counts: the still wait before the shot would make a ghost that has only just left look at rest.
    if (_inputHandler->AllowPull()) {
        _flightSteps = 0;
        return;
    }
    const engine::Vec2 here = Owner().WorldPosition();
    const std::uint64_t step = ++_flightSteps;
    _lastStepLength = step == 1 ? kLeastShove : (here - _places[(step - 1) % kRememberedSteps]).Length();
    _places[step % kRememberedSteps] = here;
    // Measured from where the ghost lies now, so that neither the way it came to rest nor a shove too small to leave
    // the radius counts against it.
    const std::uint64_t remembered = std::min<std::uint64_t>(step, kRememberedSteps) - 1;
    _stepsInPlace = 0;
    while (_stepsInPlace < remembered &&
           (_places[(step - _stepsInPlace - 1) % kRememberedSteps] - here).Length() <= kRestRadius) {
        ++_stepsInPlace;
    }
}

void GhostDamageHandler::OnFrame() {
    if (BounceCountSO::Instance().BounceCount() < 0) {
        HandelGameOver();
    } else if (IsAtRestAfterShot()) {
        StartRoutine(CheckForVelocity());
    }
}

void GhostDamageHandler::HandelGameOver() {
    _trailRenderer->SetEnabled(false);
    _ghostDisapperAnimation->Play(Constants::ObstaclesAnimations::PORTAL_IN);
    _ghostRigidBody->velocity = {};
    StartRoutine(CheckForVelocity());
    OnGhostDied().Raise();
}

engine::Routine GhostDamageHandler::CheckForVelocity() {
    const std::uint64_t began = _flightSteps;
    co_await engine::Seconds{_ghostDisappearingTime};
    if (_isDestinationReached || _inputHandler->AllowPull()) co_return;
    // A spent budget holds the ghost, whatever carries it.
    const bool spent = BounceCountSO::Instance().BounceCount() < 0;
    if (!spent && !(IsAtRestAfterShot() && HasKeptItsPlaceSince(began))) co_return;
    Owner().SetActive(false);
    OnGhostDied().Raise();
}

bool GhostDamageHandler::IsAtRestAfterShot() const {
    if (_inputHandler->AllowPull() || _flightSteps == 0) return false;
    // A raft or a bar moves the ghost without giving it a speed: a ghost with no speed that moves is being shoved.
    if (_ghostRigidBody->velocity.IsZero()) return _lastStepLength < kLeastShove;
    return _stepsInPlace >= kRestSteps;
}

}  // namespace game
