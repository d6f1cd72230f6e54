/*
 * Moves things over time in two ways. An Animator advances one state by normalised time in the
 * late part of a frame and hands the point reached to that state's pose function. Tweens form one
 * list per app, which the app's frame advances in the order they were started.
 */
#include "engine/animation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app.h"

namespace engine {

float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear:
            break;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - rest * rest;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
        case Ease::OutCubic:
            return 1 - rest * rest * rest;
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.75f;
            // Runs past 1 before it settles: t = 0.5 gives 1 + 0.25 * (1.75 - 1.375), about 1.09.
            return 1 + rest * rest * (kOvershoot - (kOvershoot + 1) * rest);
        }
    }
    return t;
}

Animator::Animator(std::vector<State> states, Clock clock) : _states(std::move(states)), _clock(clock) {
    if (_states.empty()) throw std::invalid_argument("An animator needs a state");
}

void Animator::SetTrigger(std::string_view trigger) {
    _trigger = trigger;
}

void Animator::Play(std::string_view state) {
    const auto found = std::ranges::find(_states, state, &State::name);
    if (found == _states.end()) throw std::out_of_range("The animator has no state named " + std::string(state));
    const auto index = static_cast<std::size_t>(found - _states.begin());
    if (index != _current) Enter(index);
}

void Animator::SetNormalizedTime(float normalizedTime) {
    _normalizedTime = normalizedTime;
    Pose();
}

void Animator::Enter(std::size_t state) {
    _current = state;
    SetNormalizedTime(0);
}

void Animator::Pose() const {
    const State& state = CurrentState();
    if (!state.pose) return;
    // At a normalised time of 2.25 a looping state is posed at 0.25, and any other stays at 1.
    state.pose(state.loops ? _normalizedTime - std::floor(_normalizedTime) : std::min(_normalizedTime, 1.f));
}

void Animator::OnEnable() {
    Enter(0);
}

void Animator::OnLateFrame() {
    if (!_trigger.empty()) {
        // The trigger is used up even if no state answers to it. Unlike Play, this also restarts
        // the state that is already current.
        const auto found = std::ranges::find(_states, std::exchange(_trigger, {}), &State::trigger);
        if (found != _states.end()) Enter(static_cast<std::size_t>(found - _states.begin()));
    }
    const Time& time = App::Current().time;
    const State& state = CurrentState();
    // Taken before time advances, so the frame that passes 1 still poses the end, and later ones
    // leave the objects alone.
    const bool hadEnded = !state.loops && _normalizedTime >= 1;
    _normalizedTime += (_clock == Clock::Game ? time.Delta() : time.UnscaledDelta()) / state.seconds;
    if (!hadEnded) Pose();
    if (!state.loops && !hadEnded) App::Current().NoteMotion();
    // Time beyond the end isn't carried over: the next state starts at 0. A looping state that
    // names a successor leaves after one pass.
    if (_normalizedTime >= 1 && !state.next.empty()) Play(state.next);
}

void Tweens::Start(Object& target, float seconds, Ease ease, std::function<void(Object&, float)> apply) {
    PerApp<Tweens>()._running.push_back({target, seconds, ease, std::move(apply), 0});
}

void Tweens::Move(Object& target, Vec2 to, float seconds, Ease ease) {
    Start(target, seconds, ease,
          [from = target.position, to](Object& object, float t) { object.position = t == 1 ? to : Lerp(from, to, t); });
}

void Tweens::Reset() {
    PerApp<Tweens>()._running.clear();
}

void Tweens::Update(float seconds) {
    // By index and by copy: applying a tween may start or drop others.
    for (std::size_t i = 0; i < _running.size(); ++i) {  // NOLINT(modernize-loop-convert)
        _running[i].elapsed += seconds;
        const Tween tween = _running[i];
        if (!tween.target) continue;
        // A tween of zero seconds goes straight to 1 and never reaches the division.
        const float t = tween.elapsed >= tween.seconds ? 1 : Eased(tween.ease, tween.elapsed / tween.seconds);
        App::Current().Guard([&] { tween.apply(*tween.target, t); });
    }
    // Removal waits until the loop is over, so indices hold while tweens run; one started by
    // another's callback joins at the end and is advanced in this same update.
    std::erase_if(_running, [](const Tween& tween) { return !tween.target || tween.elapsed >= tween.seconds; });
}

}  // namespace engine
