/*
 * Renders dressed game objects offscreen and judges them by the pixels that come out. Showing
 * wraps one obstacle in a scene, a Rig runs that scene for a few frames and draws it, and PixelAt
 * with IsPainted turns a point in playfield units into painted or not. The first test compares
 * that answer with the collider, point by point. The later tests cover tiny shapes, the cost of
 * animation and a brick broken in a real level.
 */
#include "scenes/playfield/looks.h"

#include <gtest/gtest.h>

#include "desktop/offscreen.h"
#include "support/player.h"

namespace {

using engine::BoxShape;
using engine::CircleShape;
using engine::Object;
using engine::PolygonShape;
using engine::Vec2;
using scenes::ObstacleKind;
using Obstacle = scenes::LevelFile::Obstacle;

// Playfield units map to pixels by the width alone. PixelAt uses the same scale for the height, so
// it relies on units being square on screen.
constexpr float kPixelsPerUnit = support::Rig::kWindowWidth / scenes::kPlayfieldBounds.Size().x;

/// One obstacle on a black screen, with a collider of its shape.
engine::Prefab Showing(const Obstacle& obstacle) {
    // The obstacle is captured by value, because the prefab runs after Showing has returned.
    return [obstacle](Object& root) {
        root.AddChild("Camera").Add<engine::Camera>();
        Object& object = root.AddChild("Obstacle");
        object.position = obstacle.at;
        object.rotation = obstacle.angle;
        object.Add<engine::Collider>(obstacle.shape);
        scenes::looks::DressObstacle(object, obstacle);
    };
}

// Image rows run downwards while playfield y runs upwards, so the row is measured from the top
// edge of the bounds: a point at max.y lands in row 0. The casts cut off the fraction, and a point
// outside the bounds gives a coordinate outside the image.
std::uint32_t PixelAt(desktop::Offscreen& screen, Vec2 point) {
    return screen.PixelAt(static_cast<int>((point.x - scenes::kPlayfieldBounds.min.x) * kPixelsPerUnit),
                          static_cast<int>((scenes::kPlayfieldBounds.max.y - point.y) * kPixelsPerUnit));
}

/// Brighter than a shadow.
bool IsPainted(std::uint32_t rgb) {
    // The sum of the three channels decides, so a dark grey of 23 in each (69) counts as unpainted
    // and one of 24 (72) as painted. The red term has no mask and relies on the top byte being
    // zero.
    return (rgb >> 16) + (rgb >> 8 & 0xFF) + (rgb & 0xFF) > 70;
}

// Compares picture and collider over a grid around the obstacle, which sits off centre and is
// often turned, so that a mistake in position, angle or winding shows up as wrong cells.
TEST(Looks, SolidsAreDrawnWhereTheirCollidersAre) {
    const auto solid = [](ObstacleKind kind, engine::Shape shape, float angle = 0) {
        return Obstacle{.kind = kind, .at = {0.33f, -0.21f}, .angle = angle, .shape = std::move(shape)};
    };
    const std::vector<Obstacle> solids{
        solid(ObstacleKind::Block, CircleShape{1.3f}),
        solid(ObstacleKind::Block, BoxShape{{2.4f, 0.7f}}, 25),
        // Clockwise, and well away from its origin.
        solid(ObstacleKind::Block, PolygonShape{{{0.3f, 0.2f}, {0.5f, 1.5f}, {1.6f, 0.1f}}}, 110),
        solid(ObstacleKind::Border, BoxShape{{3, 0.6f}}, -140),
        solid(ObstacleKind::Brick, BoxShape{{1.1f, 1.1f}}, 30),
        solid(ObstacleKind::Mover, BoxShape{{2, 0.4f}}),
        solid(ObstacleKind::Mover, BoxShape{{0.7f, 1.6f}}),
        solid(ObstacleKind::Rotator, BoxShape{{3, 0.3f}}, 60),
        solid(ObstacleKind::Rotator, BoxShape{{0.4f, 2}}, 15),
    };
    // Two and a half pixels, expressed in playfield units. This is the slack allowed for smoothed
    // edges and rounding.
    constexpr float kTolerance = 2.5f / kPixelsPerUnit;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        support::Rig rig(Showing(solids[i]));
        auto& collider = rig.Frames(3).Require("Obstacle").Require<engine::Collider>();
        desktop::Offscreen& screen = rig.Draw();
        int inside = 0;
        int wrong = 0;
        // The grid has 80 by 80 points, 1/19 of a unit apart, and runs from -2 to about 2.16 on
        // both axes. Anything drawn beyond that goes unchecked.
        for (int cell = 0; cell < 80 * 80; ++cell) {
            const auto [row, column] = std::div(cell, 80);
            const Vec2 point = Vec2{static_cast<float>(column), static_cast<float>(row)} / 19 - Vec2{2, 2};
            int hits = 0;
            // Four diagonal neighbours and the point itself are tested. Five hits mean well
            // inside, none means well outside, and one to four mean close to the edge.
            for (const Vec2 side : {Vec2{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 0}}) {
                hits += collider.OverlapPoint(point + side * kTolerance) ? 1 : 0;
            }
            inside += hits == 5 ? 1 : 0;
            // A painted point is wrong only with no hits, and an unpainted one only with all five.
            // With three hits, say, either colour passes, which keeps edge pixels out of the
            // verdict.
            if (hits == (IsPainted(PixelAt(screen, point)) ? 0 : 5)) ++wrong;
        }
        // Without this, a collider that missed the grid could pass with hardly anything compared.
        // A hundred cells are roughly 0.28 square units.
        EXPECT_GT(inside, 100) << "solid " << i;
        EXPECT_EQ(wrong, 0) << "solid " << i;
    }
}

