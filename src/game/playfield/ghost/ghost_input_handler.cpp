/*
 * Polls the first touch in each frame and turns it into calls on GhostMovement, whose state
 * decides whether the touch may grab the ghost or steers an aim under way. The first poll that
 * finds AfterShooting clears _allowPull, and later frames return at once.
 */
#include "game/playfield/ghost/ghost_input_handler.h"

#include <algorithm>

#include "engine/app.h"
#include "game/playfield/ghost/ghost_movement.h"

namespace game {
namespace {

constexpr float kFingerRadius = 0.25f;

}  // namespace

void GhostInputHandler::OnEnable() {
    _ghostMovement = Owner().Get<GhostMovement>();
}

void GhostInputHandler::OnFrame() {
    if (!_allowPull) return;
    const auto& touches = engine::App::Current().input.Touches();
    const engine::Touch* touch = touches.empty() ? nullptr : &touches.front();
    switch (_ghostMovement->CurrentState()) {
        case GhostState::Idle:
            return TryGrab(touch);
        case GhostState::DraggingAndShooting:
            return Drag(touch);
        case GhostState::AfterShooting:
            _allowPull = false;
    }
}

void GhostInputHandler::TryGrab(const engine::Touch* touch) {
    if (!touch) return;
    const auto underFinger = engine::App::Current().physics->OverlapCircle(WorldPointOf(*touch), kFingerRadius);
    if (std::ranges::find(underFinger, &Owner()) == underFinger.end()) return;
    TouchCallbcak();
    // Only a touch in its Began phase grabs, so a finger that slides onto the ghost does not.
    _ghostMovement->HandleTouchBegan(*touch);
}

void GhostInputHandler::Drag(const engine::Touch* touch) {
    const bool lost = !touch || touch->phase == engine::TouchPhase::Canceled;
    const bool paused = engine::App::Current().time.Scale() == 0;
    if (lost || paused) return _ghostMovement->CancelAim();
    // The move comes first because it stores the finger's position, which the end reads to choose
    // between launch and cancel.
    _ghostMovement->HandleTouchMoved(*touch);
    _ghostMovement->HandleTouchEnded(*touch);
}

}  // namespace game
