#pragma once

#include "engine/event.h"
#include "engine/object.h"

namespace game {

/// Freezes game time for as long as its object shows.
class PausePanel : public engine::Component {
public:
    /// True when the panel shows, false when it is hidden or goes with its scene.
    static engine::Event<bool>& OnGamePausedEvent();
    static bool IsShowing();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
