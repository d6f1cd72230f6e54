#include "game/playfield/ghost/ghost_damage_handler.h"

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
    const bool first = _flightSteps++ == 0;
    _movedInLastStep = first || here != _lastPosition;
    _lastPosition = here;
    if (first || (here - _place).Length() > kRestRadius) {
        _place = here;
        _stepsInPlace = 0;
    } else {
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
    // Something that carries the ghost moves it without giving it a speed.
    const bool stopped = _ghostRigidBody->velocity.IsZero() && !_movedInLastStep;
    return stopped || _stepsInPlace >= kRestSteps;
}

}  // namespace game
