/*
 * Shows the ghost's mood and plays its sounds. Drag hooks and collisions arrive from other ghost
 * components; moods go through GhostAnimationController, which maps a mood name to a skin frame,
 * and sounds go to SoundManager. The controller can draw only after OnFirstFrame() has fetched the
 * renderer and the sprites; an earlier change is reported and then replaced by the default mood.
 */
#include "game/playfield/ghost/ghost_companions.h"

#include <algorithm>
#include <array>

#include "game/audio/sound_manager.h"
#include "game/core/analytics.h"
#include "game/core/logger.h"
#include "game/economy/inventory_manager.h"
#include "game/playfield/obstacles/static_obstacles.h"

namespace game {
namespace {

using Moods = Constants::GhostAnimationStates;

/// In the order of a skin's frames.
constexpr std::array<std::string_view, Moods::TOTAL_STATES> kMoods{Moods::HAPPY, Moods::NORMAL, Moods::SAD,
                                                                   Moods::IRRITATED};

// Whatever is neither breakable nor a border gets the static sound, so a new kind of obstacle
// needs its own test before the last return.
ObstacleEventSoundEffect HitSoundOf(const ParentObstacle& obstacle) {
    if (dynamic_cast<const BreakableObstacles*>(&obstacle)) return ObstacleEventSoundEffect::BricksObstacleSFX;
    if (dynamic_cast<const BorderObstacle*>(&obstacle)) return ObstacleEventSoundEffect::BorderObstacleSFX;
    return ObstacleEventSoundEffect::StaticObstacleSFX;
}

}  // namespace

void GhostAnimationController::OnFirstFrame() {
    _spriteRenderer = Owner().Get<engine::SpriteRenderer>();
    _ghostSprites = InventoryManager::Instance().GetCurrentSkinSprites();
    SetDefaultState(_defaultState);
}

void GhostAnimationController::SetDefaultState(const std::string& state) {
    _currentState = _defaultState = state;
    ShowCurrentState();
}

void GhostAnimationController::ChangeStateTo(const std::string& state) {
    if (state == _currentState) return;
    _currentState = state;
    ShowCurrentState();
}

void GhostAnimationController::TriggerState(const std::string& state) {
    ChangeStateTo(state);
    StartRoutine(ResetToDefaultState());
}

// The default is read after the wait, so a default set meanwhile is the one restored.
engine::Routine GhostAnimationController::ResetToDefaultState() {
    co_await engine::Seconds{triggerTransitionTime};
    ChangeStateTo(_defaultState);
}

void GhostAnimationController::ShowCurrentState() {
    // Asking for a sprite for every mood here keeps the index below inside _ghostSprites.
    if (!_spriteRenderer || _ghostSprites.size() < kMoods.size() || _currentState.empty()) {
        Report("Error occurred while updating sprite state.");
        return;
    }
    // An unknown mood makes find return the end, so the index equals the size and leads to the
    // warning; SAD gives 2, the third frame.
    const auto index = static_cast<std::size_t>(std::ranges::find(kMoods, _currentState) - kMoods.begin());
    if (index < kMoods.size()) {
        _spriteRenderer->sprite = _ghostSprites[index];
    } else {
        ULogger::LogWarning("Unknown state: " + _currentState);
    }
}

void GhostDragAnimationHandler::Show(const std::string& mood) {
    if (_ghostAnimationController) _ghostAnimationController->ChangeStateTo(mood);
}

void GhostDragSoundHandler::OnBeginDrag() {
    SoundManager::Instance()->PlayGhostEventSoundEffect(GhostEventSoundEffect::GhostDragSFX);
}

void GhostDragSoundHandler::OnEndDragRelease() {
    // Stopped first, so that this ends the drag sound and not the release sound.
    SoundManager::Instance()->StopGhostEventSoundEffect();
    SoundManager::Instance()->PlayGhostEventSoundEffect(GhostEventSoundEffect::GhostReleaseSFX);
}

void GhostDragSoundHandler::OnEndDragIdle() {
    SoundManager::Instance()->StopGhostEventSoundEffect();
}

void GhostObstacleSoundHandler::OnCollisionHandler(const engine::Object& other) const {
    if (const auto* obstacle = other.Get<ParentObstacle>()) {
        SoundManager::Instance()->PlayObstacleEventSoundEffectOneShot(HitSoundOf(*obstacle));
    }
}

}  // namespace game
