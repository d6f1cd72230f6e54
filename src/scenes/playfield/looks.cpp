#include "scenes/playfield/looks.h"

#include <fmt/core.h>

#include "game/core/constants.h"
#include "game/playfield/decorations.h"
#include "game/playfield/goal.h"
#include "game/playfield/obstacles/static_obstacles.h"
#include "game/playfield/obstacles/teleporter.h"
#include "scenes/style.h"

namespace scenes::looks {
namespace {

using engine::Animator;
using engine::Color;
using engine::Object;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using Animations = game::Constants::ObstaclesAnimations;
using Obstacle = LevelFile::Obstacle;

/// Adds a child that shows SVG elements drawn in hundredths of a world unit about the centre, with y upwards.
SpriteRenderer& AddArt(Object& parent, Vec2 size, const std::string& elements) {
    const Vec2 box = size * 100;
    const std::string svg = fmt::format(R"svg(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg"
                                        R"svg(<g transform="translate({2} {3}) scale(1 -1)">{4}</g></svg>)svg",
                                        box.x, box.y, box.x / 2, box.y / 2, elements);
    return parent.AddChild("Art").Add<SpriteRenderer>(Sprite::Svg(svg), size);
}

/// The collider's shape, filled and outlined, with further elements on top.
SpriteRenderer& AddShape(Object& parent, const engine::Shape& shape, Color fill, Color edge,
                         const std::string& marks = {}) {
    Vec2 half;
    std::string outline;
    if (const auto* circle = std::get_if<engine::CircleShape>(&shape)) {
        half = {circle->radius, circle->radius};
        outline = fmt::format(R"(circle r="{}")", half.x * 100);
    } else if (const auto* box = std::get_if<engine::BoxShape>(&shape)) {
        half = box->size / 2;
        outline = fmt::format(R"(rect x="{}" y="{}" width="{}" height="{}")", -half.x * 100, -half.y * 100,
                              half.x * 200, half.y * 200);
    } else {
        outline = R"(polygon points=")";
        for (const Vec2 point : std::get<engine::PolygonShape>(shape).points) {
            half = {std::max(half.x, std::abs(point.x)), std::max(half.y, std::abs(point.y))};
            outline += fmt::format("{},{} ", point.x * 100, point.y * 100);
        }
        outline += '"';
    }
    return AddArt(parent, half * 2 + Vec2{0.1f, 0.1f},
                  fmt::format(R"(<{} fill="#{:06X}" fill-opacity="{}" stroke="#{:06X}" stroke-width="4"/>{})", outline,
                              fill.ToRgb(), fill.a, edge.ToRgb(), marks));
}

std::string Stroke(std::string_view path, Color color, float degrees = 0) {
    return fmt::format(R"svg(<path d="{}" transform="rotate({})" fill="none" stroke="#{:06X}" stroke-width="6" )svg"
                       R"svg(stroke-linecap="round" stroke-linejoin="round"/>)svg",
                       path, degrees, color.ToRgb());
}

/// An arrow head with its tip at `x`, pointing right for a positive `sense`.
std::string Chevron(float x, float sense, Color color, float degrees = 0) {
    return Stroke(fmt::format("M{0} 10L{1} 0L{0} -10", x - std::copysign(12.f, sense), x), color, degrees);
}

void Loop(Object& object, float seconds, std::function<void(float)> pose) {
    object.Add<Animator>(std::vector<Animator::State>{{"Loop", seconds, true, std::move(pose)}});
    object.Add<game::RandomStartAnimation>();
}

void DressBrick(Object& brick, const Obstacle& obstacle) {
    Object& art =
        AddShape(brick, obstacle.shape, Color::Rgb(0xB5533F), kit::kCoral, Stroke("M-8 15L5 3L-4 -4L6 -15", kit::kInk))
            .Owner();
    art.Add<game::BrickOrientation>();
    const auto crumble = [&art](float t) { art.look = {.scale = 1 + t / 2, .tint = Color{}.WithAlpha(1 - t)}; };
    brick.Add<Animator>(std::vector<Animator::State>{
        {.name = "Whole"},
        {.name = "Broken", .seconds = 0.3f, .pose = crumble, .trigger = Animations::IS_BROKEN},
    });
}

void DressMover(Object& mover, const Obstacle& obstacle) {
    AddShape(mover, obstacle.shape, kit::kViolet, kit::kWhite, Chevron(20, 1, kit::kInk) + Chevron(-20, -1, kit::kInk));
}

void DressRotator(Object& rotator, const Obstacle& obstacle) {
    AddShape(rotator, obstacle.shape, kit::kEmber, kit::kAmber);
    AddShape(rotator, engine::CircleShape{0.1f}, kit::kInk, kit::kWhite);
}

void DressGravity(Object& field, const Obstacle& obstacle) {
    const Color color = obstacle.inward ? kit::kViolet : kit::kCoral;
    const float radius = std::get<engine::CircleShape>(obstacle.shape).radius;
    std::string arrows;
    for (int i = 0; i < 8; ++i) {
        arrows += Chevron(radius * 70, obstacle.inward ? -1 : 1, color, 45 * static_cast<float>(i));
    }
    AddShape(field, obstacle.shape, color.WithAlpha(0.15f), color, arrows);
}

void DressPusher(Object& pusher, const Obstacle& obstacle) {
    const Color color = obstacle.kind == ObstacleKind::Pusher ? kit::kMint : kit::kMist;
    AddShape(pusher, obstacle.shape, kit::kPanel, color, Stroke("M-24 0H24M6 18L24 0L6 -18", color));
}

void DressPortal(Object& portal, const Obstacle& obstacle, bool isEntry) {
    const std::string marks = isEntry ? Stroke("M0 0Q14 4 4 15Q-20 20 -18 -4Q-10 -30 20 -18", {}) : "";
    auto& sprite = AddShape(portal, obstacle.shape, Color{}.WithAlpha(isEntry ? 0.35f : 0.05f), {}, marks);
    sprite.Owner().Add<game::PortalColorController>(sprite);
}

void AddGlow(Object& parent, float size, Color color) {
    parent.AddChild("Glow").Add<SpriteRenderer>(Sprite::Asset("ui/glow"), Vec2{size, size}, color);
}

}  // namespace

