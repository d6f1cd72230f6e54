/*
 * Hangs child pictures on objects that are already placed and turned, and starts the animations
 * that move, fade and scale those children. An obstacle's kind picks the function that dresses it,
 * while tracks, sweeps and portal threads go on a shared ground object beneath. An animation is a
 * closure called with a time t that runs from 0 to 1, and it holds references to the children it
 * drives, so these must stay in the tree as long as it can run. Where an object has both a loop
 * and an entry animation, the two write to different children or different fields, so neither
 * undoes the other.
 */
#include "scenes/playfield/looks.h"

#include <array>

#include "game/core/constants.h"
#include "game/playfield/obstacles/static_obstacles.h"
#include "game/playfield/obstacles/teleporter.h"
#include "scenes/playfield/art/puppetry.h"
#include "scenes/playfield/art/solid_art.h"
#include "scenes/playfield/art/zone_art.h"
#include "scenes/style.h"

namespace scenes::looks {
namespace {

using engine::Animator;
using engine::Color;
using engine::Ease;
using engine::Lerp;
using engine::Object;
using engine::Vec2;
using Obstacle = LevelFile::Obstacle;

/// The pictures of round things and of the brick are this much wider than their colliders, for glows and shadows.
constexpr float kPictureToCollider = 1.25f;
/// What tells the pairs of portals apart, beside the thread between them.
constexpr std::array kPairColors{kit::kMint, Color::Rgb(0xFF9CC8), kit::kWhite, Color::Rgb(0x8FB8FF)};

// Throws `std::bad_variant_access` if the shape isn't a box, so call it only for kinds that have
// one.
Vec2 SizeOf(const Obstacle& obstacle) {
    return std::get<engine::BoxShape>(obstacle.shape).size;
}

float RadiusOf(const Obstacle& obstacle) {
    return std::get<engine::CircleShape>(obstacle.shape).radius;
}

/// The same for an obstacle each time its level is played, and different from its neighbour's.
engine::Random GrainOf(const Obstacle& obstacle) {
    // The place in hundredths of a unit from the lower left corner becomes one number. The
    // playfield is 15 units high, so y stays at or below 1500, and the factor 4096 keeps it from
    // running into x. An obstacle at (0, 0) gives 360 * 4096 + 750 = 1475310.
    const Vec2 place = (obstacle.at - kPlayfieldBounds.min) * 100;
    return engine::Random(static_cast<std::uint64_t>(std::lround(place.x) * 4096 + std::lround(place.y)));
}

void DressBrick(Object& brick, const Obstacle& obstacle) {
    const float side = SizeOf(obstacle).x;
    Object& whole = AddPicture(brick, "brick", side * kPictureToCollider);
    whole.Add<game::BrickOrientation>();
    Object& rubble = AddUpright(brick);
    Object& dust = AddGlow(rubble, side * 2.4f, Color::Rgb(0xFFC9A0)).SetActive(false);
    const Pose scatter =
        AddBurst(rubble, {.picture = "brick_shard", .count = 8, .size = side * 0.62f, .reach = side * 1.15f});
    // The pose of the broken state. The whole brick shows only at t = 0 and the dust goes at t =
    // 1. The closure outlives this function, so it copies the sizes and the scatter pose but
    // refers to the children.
    const auto crumble = [=, &whole, &rubble, &dust](float t) {
        whole.SetActive(t == 0);
        dust.SetActive(t < 1);
        SetOpacity(dust, 0.7f * (1 - Eased(Ease::OutCubic, t)));
        scatter(t);
        // The rubble falls with the square of time, as under gravity. Its position is in the
        // brick's turned frame: if the brick is at 30 degrees and the rubble is turned back to
        // -30, the direction is -120 there, which is -90 or straight down in the world.
        rubble.position = Vec2::FromDegrees(rubble.rotation - 90) * (0.55f * t * t);
    };
    brick.Add<Animator>(std::vector<Animator::State>{
        {.name = "Whole"},
        {.name = "Broken",
         .seconds = 0.55f,
         .pose = crumble,
         .trigger = game::Constants::ObstaclesAnimations::IS_BROKEN},
    });
}

void DressRotator(Object& rotator, const Obstacle& obstacle) {
    const Vec2 size = SizeOf(obstacle);
    AddArt(rotator, BarArt(size));
    // Limited by both sides, so that the pivot suits a thin bar: one of 2 by 0.2 gets min(2.4,
    // 0.24, 0.6) = 0.24.
    AddPicture(rotator, "pivot", std::min({size.x * 1.2f, size.y * 1.2f, 0.6f}));
}

void DressField(Object& field, const Obstacle& obstacle) {
    constexpr float kArrowSpacing = 0.52f;
    const float radius = RadiusOf(obstacle);
    const bool inward = obstacle.inward;
    AddArt(field, FieldArt(radius, inward));

    Object& arrows = field.AddChild("Arrows");
    // Each of these counts is even, so that spokes with and without the half-step offset below
    // alternate all the way round.
    const int spokes = radius < 0.9f ? 6 : radius < 1.8f ? 10 : 14;
    // At least one arrow, since a radius under 0.52 would round down to none. A radius of 1.3
    // gives 2 arrows on each of 10 spokes.
    const int arrowsPerSpoke = std::max(1, static_cast<int>(radius / kArrowSpacing));
    std::vector<std::pair<Vec2, float>> directionsAndPhases;
    for (int spoke = 0; spoke < spokes; ++spoke) {
        const float degrees = 360 * static_cast<float>(spoke) / static_cast<float>(spokes);
        const Art art = FieldArrowArt(degrees, inward);
        for (int i = 0; i < arrowsPerSpoke; ++i) {
            AddArt(arrows, art);
            // Spaces the arrows of a spoke evenly and shifts odd spokes by half a gap. With 2
            // arrows, even spokes start at 0 and 0.5, odd ones at 0.25 and 0.75.
            const float phase = static_cast<float>(2 * i + spoke % 2) / static_cast<float>(2 * arrowsPerSpoke);
            directionsAndPhases.emplace_back(Vec2::FromDegrees(degrees), phase);
        }
    }
    Object& core = AddPicture(field, inward ? "field_sink" : "field_source", std::min(0.6f, radius * 0.7f));

    // A stronger field streams faster.
    const float speed = 0.25f + obstacle.intensity * 0.025f;
    // Radius 1 and intensity 10 give a speed of 0.5 and so a cycle of 2; a small, strong field is
    // held to a cycle of 1. The pose finds an arrow by its index, so "Arrows" must have exactly
    // one child for each entry of the list, in the same order.
    Loop(field, std::max(1.f, radius / speed), [=, &arrows, &core](float t) {
        for (std::size_t i = 0; i < directionsAndPhases.size(); ++i) {
            const auto& [direction, phase] = directionsAndPhases[i];
            // Inward arrows run back from the rim to the core, outward ones the other way. Over a
            // full cycle t shifts the phase by exactly 1, so the stream has no seam when the loop
            // starts again.
            const float way = Wrap(phase + (inward ? -t : t));
            Object& arrow = *arrows.Children()[i];
            arrow.position = direction * (radius * Lerp(0.2f, 0.94f, way));
            SetOpacity(arrow, std::min(1.f, Swell(way) * (0.4f + way)) * 0.9f);
        }
        core.look.scale = 1 + 0.07f * Wave(2 * t);
    });
}

// Fills the jelly with rising bubbles. The random numbers come from a copy of the obstacle's own
// generator, so the same jelly gets the same bubbles each time.
void AddBubbles(Object& parent, const Outline& outline, engine::Random random) {
    constexpr std::array kSizes{0.12f, 0.2f, 0.15f};
    const float girth = outline.Girth();
    // A shape thinner than the smallest bubble gets none, and no loop either.
    if (girth < kSizes[0]) return;
    const Outline room = outline.Inset(std::min(0.17f, girth * 0.8f));
    const engine::Rect bounds = room.Bounds();
    // Grows with the area up to a cap: an area of 4 gives 3 + 10 = 13 bubbles, and from 7.6 on it
    // stays at 22.
    const int count = std::min(3 + static_cast<int>(outline.Area() * 2.5f), 22);
    Object& bubbles = parent.AddChild("Bubbles");
    std::vector<std::pair<Vec2, Vec2>> ways;
    for (int i = 0; i < count; ++i) {
        AddPicture(bubbles, "bubble", kSizes[static_cast<std::size_t>(i) % kSizes.size()]);
        // Gives each bubble a column of its own, so that chance can't bunch them: 4 bubbles stand
        // at 0.125, 0.375, 0.625 and 0.875 of the width. Only the height and the length of the
        // rise are random.
        const float across = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Vec2 middle =
            room.Clamp({Lerp(bounds.min.x, bounds.max.x, across), random.Between(bounds.min.y, bounds.max.y)});
        const Vec2 rise{0, random.Between(0.25f, 0.5f)};
        // Both ends are clamped, so a bubble near the edge has a shorter way rather than one that
        // leaves the jelly.
        ways.emplace_back(room.Clamp(middle - rise), room.Clamp(middle + rise));
    }
    Loop(parent, 4, [ways, &bubbles](float t) {
        for (std::size_t i = 0; i < ways.size(); ++i) {
            // The offset by index keeps the bubbles from rising in step.
            const float age = Wrap(t + Scatter(static_cast<int>(i)));
            Object& bubble = *bubbles.Children()[i];
            bubble.position = Lerp(ways[i].first, ways[i].second, age) + Vec2{0.02f * Wave(2 * age), 0};
            SetOpacity(bubble, std::min(1.f, 2 * Swell(age)));
        }
    });
}

// The outline already includes the angle, so the art goes on an upright child; on the jelly itself
// it would be turned twice. The body sits inside "Shaken", which lets the slow wobble and the jolt
// on entry scale separate objects and add up.
void DressJelly(Object& jelly, const Obstacle& obstacle) {
    const Outline outline = Outline::Of(obstacle.shape, obstacle.angle);
    Object& upright = AddUpright(jelly);
    Object& shaken = upright.AddChild("Shaken");
    Object& body = AddArt(shaken, JellyArt(outline));
    AddBubbles(upright, outline, GrainOf(obstacle));
    // Its edges move by the same few pixels however large it is.
    const auto bulge = [size = outline.Bounds().Size()](float distance) {
        return Vec2{1 + distance / std::max(size.x, 1.f), 1 - distance / std::max(size.y, 1.f)};
    };
    Loop(jelly, 1.9f, [&body, bulge](float t) { body.scale = bulge(0.04f * Wave(t)); });
    OnEntry(jelly, 0.8f, [&shaken, bulge](float t) { shaken.scale = bulge(0.16f * Quiver(t, 3)); });
}

// Pad, glow and ripple hang on upright children and ignore the pusher's angle. The arrow and the
// gust are its direct children, so that moving them along x moves them the way the ghost is sent.
void DressPusher(Object& pusher, const Obstacle& obstacle) {
    const bool isOld = obstacle.kind == ObstacleKind::OldPusher;
    const float size = 2 * RadiusOf(obstacle) * kPictureToCollider;
    Object& glow = AddGlow(AddUpright(pusher), size * 1.6f, kit::kMint);
    AddPicture(AddUpright(pusher), isOld ? "old_pusher_pad" : "pusher_pad", size);
    Object& arrow = AddPicture(pusher, isOld ? "old_pusher_arrow" : "pusher_arrow", size);
    Object& gust = AddPicture(pusher, "gust", size * 0.4f, kit::kMint);
    Loop(pusher, 1.1f, [=, &glow, &arrow, &gust](float t) {
        SetOpacity(glow, 0.35f + 0.12f * Wave(t));
        arrow.position.x = 0.03f * Wave(t);
        gust.position.x = size * Lerp(0.44f, 0.72f, t);
        SetOpacity(gust, Swell(t));
    });
    // Hidden until something enters; the entry pose shows it and hides it again at t = 1.
    Object& ripple = AddPicture(AddUpright(pusher), "ripple", size * 1.8f, kit::kMint).SetActive(false);
    OnEntry(pusher, 0.35f, [&ripple](float t) {
        ripple.SetActive(t < 1);
        ripple.look = {.scale = Lerp(0.5f, 1.f, Eased(Ease::OutCubic, t)), .tint = Color{}.WithAlpha(1 - t)};
    });
}

// The picture must already have a sprite renderer, which the controller is given. Returns the same
// picture, so that calls can be nested.
Object& InPortalColor(Object& picture) {
    picture.Add<game::PortalColorController>(picture.Require<engine::SpriteRenderer>());
    return picture;
}

/// A whirlpool that draws in.
void DressPortalEntry(Object& portal, const Obstacle& teleporter) {
    const float size = 2 * RadiusOf(teleporter) * kPictureToCollider;
    InPortalColor(AddPicture(portal, "portal_entry", size));
    Object& swirl = InPortalColor(AddPicture(portal, "portal_swirl", size));
    // A whole turn, so the end of the loop meets its start. The entry pose below touches only the
    // scale and leaves this rotation alone.
    Loop(portal, 2.2f, [&swirl](float t) { swirl.rotation = -360 * t; });
    OnEntry(portal, 0.4f, [&swirl](float t) { swirl.look.scale = 1 - 0.5f * Swell(t); });
}

// The loop moves the glow and the flame, while the entry pose fades and enlarges the body that
// holds both. The sparks hang on the wisp itself, so the body's fading doesn't take them along.
void DressWisp(Object& wisp) {
    Object& body = wisp.AddChild("Body");
    Object& glow = AddGlow(body, 1, Color::Rgb(0x7FD4FF));
    Object& flame = AddPicture(body, "wisp", 0.6f);
    Loop(wisp, 2.4f, [&glow, &flame](float t) {
        SetOpacity(glow, 0.36f + 0.1f * Wave(2 * t));
        flame.position.y = 0.035f * Wave(t);
        flame.rotation = 7 * Wave(2 * t + 0.2f);
    });
    // It is removed when the ghost has passed, so it has to be gone by then.
    const Pose scatter =
        AddBurst(wisp, {.picture = "spark", .count = 6, .size = 0.22f, .reach = 0.7f, .color = Color::Rgb(0xBDEBFF)});
    OnEntry(wisp, 0.25f, [&body, scatter](float t) {
        body.look = {.scale = 1 + t, .tint = Color{}.WithAlpha(1 - t)};
        scatter(t);
    });
}

/// Beads round both ends of a teleporter, and a bowed string of them along which light runs from the entry to the exit.
void AddPortalThread(Object& ground, const Obstacle& teleporter, Color color) {
    constexpr float kStride = 0.26f;
    constexpr int kBeadsToAPulse = 7;
    const float clearance = RadiusOf(teleporter) + 0.1f;
    Object& thread = ground.AddChild("Thread");
    for (const Vec2 end : {teleporter.at, teleporter.exit}) {
        AddPicture(ground, "portal_collar", clearance * 2.3f, color).position = end;
    }
    // Bowed towards the middle of the playfield, so that nobody takes it for a line of flight.
    const Vec2 span = teleporter.exit - teleporter.at;
    // The bow is a tenth of the span, at right angles to it, and the cross product tells on which
    // side of the line the world's origin lies. From (-2, 3) to (2, 3) the span is (4, 0) and the
    // product 12, so the bow is (0, -0.4), down towards the middle.
    const Vec2 bow = Vec2{-span.y, span.x} * (span.Cross(teleporter.at) > 0 ? -0.1f : 0.1f);
    // A span of 4 gives 15 steps and so at most 14 beads. Ends less than two strides apart give
    // none, and the division below is never reached with a count of 0.
    const int count = static_cast<int>(span.Length() / kStride);
    for (int i = 1; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const Vec2 point = teleporter.at + span * t + bow * Swell(t);
        // Leaves out beads that would lie on or close to a collar.
        if (std::min((point - teleporter.at).Length(), (point - teleporter.exit).Length()) < clearance + 0.1f) continue;
        AddPicture(thread, "bead", 0.1f, color).position = point;
    }
    Loop(ground, 1.3f, [&thread, twoWay = teleporter.twoWay](float t) {
        float place = 0;
        for (const auto& bead : thread.Children()) {
            // One way, a bead is brightest when t reaches its place and fades over the next half
            // cycle, so the light moves towards the exit and repeats every 7 beads. Two ways, all
            // beads swell together and favour no direction.
            const float light = twoWay ? Swell(t) / 2 : std::max(0.f, 1 - 2 * Wrap(t - place));
            SetOpacity(*bead, 0.32f + 0.5f * light);
            place += 1.f / kBeadsToAPulse;
        }
    });
}

}  // namespace

void DressGround(Object& ground, std::span<const Obstacle> obstacles) {
    std::size_t pairs = 0;
    for (const Obstacle& obstacle : obstacles) {
        if (obstacle.kind == ObstacleKind::Mover) {
            // The track reaches as far as the mover's outer edge: a reach of 2 and a width of 1
            // give 2.5 to either side. It is centred on x = 0 because the reach is measured from
            // there.
            AddArt(ground, TrackArt(obstacle.reach + SizeOf(obstacle).x / 2)).position = {0, obstacle.at.y};
        } else if (obstacle.kind == ObstacleKind::Rotator) {
            const Vec2 size = SizeOf(obstacle);
            // Half the diagonal is the circle that the bar's corners draw as it turns.
            AddArt(ground, SweepArt(size.Length() / 2)).position = obstacle.at;
            AddPicture(ground, "pivot_mount", std::min(size.x, size.y) + 0.6f).position = obstacle.at;
        } else if (obstacle.kind == ObstacleKind::Teleporter) {
            // The colours repeat after four pairs, so a fifth looks like the first.
            AddPortalThread(ground, obstacle, kPairColors[pairs++ % kPairColors.size()]);
        }
    }
}

engine::LineRenderer& DressWall(Object& wall) {
    // Half of it lies off the screen.
    constexpr float kWidth = 0.09f;
    constexpr Color kColor = Lerp(kit::kLine, kWallRim, 0.6f);
    return wall.Add<engine::LineRenderer>(engine::LineStyle{kWidth, kWidth, kColor, kColor});
}

// Call it once the object has its rotation. Borders and blocks get their angle through the art, on
// an upright child, whereas a mover's art turns with the object. For a teleporter this dresses the
// entry alone.
void DressObstacle(Object& object, const Obstacle& obstacle) {
    switch (obstacle.kind) {
        case ObstacleKind::Border:
            AddArt(AddUpright(object), SlabArt(SizeOf(obstacle), obstacle.angle, GrainOf(obstacle)));
            break;
        case ObstacleKind::Block:
            AddArt(AddUpright(object), StoneArt(Outline::Of(obstacle.shape, obstacle.angle), GrainOf(obstacle)));
            break;
        case ObstacleKind::Mover:
            AddArt(object, RaftArt(SizeOf(obstacle), GrainOf(obstacle)));
            break;
        case ObstacleKind::Brick:
            return DressBrick(object, obstacle);
        case ObstacleKind::Rotator:
            return DressRotator(object, obstacle);
        case ObstacleKind::Gravity:
            return DressField(object, obstacle);
        case ObstacleKind::Jelly:
            return DressJelly(object, obstacle);
        case ObstacleKind::Pusher:
        case ObstacleKind::OldPusher:
            return DressPusher(object, obstacle);
        case ObstacleKind::Teleporter:
            return DressPortalEntry(object, obstacle);
        case ObstacleKind::Wisp:
            return DressWisp(object);
    }
}

void DressPortalExit(Object& exit, const Obstacle& teleporter) {
    // Both ends of a two-way pair can be entered, so both look like an entry.
    if (teleporter.twoWay) return DressPortalEntry(exit, teleporter);
    // An open ring that ripples outwards.
    const float size = 2 * RadiusOf(teleporter) * kPictureToCollider;
    InPortalColor(AddPicture(exit, "portal_exit", size));
    Object& ripple = InPortalColor(AddPicture(exit, "ripple", size * 0.7f));
    Loop(exit, 1.3f,
         [&ripple](float t) { ripple.look = {.scale = Lerp(0.2f, 1.f, t), .tint = Color{}.WithAlpha(Swell(t))}; });
}

void DressDecoration(Object& object, DecorationKind kind) {
    // Drawn at its full size and not stretched to it, which would blur it.
    const float size = object.scale.y;
    Object& stem = object.AddChild("Stem");
    stem.scale = {1 / size, 1 / size};
    switch (kind) {
        case DecorationKind::Reeds:
            // They sway about their roots.
            stem.position.y = -0.5f;
            // The stem's origin is at the roots and the picture's centre half its size above, so
            // turning the stem swings the reeds from the bottom.
            AddPicture(stem, "reeds", size * 1.2f).position.y = size * 0.6f;
            return Loop(object, 4.5f, [&stem](float t) { stem.rotation = 2.5f * Wave(t); });
        case DecorationKind::Lily:
            AddPicture(stem, "lily", size);
            return Loop(object, 5, [&stem](float t) { stem.position = {0.03f * Wave(t), 0.012f * Wave(2 * t)}; });
        case DecorationKind::Mushroom: {
            Object& glow = AddGlow(stem, size * 1.1f, kit::kViolet);
            AddPicture(stem, "mushroom", size * 0.8f);
            return Loop(object, 4, [&glow](float t) { SetOpacity(glow, 0.16f + 0.07f * Wave(t)); });
        }
        case DecorationKind::Firefly:
            AddPicture(stem, "firefly", size * 0.4f);
            return Loop(object, 9, [&stem](float t) {
                stem.position = {0.3f * Wave(t), 0.16f * Wave(2 * t + 0.1f)};
                SetOpacity(stem, 0.6f + 0.35f * Wave(4 * t));
            });
    }
}

}  // namespace scenes::looks
