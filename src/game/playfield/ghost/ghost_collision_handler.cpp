/*
 * Reacts to each collision that the ghost starts: the GhostObstacleSoundHandler hears of
 * everything it hits, while the bounce budget, mood, vibration, hit count and bounce sound follow
 * only for a ParentObstacle.
 */
#include "game/playfield/ghost/ghost_collision_handler.h"

#include "game/audio/sound_manager.h"
#include "game/audio/vibration_manager.h"
#include "game/levels/bounce_count.h"
#include "game/playfield/obstacles/static_obstacles.h"
#include "game/progress/leaderboards.h"

namespace game {

void GhostCollisionHandler::OnCreate() {
    _ghostObstacleSoundHandler = Owner().GetInChildren<GhostObstacleSoundHandler>();
    _ghostAnimationController = Owner().GetInChildren<GhostAnimationController>();
}

void GhostCollisionHandler::OnCollisionStart(engine::Object& other) {
    _ghostObstacleSoundHandler->OnCollisionHandler(other);
    if (!other.Get<ParentObstacle>()) return;
    BounceCountSO& budget = BounceCountSO::Instance();
    // The count may pass below 0: a hit at 0 leaves -1, which GhostDamageHandler takes as a lost
    // attempt.
    budget.SetBounceCount(budget.BounceCount() - 1);
    _ghostAnimationController->TriggerState(Constants::GhostAnimationStates::IRRITATED);
    VibrationManager::Instance()->PlayVibration();
    TotalHitBounceCountManager::Instance().IncrementHitBounceCount();
    SoundManager::Instance()->PlayGhostEventSoundEffect(GhostEventSoundEffect::GhostBounceSFX);
}

}  // namespace game