GhostParts DressGhost(Object& ghost) {
    auto& trail = ghost.Add<engine::TrailRenderer>(
        engine::LineStyle{0.45f, 0.05f, kit::kWhite.WithAlpha(0.4f), kit::kMint.WithAlpha(0)}, 0.4f);
    ghost.Add<engine::LineRenderer>(engine::LineStyle{0.16f, 0.05f, kit::kWhite, kit::kAmber}).inWorld = true;
    Object& face = ghost.AddChild("Face");
    face.Add<SpriteRenderer>(Sprite::Asset("skins/skin_1_happy"), Vec2{1, 1});
    auto& animator = ghost.Add<Animator>(std::vector<Animator::State>{
        {.name = "Idle"},
        {.name = Animations::PORTAL_IN, .seconds = 0.3f, .pose = [&face](float t) { face.look.scale = 1 - t; }},
        {.name = Animations::PORTAL_OUT, .seconds = 0.2f, .pose = [&face](float t) { face.look.scale = t; }},
    });
    return {face, trail, animator};
}

engine::LineRenderer& DressWall(Object& wall) {
    return wall.Add<engine::LineRenderer>(engine::LineStyle{0.08f, 0.08f, kit::kLine, kit::kLine});
}

void DressGoal(Object& goal) {
    AddGlow(goal, 2, kit::kAmber);
    AddShape(goal, engine::BoxShape{{0.3f, 0.44f}}, kit::kAmber, kit::kEmber);
    auto& ring = goal.Add<engine::LineRenderer>();
    ring.loop = true;
    goal.Add<game::DrawCircle>(
        ring, game::DrawCircle::Settings{
                  .radius = kGoalRadius, .startWidthOfLineRenderer = 0.05f, .endWidthOfLineRenderer = 0.05f});
}

void DressObstacle(Object& object, const Obstacle& obstacle) {
    switch (obstacle.kind) {
        case ObstacleKind::Border:
            AddShape(object, obstacle.shape, kit::kRaised, kit::kLine);
            break;
        case ObstacleKind::Block:
            AddShape(object, obstacle.shape, Color::Rgb(0x6B7C99), kit::kMist);
            break;
        case ObstacleKind::Brick:
            return DressBrick(object, obstacle);
        case ObstacleKind::Mover:
            return DressMover(object, obstacle);
        case ObstacleKind::Rotator:
            return DressRotator(object, obstacle);
        case ObstacleKind::Gravity:
            return DressGravity(object, obstacle);
        case ObstacleKind::Jelly:
            AddShape(object, obstacle.shape, kit::kMint.WithAlpha(0.35f), kit::kMint);
            break;
        case ObstacleKind::Pusher:
        case ObstacleKind::OldPusher:
            return DressPusher(object, obstacle);
        case ObstacleKind::Teleporter:
            return DressPortal(object, obstacle, true);
        case ObstacleKind::Wisp:
            AddGlow(object, 0.9f, kit::kMint);
            AddShape(object, engine::CircleShape{0.06f}, kit::kWhite, kit::kMint);
            break;
    }
}

void DressPortalExit(Object& exit, const Obstacle& teleporter) {
    DressPortal(exit, teleporter, teleporter.twoWay);
}

void DressDecoration(Object& object, DecorationKind kind) {
    constexpr Color kLeaf = Color::Rgb(0x2F6B5E);
    const auto elements = [&] {
        switch (kind) {
            case DecorationKind::Reeds:
                return Stroke("M0 -45V45M-10 -45Q-12 0 -28 25M10 -45Q12 0 26 30", kLeaf);
            case DecorationKind::Lily:
                return Stroke("M0 0L28 8Q0 24 -30 0Q0 -24 28 -8Z", kLeaf);
            case DecorationKind::Mushroom:
                return Stroke("M0 -20V0M-20 0Q0 34 20 0Z", Color::Rgb(0x7A4A5A));
            case DecorationKind::Firefly:
                break;
        }
        return Stroke("M-1 0H1", kit::kAmber);
    };
    Object& art = AddArt(object, {1, 1}, elements()).Owner();
    Loop(object, 3, [&art](float t) { art.rotation = 4 * Vec2::FromDegrees(360 * t).y; });
}

}  // namespace scenes::looks
