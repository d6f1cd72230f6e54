#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

/// Bends a progress from 0 to 1; values outside are clamped first.
float Eased(Ease ease, float t);

/// Plays one state at a time. It starts over in its first state each time it is enabled.
class Animator : public Component {
public:
    enum class Clock { Game, Unscaled };

    struct State {
        std::string name{};
        float seconds = 1;
        bool loops = false;
        /// Poses the objects for a point of the state, from 0 to 1.
        std::function<void(float t)> pose{};
        /// The trigger that enters this state from any other, if there is one.
        std::string trigger{};
        /// The state that follows the end of this one, if there is one.
        std::string next{};
    };

    explicit Animator(std::vector<State> states, Clock clock = Clock::Game);

    /// Takes effect at the animator's next update, which comes late in the frame.
    void SetTrigger(std::string_view trigger);
    /// Enters a state; the one that is playing keeps running. An unknown name throws `std::out_of_range`.
    void Play(std::string_view state);
    /// Jumps to a point of the current state.
    void SetNormalizedTime(float normalizedTime);

    const State& CurrentState() const { return _states[_current]; }
    /// How many times the current state's length has passed. It runs on past 1.
    float NormalizedTime() const { return _normalizedTime; }

private:
    void OnEnable() override;
    void OnLateFrame() override;
    void Enter(std::size_t state);
    void Pose() const;

    std::vector<State> _states;
    Clock _clock;
    std::size_t _current = 0;
    float _normalizedTime = 0;
    std::string _trigger;
};

/// Values that glide in unscaled time. One that started later is applied later, so it wins over an earlier one.
class Tweens {
public:
    /// Calls `apply` with the eased progress in each frame, ending on exactly 1, for as long as `target` exists.
    static void Start(Object& target, float seconds, Ease ease, std::function<void(Object& target, float t)> apply);
    /// Glides the object's `position`.
    static void Move(Object& target, Vec2 to, float seconds, Ease ease);
    /// Drops every running tween where it stands.
    static void Reset();

private:
    friend class App;

    struct Tween {
        Ref<Object> target;
        float seconds;
        Ease ease;
        std::function<void(Object&, float)> apply;
        float elapsed;
    };

    void Update(float seconds);

    std::vector<Tween> _running;
};

}  // namespace engine
