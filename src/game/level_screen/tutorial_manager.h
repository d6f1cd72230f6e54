#pragma once

#include <string>
#include <vector>

#include "engine/object.h"

namespace game {

class GhostInputHandler;
class TimerStarScript;

/// Shows a level's tutorial overlay, at every start of the level, and holds the timer until the ghost is first touched.
class TutorialManager : public engine::Component {
public:
    /// Hides the overlay, lets the timer run and records the tutorial as done. Every touch on the idle ghost runs it.
    void UpdateTutorialState();

    std::vector<engine::Ref<engine::Object>> tutorialObjects;
    engine::Ref<TimerStarScript> timerStarScript;
    engine::Ref<GhostInputHandler> ghostInputHandler;

private:
    void OnFirstFrame() override;
    void OnDestroy() override { _touchSubscription.Reset(); }

    void SetTheTutorialAndTimeObjects();
    void UpdateStateOfTimeAndTutorialObject(bool showing);

    std::string _currentLevelNum;
    engine::Subscription _touchSubscription;
};

}  // namespace game
