#pragma once

#include "engine/widgets.h"

namespace game {

/// Starts the back end, and fills the loading bar while the next scene of the build loads. It never waits for the back
/// end. Its object must survive that load to announce the opened game, and is destroyed afterwards.
class SplashScreen : public engine::Component {
public:
    explicit SplashScreen(engine::Slider& loadingProgressBar) : _loadingProgressBar(loadingProgressBar) {}

private:
    void OnCreate() override;
    void OnFirstFrame() override { StartRoutine(UpdateLoadingProgressBar()); }

    engine::Routine UpdateLoadingProgressBar();
    void MoveBar(float target, float perSecond);

    engine::Ref<engine::Slider> _loadingProgressBar;
};

/// Turns its object clockwise.
class RotateObject : public engine::Component {
public:
    /// In degrees a second.
    explicit RotateObject(float rotationSpeed = 30) : _rotationSpeed(rotationSpeed) {}

private:
    void OnFrame() override;

    float _rotationSpeed;
};

}  // namespace game
