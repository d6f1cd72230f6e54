/*
 * Gives the ghost its trail, aim line, slingshot band and animated face. The motions are kept on
 * separate properties so that they can overlap without overwriting each other: hovering sets the
 * body's position, bouncing its scale, and portals the scale and rotation of the face inside it.
 * The aim line is shared state: the band takes its ends from it, and hovering stops while it is
 * enabled, so it has to be added before both.
 */
#include <array>

#include "game/core/constants.h"
#include "scenes/playfield/art/puppetry.h"
#include "scenes/playfield/looks.h"
#include "scenes/style.h"

namespace scenes::looks {
namespace {

using engine::Animator;
using engine::Color;
using engine::Ease;
using engine::Lerp;
using engine::LineRenderer;
using engine::Object;
using engine::Vec2;

constexpr Color kAura = Color::Rgb(0xCFE4FF);

/// Draws a slingshot's band around the aim line: two strands that grow thin and hot as they are stretched.
class SlingBand : public engine::Component {
public:
    explicit SlingBand(LineRenderer& aimLine) : _aimLine(aimLine) {}

private:
    void OnDraw(engine::Painter& painter) override {
        if (!_aimLine->IsEnabled() || _aimLine->points.size() < 2) return;
        const Vec2 ghost = _aimLine->points.front();
        const Vec2 grip = _aimLine->points.back();
        // A pull beyond kFullPull looks the same as a full one. Squaring the tension holds the
        // heat back: at half pull the colour is only a quarter of the way to amber, while the
        // width is already halfway, at 0.085.
        const float tension = std::min((grip - ghost).Length() / kFullPull, 1.f);
        const Vec2 along = (grip - ghost).Normalized();
        const Color color = Lerp(kit::kWhite, kit::kAmber, tension * tension);
        const float width = Lerp(0.11f, 0.06f, tension);
        for (const float side : {-1.f, 1.f}) {
            const Vec2 across = Vec2{-along.y, along.x} * side;
            const std::array<engine::LinePoint, 3> strand{{
                {ghost + across * (kGhostRadius - 0.05f), 0.11f, kit::kWhite},
                {Lerp(ghost, grip, 0.55f) + across * 0.16f, width, color},
                {grip + across * 0.06f, width * 1.2f, color},
            }};
            painter.DrawLine(strand, false, true);
        }
        // The grip is a point in the world, but the sprite's rectangle is in the ghost's own
        // space, hence the inverse.
        painter.DrawSprite(_grip, engine::Rect::Around(Owner().ToWorld().Inverse()(grip), {0.4f, 0.4f}), color);
    }

    engine::Ref<LineRenderer> _aimLine;
    engine::Sprite _grip = engine::Sprite::Asset("playfield/grip");
};

/// The ghost hovers while it waits, and holds still on its collider once it is aimed or flies.
void AddHover(Object& ghost, Object& body, const LineRenderer& aimLine) {
    Loop(ghost, 2.2f, [&ghost, &body, &aimLine](float t) {
        // Looked up on every call, so a ghost that has no rigid body at the moment simply stays
        // still.
        const auto* rigidBody = ghost.Get<engine::RigidBody>();
        const bool waits = !aimLine.IsEnabled() && rigidBody && rigidBody->velocity.IsZero();
        body.position.y = waits ? 0.045f * Wave(t) : 0;
    });
}

Animator& AddPortalAnimator(Object& ghost, Object& face) {
    using Animations = game::Constants::ObstaclesAnimations;
    const Pose puff = AddBurst(ghost, {.picture = "spark", .count = 7, .size = 0.24f, .reach = 0.75f, .color = kAura});
    const auto vanish = [&face, puff](float t) {
        // The factor 1.3 finishes the shrinking at t = 0.77, so the sparks fly on alone for the
        // rest.
        face.look.scale = 1 - Eased(Ease::OutQuad, t * 1.3f);
        face.rotation = 300 * t;
        puff(t);
    };
    const auto appear = [&face, puff](float t) {
        // Vanishing leaves the face shrunk and turned, and this brings it back: it overshoots full
        // size a little, then ends at scale 1 and rotation 0.
        face.look.scale = Lerp(0.2f, 1.f, Eased(Ease::OutBack, t));
        face.rotation = -120 * (1 - Eased(Ease::OutCubic, t));
        puff(t);
    };
    return ghost.Add<Animator>(std::vector<Animator::State>{
        {.name = "Idle"},
        {.name = Animations::PORTAL_IN, .seconds = 0.45f, .pose = vanish},
        {.name = Animations::PORTAL_OUT, .seconds = 0.3f, .pose = appear},
    });
}

}  // namespace

GhostParts DressGhost(Object& ghost) {
    auto& trail = ghost.Add<engine::TrailRenderer>(
        engine::LineStyle{0.42f, 0.02f, kAura.WithAlpha(0.5f), kit::kMint.WithAlpha(0)}, 0.5f);
    auto& aimLine =
        ghost.Add<LineRenderer>(engine::LineStyle{0.5f, 0.08f, kAura.WithAlpha(0.22f), kit::kAmber.WithAlpha(0.12f)});
    // SlingBand reads these points as world positions.
    aimLine.inWorld = true;
    ghost.Add<SlingBand>(aimLine);

    Object& body = ghost.AddChild("Body");
    Object& face = body.AddChild("Face");
    face.Add<engine::SpriteRenderer>(engine::Sprite::Asset("skins/skin_1_happy"), Vec2{1, 1});
    AddHover(ghost, body, aimLine);
    OnBounce(ghost, 0.3f, [&body](float t) {
        // What the body gains in width it loses in height: a Quiver of 1 gives 1.24 by 0.76.
        const float squash = 0.24f * Quiver(t, 1.5f);
        body.scale = {1 + squash, 1 - squash};
    });
    return {face, trail, AddPortalAnimator(ghost, face)};
}

}  // namespace scenes::looks
