#pragma once

#include "engine/input.h"
#include "engine/object.h"

namespace game {

class GhostMovement;

/// Feeds the first finger on the playfield to the `GhostMovement` beside it, until the ghost has been shot.
class GhostInputHandler : public engine::Component {
public:
    using TutorialCallback = engine::Event<>;

    /// True from the first frame until the frame after the shot.
    bool AllowPull() const { return _allowPull; }
    void TouchCallbcak() const { tutorialCallback.Raise(); }

    /// Raised in every frame in which a finger lies on the idle ghost, whether or not it began there.
    TutorialCallback tutorialCallback;

private:
    void OnEnable() override;
    void OnFirstFrame() override { _allowPull = true; }
    void OnFrame() override;
    void TryGrab(const engine::Touch* touch);
    void Drag(const engine::Touch* touch);

    bool _allowPull = false;
    engine::Ref<GhostMovement> _ghostMovement;
};

}  // namespace game
