#pragma once

#include <functional>
#include <string_view>

#include "engine/animation.h"
#include "scenes/kit.h"
#include "scenes/playfield/art/sketch.h"

/// Hangs pictures on objects and moves them. Only transforms and tints are animated, so nothing is rasterised twice.
namespace scenes::looks {

/// Poses objects for a point of an animation, from 0 to 1.
using Pose = std::function<void(float t)>;
using kit::Wave;

/// Adds a child that shows a square picture of assets/art/playfield.
engine::Object& AddPicture(engine::Object& parent, std::string_view name, float size, engine::Color color = {});
engine::Object& AddGlow(engine::Object& parent, float size, engine::Color color);
engine::Object& AddArt(engine::Object& parent, const Art& art);
/// Adds a child that undoes its parent's turn, for art that is lit from above.
engine::Object& AddUpright(engine::Object& parent);

/// Repeats a pose for ever, from a random point.
void Loop(engine::Object& parent, float seconds, Pose pose);
/// Adds an animator that rests until a `Replayer` starts it.
engine::Animator& AddOneShot(engine::Object& parent, float seconds, Pose pose,
                             engine::Animator::Clock clock = engine::Animator::Clock::Game);

/// The base of components that start a one-shot when something happens.
class Replayer : public engine::Component {
public:
    explicit Replayer(engine::Animator& oneShot) : _oneShot(oneShot) {}

protected:
    void Replay() const;

private:
    engine::Ref<engine::Animator> _oneShot;
};

/// Plays a pose each time something enters the object's trigger.
void OnEntry(engine::Object& object, float seconds, Pose pose);
/// Plays a pose each time the object bounces off something.
void OnBounce(engine::Object& object, float seconds, Pose pose);

struct Burst {
    std::string_view picture;
    int count;
    float size;
    /// How far the pieces fly.
    float reach;
    engine::Color color{};
};
/// Adds pieces that fly apart and fade. They show only while the pose that is returned is between 0 and 1.
Pose AddBurst(engine::Object& parent, const Burst& burst);

/// Rises from 0 to 1 and falls back as `t` runs from 0 to 1.
float Swell(float t);
/// A wave that dies away as `t` runs from 0 to 1.
float Quiver(float t, float swings);
/// The fractional part.
float Wrap(float t);
/// Values from 0 to 1 that are well spread for any run of indices.
float Scatter(int index);
void SetOpacity(engine::Object& object, float opacity);

}  // namespace scenes::looks
