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
        _placesKept = 0;
        return;
    }
    _places[_nextPlace] = Owner().WorldPosition();
    _nextPlace = (_nextPlace + 1) % kRestSteps;
    _placesKept = std::min(_placesKept + 1, kRestSteps);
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
    co_await engine::Seconds{_ghostDisappearingTime};
    if (_isDestinationReached || !IsAtRestAfterShot()) co_return;
    Owner().SetActive(false);
    OnGhostDied().Raise();
}

bool GhostDamageHandler::IsAtRestAfterShot() const {
    if (_inputHandler->AllowPull()) return false;
    if (_ghostRigidBody->velocity.IsZero()) return true;
    if (_placesKept < kRestSteps) return false;
    const engine::Vec2 here = Owner().WorldPosition();
    return std::ranges::all_of(_places, [&](engine::Vec2 place) { return (place - here).Length() <= kRestRadius; });
}

}  // namespace game
