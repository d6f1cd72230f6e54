#pragma once

#include <string>
#include <vector>

#include "engine/drawing.h"
#include "game/core/constants.h"

namespace game {

/// Shows the ghost's mood on the sprite renderer beside it, with the frames of the skin in use.
class GhostAnimationController : public engine::Component {
public:
    /// Makes the mood the one to come back to, and shows it.
    void SetDefaultState(const std::string& state);
    /// Shows the mood until further notice.
    void ChangeStateTo(const std::string& state);
    /// Shows the mood for `triggerTransitionTime`.
    void TriggerState(const std::string& state);

    float triggerTransitionTime = 0.5f;

private:
    void OnFirstFrame() override;
    engine::Routine ResetToDefaultState();
    void ShowCurrentState();

    std::vector<engine::Sprite> _ghostSprites;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::string _defaultState = Constants::GhostAnimationStates::HAPPY;
    std::string _currentState;
};

/// Hears from `GhostMovement` how a drag goes.
class GhostDragListener : public engine::Component {
public:
    virtual void OnBeginDrag() = 0;
    virtual void OnDrag() {}
    /// The ghost was launched.
    virtual void OnEndDragRelease() = 0;
    /// The aim was cancelled.
    virtual void OnEndDragIdle() = 0;
};

/// Has the `GhostAnimationController` beside it, if there is one, look tense while the ghost is held.
class GhostDragAnimationHandler : public GhostDragListener {
public:
    void OnBeginDrag() override { Show(Constants::GhostAnimationStates::NORMAL); }
    void OnEndDragRelease() override { Show(Constants::GhostAnimationStates::HAPPY); }
    void OnEndDragIdle() override { Show(Constants::GhostAnimationStates::HAPPY); }

private:
    void OnFirstFrame() override { _ghostAnimationController = Owner().Get<GhostAnimationController>(); }
    void Show(const std::string& mood);

    engine::Ref<GhostAnimationController> _ghostAnimationController;
};

class GhostDragSoundHandler : public GhostDragListener {
public:
    void OnBeginDrag() override;
    void OnEndDragRelease() override;
    void OnEndDragIdle() override;
};

class GhostObstacleSoundHandler : public engine::Component {
public:
    /// Plays the hit sound that suits the kind of obstacle, and none for what is no obstacle.
    void OnCollisionHandler(const engine::Object& other) const;
};

}  // namespace game