TEST(Looks, TheSmallestAndThinnestShapesStillShow) {
    const std::vector<Obstacle> extremes{
        {.kind = ObstacleKind::Block, .shape = CircleShape{0.1f}},
        {.kind = ObstacleKind::Block, .angle = 45, .shape = BoxShape{{17, 0.1f}}},
        {.kind = ObstacleKind::Block, .shape = PolygonShape{{{-3, -0.03f}, {3, -0.03f}, {0, 0.05f}}}},
        {.kind = ObstacleKind::Border, .shape = BoxShape{{0.1f, 4}}},
        {.kind = ObstacleKind::Mover, .shape = BoxShape{{0.1f, 0.1f}}},
        {.kind = ObstacleKind::Rotator, .shape = BoxShape{{0.1f, 0.1f}}},
        {.kind = ObstacleKind::Gravity, .shape = CircleShape{0.1f}, .inward = false},
        {.kind = ObstacleKind::Jelly, .shape = BoxShape{{0.1f, 0.1f}}},
        {.kind = ObstacleKind::Jelly, .shape = BoxShape{{0.25f, 9}}},
    };
    for (std::size_t i = 0; i < extremes.size(); ++i) {
        support::Rig rig(Showing(extremes[i]));
        // Just the pixel at the origin is read, so a new entry has to cover that point. The flat
        // triangle does: at x = 0 it reaches from y = -0.03 to 0.05.
        EXPECT_TRUE(IsPainted(PixelAt(rig.Frames(3).Draw(), {}))) << "shape " << i;
    }
}

TEST(Looks, AnimationRasterisesNothingAgain) {
    support::Rig rig([](Object& root) {
        root.AddChild("Camera").Add<engine::Camera>();
        scenes::looks::DressGoal(root.AddChild("Goal"));
        for (const ObstacleKind kind : {ObstacleKind::Gravity, ObstacleKind::Jelly, ObstacleKind::Pusher,
                                        ObstacleKind::Teleporter, ObstacleKind::Wisp}) {
            scenes::looks::DressObstacle(root.AddChild("Zone"), {.kind = kind, .shape = CircleShape{0.6f}});
        }
    });
    // Twice, for whatever was faded out the first time.
    rig.Draw();
    // This count is the baseline. The five draws below come 0.37 seconds apart, so they catch the
    // animations at different phases, and a shape rasterised anew in one of them would change the
    // count.
    const std::size_t count = rig.Wait(0.3).Draw().RasterisationCount();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.Wait(0.37).Draw().RasterisationCount(), count);
}

TEST(Looks, ABrokenBrickLeavesNothingBehind) {
    support::Player player;
    const auto pixelsAtBrick = [&player] {
        desktop::Offscreen& screen = player.Draw();
        std::vector<std::uint32_t> pixels;
        // Takes 21 samples on a slanted line through the brick's centre, from (-0.3, -0.8) to
        // (0.3, 0.8).
        for (int i = -10; i <= 10; ++i) pixels.push_back(PixelAt(screen, Vec2{0.03f, 0.08f} * static_cast<float>(i)));
        return pixels;
    };
    // Has to be set before EnterLevel, as LevelText prefers this text to the level files on disk.
    // The ghost waits straight below the brick, so a shot at 90 degrees hits it, and the goal lies
    // out of the way.
    player.everyLevelFile =
        R"({"idea": "A brick.", "ghost": [0, -2], "goal": [3, 5], "obstacles": [{"kind": "brick", "at": [0, 0]}]})";
    player.EnterLevel(4).Wait(3);
    const auto whole = pixelsAtBrick();
    player.Shoot(90).Wait(1.4);
    const auto broken = pixelsAtBrick();
    player.Require("brick#0").SetActive(false);
    // Proves that the brick was visible and that the shot changed it. If it had never been drawn,
    // the comparison below would hold for the wrong reason.
    EXPECT_NE(broken, whole);
    EXPECT_EQ(broken, pixelsAtBrick());
}

}  // namespace
