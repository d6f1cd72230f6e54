#pragma once

#include "game/playfield/ghost/ghost_companions.h"

namespace game {

/// Spends one bounce on each obstacle that the ghost hits, and lets the player see, hear and feel it.
class GhostCollisionHandler : public engine::Component {
private:
    void OnCreate() override;
    void OnCollisionStart(engine::Object& other) override;

    engine::Ref<GhostObstacleSoundHandler> _ghostObstacleSoundHandler;
    engine::Ref<GhostAnimationController> _ghostAnimationController;
};

}  // namespace game
