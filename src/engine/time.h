#pragma once

#include <cstdint>

namespace engine {

/// Seconds of game time from one physics step to the next.
constexpr float kPhysicsStep = 0.02f;

/// The clocks of a frame. Game time follows the time scale and stands still while the app is paused.
class Time {
public:
    /// A longer frame counts as this long, which bounds the catching up after a stall.
    static constexpr float kLongestFrame = 0.1f;

    /// Seconds of game time that this frame covers.
    float Delta() const { return _delta; }
    /// The length of this frame whatever the time scale.
    float UnscaledDelta() const { return _unscaledDelta; }
    double GameTime() const { return _gameTime; }
    double RealTime() const { return _realTime; }
    std::uint64_t Frame() const { return _frame; }

    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }

private:
    friend class App;

    float _scale = 1;
    float _delta = 0;
    float _unscaledDelta = 0;
    double _gameTime = 0;
    double _realTime = 0;
    std::uint64_t _frame = 0;
};

}  // namespace engine
