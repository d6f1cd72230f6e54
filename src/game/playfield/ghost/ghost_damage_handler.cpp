#include "game/playfield/ghost/ghost_damage_handler.h"

#include <algorithm>

#include "engine/app.h"
#include "game/core/constants.h"
#include "game/levels/bounce_count.h"
#include "game/playfield/ghost/ghost_destination_handler.h"
#include "game/playfield/obstacles/static_obstacles.h"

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
    _stillPlaces = IsStillAt(here) ? _stillPlaces + 1 : 0;
    _places[_flightSteps++ % kStillSteps] = here;
}

void GhostDamageHandler::OnFrame() {
    if (BounceCountSO::Instance().BounceCount() < 0) {
        HandelGameOver();
    } else if (!_inputHandler->AllowPull() && IsStillAt(Owner().WorldPosition())) {
        StartRoutine(CheckForVelocity());
    }
}

void GhostDamageHandler::OnCollisionStart(engine::Object& other) {
    if (other.Get<ParentObstacle>()) _stillPlaces = 0;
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
    // Still and untouched at each step since the check began, and where the frame's last step left it.
    const bool still = _stillPlaces >= _flightSteps - began && IsStillAt(Owner().WorldPosition());
    if (!spent && !still) co_return;
    Owner().SetActive(false);
    OnGhostDied().Raise();
}

bool GhostDamageHandler::IsStillAt(engine::Vec2 place) const {
    // A flight shorter than the steps has not lain still.
    return _flightSteps >= kStillSteps && std::ranges::all_of(_places, [place](engine::Vec2 earlier) {
               return (earlier - place).Length() < kStillRadius;
           });
}

}  // namespace game
