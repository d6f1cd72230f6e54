#include "game/playfield/obstacles/zones.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/flow/pause_panel.h"
#include "game/playfield/ghost/ghost_movement.h"

namespace game {
namespace {

void PlayPusherSound() {
    SoundManager::Instance()->PlayObstacleEventSoundEffectNormal(ObstacleEventSoundEffect::PusherObstacleSFX, false);
}

}  // namespace

void GravitationalForce::OnTriggerStay(engine::Object& other) {
    _ghostRigidBody = GhostBodyOf(other);
    if (!_ghostRigidBody) return;
    // Within the core the pull fades to nothing at the centre. Were it at full strength there, each step would fling
    // a held ghost past the centre faster than it came, and it would tremble there for ever.
    const engine::Vec2 toCentre = Owner().WorldPosition() - other.WorldPosition();
    _applyForce = toCentre.Normalized() * _intensity * std::min(toCentre.Length() / kCoreRadius, 1.f);
    if (Forcetype == ForceType::Inward) {
        ApplyInwardForce();
    } else {
        ApplyOutwardForce();
    }
}

void SoundingZone::StopSound() {
    // When the app ends, the sound manager may be the first to go.
    if (const auto& sound = SoundManager::Instance()) sound->StopObstacleEventSoundEffect();
}

void VelocityReducerObstacle::OnEnable() {
    WhileEnabled(
        PausePanel::OnGamePausedEvent().Subscribe(engine::Bind(*this, &VelocityReducerObstacle::PauseHandler)));
}

void VelocityReducerObstacle::OnTriggerStay(engine::Object& other) {
    if (IsGhost(other)) ReduceTheVelocity(other);
}

void VelocityReducerObstacle::ReduceTheVelocity(engine::Object& ghost) {
    engine::Vec2& velocity = ghost.Require<engine::RigidBody>().velocity;
    velocity = velocity / _reduceTheVelocity;
    if (velocity.IsZero() || _isGamePaused) {
        StopSound();
    } else {
        SoundManager::Instance()->PlayJellyObstacleSoundEffect();
    }
}

void VelocityReducerObstacle::PauseHandler(bool isPaused) {
    _isGamePaused = isPaused;
    if (isPaused) StopSound();
}

void DirectionalPusher::OnTriggerEnter(engine::Object& other) {
    engine::RigidBody* body = GhostBodyOf(other);
    if (!body) return;
    other.SetWorldPosition(Owner().WorldPosition());
    ApplyVelocity(*body, Owner().ToWorld().right);
    PlayPusherSound();
}

void DirectionalPusher::ApplyVelocity(engine::RigidBody& otherRigidBody, engine::Vec2 rightDirection) {
    otherRigidBody.velocity = rightDirection.Normalized() * otherRigidBody.velocity.Length();
}

void DirectionalPusherOld::OnTriggerEnter(engine::Object& other) {
    engine::RigidBody* body = GhostBodyOf(other);
    if (!body) return;
    other.SetWorldPosition(Owner().WorldPosition());
    other.SetWorldRotation(_rotationAngle);
    body->velocity = other.ToWorld().up.Normalized() * body->velocity.Length();
    PlayPusherSound();
}

}  // namespace game
