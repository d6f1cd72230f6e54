#pragma once

#include "game/playfield/obstacles/static_obstacles.h"

namespace game {

/// Slides to and fro across the playfield. It must stand under a `ScreenResolution`, and takes its width from the
/// sprite renderer beside it.
class HorizontallyMovingObstacle : public ParentObstacle {
public:
    struct Settings {
        /// Heads left first, and not right.
        bool isCenterObstacle = false;
        /// World units a second.
        float moveSpeed = 0.3f;
        /// The width divided by this is how far its targets lie inside the playfield's edges.
        float halfWidth = 2;
        /// It turns back this many widths short of a target.
        float distance = 1.5f;
    };

    explicit HorizontallyMovingObstacle(const Settings& settings) : _settings(settings) {}

    void ObstacleFunctionality() override;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override { ObstacleFunctionality(); }
    float GetHalfReferencesSafeWidthInWorldPosition() const;
    float GetSpriteWidth() const;
    void UpdateTargetPosition();

    Settings _settings;
    float _objectSpriteHalfWidth = 0;
    float _minimumDistance = 0;
    engine::Vec2 _tragetPosition;
    engine::Vec2 _leftEdgeOfTheScreen;
    engine::Vec2 _rightEdgeOfTheScreen;
};

/// Turns about its own centre, and reverses after 5, 10, 20, 40 … seconds.
class RotatingObstacles : public ParentObstacle {
public:
    /// Degrees a second at a `rotationSpeed` of 1.
    static constexpr float kRotationAngle = 90;

    struct Settings {
        /// Despite its name, true makes the angle grow, which is counter-clockwise on the screen.
        bool isClockwise = true;
        float rotationSpeed = 1;
        /// Seconds that count as passed already, which brings the first reversal forward.
        float rotationTime = 0;
    };

    explicit RotatingObstacles(const Settings& settings)
        : _isClockwise(settings.isClockwise),
          _rotationSpeed(settings.rotationSpeed),
          _rotation_time(settings.rotationTime) {}

    void ObstacleFunctionality() override;

private:
    void OnFrame() override { ObstacleFunctionality(); }

    bool _isClockwise;
    float _rotationSpeed;
    float _rotation_time;
    /// The `_rotation_time` of the next reversal.
    float _duration_time = 5;
};

}  // namespace game
