/*
 * Hangs sprites and animators on objects as children, so that one object can carry several motions
 * at once. Loop runs a pose without end, while AddOneShot makes an animator that waits for the
 * trigger that Replayer sets; OnEntry and OnBounce join the two to a physics event. Poses may hold
 * references to the objects they move, so those objects must outlive the animator.
 */
#include "scenes/playfield/art/puppetry.h"

#include <numbers>

#include "game/playfield/decorations.h"

namespace scenes::looks {
namespace {

using engine::Animator;
using engine::Color;
using engine::Ease;
using engine::Object;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;

constexpr const char* kPlay = "Play";

class ReplayOnEntry : public Replayer {
public:
    using Replayer::Replayer;

private:
    void OnTriggerEnter(Object& /*other*/) override { Replay(); }
};

class ReplayOnBounce : public Replayer {
public:
    using Replayer::Replayer;

private:
    void OnCollisionStart(Object& /*other*/) override { Replay(); }
};

Object& AddSprite(Object& parent, std::string name, Sprite sprite, Vec2 size, Color color) {
    Object& object = parent.AddChild(std::move(name));
    object.Add<SpriteRenderer>(std::move(sprite), size, color);
    return object;
}

}  // namespace

Object& AddPicture(Object& parent, std::string_view name, float size, Color color) {
    return AddSprite(parent, std::string(name), Sprite::Asset("playfield/" + std::string(name)), {size, size}, color);
}

Object& AddGlow(Object& parent, float size, Color color) {
    return AddSprite(parent, "Glow", Sprite::Asset("ui/glow"), {size, size}, color);
}

Object& AddArt(Object& parent, const Art& art) {
    Object& object = AddSprite(parent, "Art", art.sprite, art.bounds.Size(), {});
    // The bounds needn't be centred on the parent's origin. Moving the child to their centre puts
    // each point of the drawing back where it was drawn.
    object.position = art.bounds.Center();
    return object;
}

Object& AddUpright(Object& parent) {
    Object& upright = parent.AddChild("Upright");
    // The turn is read once, so set the parent's rotation before calling this; later turns aren't
    // undone.
    upright.rotation = -parent.rotation;
    return upright;
}

void Loop(Object& parent, float seconds, Pose pose) {
    Object& loop = parent.AddChild("Loop");
    loop.Add<Animator>(std::vector<Animator::State>{{"Loop", seconds, true, std::move(pose)}});
    loop.Add<game::RandomStartAnimation>();
}

Animator& AddOneShot(Object& parent, float seconds, Pose pose, Animator::Clock clock) {
    return parent.AddChild("OneShot").Add<Animator>(
        std::vector<Animator::State>{
            {.name = "Resting"},
            {.name = "Playing", .seconds = seconds, .pose = std::move(pose), .trigger = kPlay},
        },
        clock);
}

void Replayer::Replay() const {
    _oneShot->SetTrigger(kPlay);
}

void OnEntry(Object& object, float seconds, Pose pose) {
    // The replayer sits on the object itself, to receive its events, while the animator gets a
    // child of its own.
    object.Add<ReplayOnEntry>(AddOneShot(object, seconds, std::move(pose)));
}

void OnBounce(Object& object, float seconds, Pose pose) {
    object.Add<ReplayOnBounce>(AddOneShot(object, seconds, std::move(pose)));
}

Pose AddBurst(Object& parent, const Burst& burst) {
    Object& pieces = parent.AddChild("Burst").SetActive(false);
    for (int i = 0; i < burst.count; ++i) AddPicture(pieces, burst.picture, burst.size, burst.color);
    // `burst` may be gone by the time the pose runs, so its numbers are copied. The pieces are
    // held by reference.
    return [&pieces, count = burst.count, reach = burst.reach](float t) {
        pieces.SetActive(t > 0 && t < 1);
        SetOpacity(pieces, 1 - t * t * t);
        for (int i = 0; i < count; ++i) {
            Object& piece = *pieces.Children()[static_cast<std::size_t>(i)];
            // Taken from the index and not from a random generator, because each call must find
            // the same value for the same piece. It also shifts the direction: piece 0 of 8 flies
            // at 360 * 0.55 / 8 = 24.75 degrees.
            const float vigour = engine::Lerp(0.55f, 1.f, Scatter(i));
            const float degrees = 360 * (static_cast<float>(i) + vigour) / static_cast<float>(count);
            piece.position = Vec2::FromDegrees(degrees) * (reach * vigour * (0.25f + 0.75f * Eased(Ease::OutCubic, t)));
            piece.rotation = degrees + (i % 2 == 0 ? 200.f : -200.f) * t;
            // Pieces that fly farther are smaller: the scale starts at 1.06 for a vigour of 0.55
            // and at 0.7 for a vigour of 1, then shrinks to 0.4 of that.
            piece.look.scale = (1.5f - vigour * 0.8f) * (1 - 0.6f * t * t);
        }
    };
}

float Swell(float t) {
    return 4 * t * (1 - t);
}

float Quiver(float t, float swings) {
    return Wave(t * swings) * (1 - t) * (1 - t);
}

float Wrap(float t) {
    // Rounding down rather than towards zero keeps negative input in range: -0.25 gives 0.75.
    return t - std::floor(t);
}

float Scatter(int index) {
    // Steps of the golden ratio land in the widest gaps left so far: 0, 0.618, 0.236, 0.854.
    return Wrap(static_cast<float>(index) * std::numbers::phi_v<float>);
}

void SetOpacity(Object& object, float opacity) {
    object.look.tint.a = opacity;
}

}  // namespace scenes::looks
