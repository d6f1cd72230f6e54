/*
 * Puts one kind of obstacle at a time into an otherwise bare level and checks what it does to the
 * ghost, to the bounce count and to the sounds. The expected speeds follow from a shot that leaves
 * at 4, or at 2 for a pull of 1, less a little drag and a twentieth for each bounce. Several tests
 * repeat the same shot with the direction, the kind or the frame rate changed, so that the cases
 * can be held to one rule.
 */
#include <set>

#include "game/playfield/goal.h"
#include "game/playfield/in_level.h"
#include "game/playfield/obstacles/static_obstacles.h"

namespace in_level {
namespace {

TEST(Brick, BouncesOnceAndIsGone) {
    InLevel level(R"({"kind": "brick", "at": [2, 0]})");
    level.Shoot(0);
    // The ghost meets the brick, then the left wall, then the right one. Had the brick survived,
    // the third bounce would have been off it again, short of 2.
    for (int bounce = 0; bounce < 3; ++bounce) ASSERT_TRUE(level.AwaitBounce());
    EXPECT_GT(level.Position().x, 3) << "the third bounce is off the wall behind the brick";
}

TEST(Brick, OnlyItsLookIsTurnedByOneToThreeQuarters) {
    const InLevel level(R"({"kind": "brick", "at": [-3, 2], "count": 20, "size": 0.3})");
    std::set<long> turns;
    for (const auto& brick : level.Require("Solids").Children()) {
        // The brick itself stays unturned, and the turn is found on a child that carries its
        // picture. The set drops repeats, so twenty bricks boil down to the three angles in use.
        EXPECT_EQ(brick->rotation, 0);
        turns.insert(std::lround(brick->GetInChildren<game::BrickOrientation>()->Owner().rotation));
    }
    EXPECT_THAT(turns, ElementsAre(90, 180, 270));
}

TEST(Mover, SweepsBetweenItsTurningPointsStartingOnItsSide) {
    for (const auto& [heading, sign] : {std::pair{"right", 1.f}, {"left", -1.f}}) {
        InLevel level(fmt::format(R"({{"kind": "mover", "at": [0, 3], "size": [1, 0.4], "speed": 1, "heading": "{}"}})",
                                  heading));
        const engine::Object& mover = level.Require("mover#0");
        // The side is checked before a frame has passed, so it is the starting place and not the
        // result of moving.
        EXPECT_GT(mover.position.x * sign, 0);
        // The rectangle begins as a single point and grows with each frame's position, ending as
        // the whole range covered.
        engine::Rect swept{mover.position, mover.position};
        for (int frame = 0; frame < 600; ++frame) {
            level.Frames();
            swept = swept.Including(mover.position);
        }
        EXPECT_THAT(swept.min, IsNear(Vec2{-1.6f, 3}, 0.03));
        EXPECT_THAT(swept.max, IsNear(Vec2{1.6f, 3}, 0.03));
    }
}

TEST(Rotator, ReversesAtDoublingIntervals) {
    InLevel level(R"({"kind": "rotator", "at": [0, 3], "size": [2, 0.3]})");
    // Each round waits and then measures for one second. Counted from the first wait, the measured
    // seconds are 3 to 4, 5 to 6, 8 to 9, 10 to 11, 18 to 19 and 20 to 21, so the reversals fall
    // between 4 and 5, 9 and 10, and 19 and 20.
    for (const auto& [wait, speed] : {std::pair{3.0, 90}, {1.0, -90}, {2.0, -90}, {1.0, 90}, {7.0, 90}, {1.0, -90}}) {
        level.Wait(wait);
        const float before = level.Require("rotator#0").rotation;
        level.Wait(1);
        EXPECT_NEAR(level.Require("rotator#0").rotation - before, speed, 0.1) << level.App().time.GameTime();
    }
}

TEST(MovingSolids, AreMirrorsThatCostOneBounce) {
    for (const char* solid : {R"({"kind": "mover", "at": [-1, 3], "size": [2, 0.4], "speed": 1, "reach": 2})",
                              R"({"kind": "rotator", "at": [0.3, 3], "size": [3, 0.3], "speed": 20})"}) {
        InLevel level(solid);
        level.Shoot(90);
        ASSERT_TRUE(level.AwaitBounce(1));
        // The short wait would let a second contact with the moving solid show up in the count.
        level.Wait(0.3);
        EXPECT_EQ(InLevel::Bounces(), 1);
        // They lend the ghost none of their speed: it loses a twentieth as at any bounce, and a little to the drag.
        EXPECT_NEAR(level.Velocity().Length(), 3.75, 0.03);
        EXPECT_LT(level.Velocity().y, 0);
    }
}

TEST(MovingSolids, CannotPressTheGhostOutOfThePlayfield) {
    for (const char* solid : {R"({"kind": "mover", "at": [-2, 0], "size": [1, 3], "speed": 3, "reach": 3.1})",
                              R"({"kind": "rotator", "at": [2.4, 0], "size": [6, 0.5], "angle": 90, "speed": 180})"}) {
        InLevel level(solid);
        // The ghost is never shot here and is moved by the solid alone. Its centre can reach about
        // 3.26 before it touches the wall, so 3.3 leaves a small margin.
        for (int frame = 0; frame < 600; ++frame) {
            level.Frames();
            ASSERT_LE(std::abs(level.Position().x), 3.3);
        }
        // Shows that the solid really did reach the ghost; otherwise the limit above would prove
        // nothing.
        EXPECT_GT(InLevel::Bounces(), 0);
    }
}

TEST(Gravity, PullsOrPushesEvenlyAndCostsNothing) {
    for (const auto& [force, sign] : {std::pair{"inward", 1.f}, {"outward", -1.f}}) {
        InLevel level(
            fmt::format(R"({{"kind": "gravity", "at": [0, 4], "radius": 3, "force": "{}", "intensity": 5}})", force));
        level.Shoot(90, 1);
        // The field begins at a height of 1, and at 0.8 the rim of the ghost is already inside it.
        ASSERT_TRUE(level.WaitUntil([&] { return level.Position().y > 0.8f; }));
        // An intensity of 5 over 0.2 s changes the speed by 1. With the drag that makes about 0.9
        // inward and -1.1 outward.
        const float before = level.Velocity().y;
        level.Wait(0.2);
        // The drag takes about 0.1 of it in either case.
        EXPECT_NEAR(level.Velocity().y - before, sign * 5 * 0.2 - 0.1f, 0.11);
        EXPECT_EQ(InLevel::Bounces(), 0);
    }
}

TEST(Gravity, BendsAShotAlikeAtEveryFrameRate) {
    std::vector<Vec2> velocities;
    for (const double rate : {30, 60, 144}) {
        InLevel level(R"({"kind": "gravity", "at": [1.3, 2.5], "radius": 1.5, "force": "inward", "intensity": 5})");
        level.framesPerSecond = rate;
        level.Shoot(90);
        ASSERT_TRUE(level.AwaitBounce());
        // The bounce is seen at the end of a frame, and slower frames hold more steps of drag after it.
        velocities.push_back(level.Velocity().Normalized());
    }
    // A shot straight up has no sideways part, so this proves that the field bent it and that the
    // comparison below isn't between straight lines.
    EXPECT_GT(std::abs(velocities.front().x), 0.25);
    EXPECT_THAT(velocities, testing::Each(IsNear(velocities.front(), 1e-4)));
}

TEST(Jelly, SlowsAtEveryStepAndSoundsOnlyWhileTheGhostWadesThrough) {
    InLevel level(R"({"kind": "jelly", "at": [0, 2], "size": [2, 1], "divisor": 1.02})");
    level.Shoot(90);
    ASSERT_TRUE(level.WaitUntil([&] { return level.audio.Sounding("jelly"); }));
    const float before = level.Velocity().y;
    level.Wait(0.2);
    // At 0.02 s a step, 0.2 s holds ten steps, each dividing the speed by 1.02, which makes about
    // 1.22 in all.
    EXPECT_NEAR(before / level.Velocity().y, std::pow(1.02, 10), 0.03);

    // Going back pauses the game and must silence the jelly; going back again resumes both.
    level.Back();
    EXPECT_FALSE(level.audio.Sounding("jelly"));
    level.Back().Frames(3);
    EXPECT_TRUE(level.audio.Sounding("jelly"));
    // The jelly ends at 2.5, so at 3 the ghost has left it with its whole body.
    ASSERT_TRUE(level.WaitUntil([&] { return level.Position().y > 3; }));
    EXPECT_FALSE(level.audio.Sounding("jelly"));
    EXPECT_EQ(InLevel::Bounces(), 0);
}

TEST(Pushers, SendTheGhostFromTheirCentreAtItsOwnSpeed) {
    for (const char* kind : {"pusher", "old_pusher"}) {
        InLevel level(fmt::format(R"({{"kind": "{}", "at": [0.4, 2], "angle": -30}})", kind));
        level.Shoot(90, 1).audio.TakeEffects();
        float entrySpeed = 0;
        // The ghost rises with no sideways speed until the pusher sends it off to the right. The
        // speed is noted after that test, so it stays at the value of the last frame before the
        // push.
        ASSERT_TRUE(level.WaitUntil([&] {
            if (level.Velocity().x > 0.1f) return true;
            entrySpeed = level.Velocity().Length();
            return false;
        }));
        // The ghost came up at x = 0, beside the centre, and has been moved onto it before being
        // sent off.
        EXPECT_THAT(level.Position(), IsNear(Vec2{0.4f, 2}, 1e-3));
        EXPECT_THAT(level.Velocity().Normalized(), IsNear(Vec2::FromDegrees(-30), 1e-4));
        // Less what the drag takes in a frame.
        EXPECT_NEAR(level.Velocity().Length(), entrySpeed, 0.02);
        level.Wait(1);
        EXPECT_THAT(level.audio.TakeEffects(), ElementsAre("pusher"));
        EXPECT_EQ(InLevel::Bounces(), 0);
    }
}

TEST(Teleporter, JumpsOnceWithTheSameVelocityAndEndsTheTrail) {
    InLevel level(R"({"kind": "teleporter", "at": [0, 2], "exit": [2, -5], "two_way": true})");
    level.Shoot(90);
    // A vertical shot can pass x = 1 only by the jump.
    ASSERT_TRUE(level.WaitUntil([&] { return level.Position().x > 1; }));
    EXPECT_THAT(level.Position(), IsNear(Vec2{2, -5}, 1e-3));
    level.Wait(1);
    // From -5, one second at speed 4 leads to about -1. As the portal works both ways, this also
    // shows that the exit didn't send the ghost straight back.
    EXPECT_THAT(level.Position(), IsNear(Vec2{2, -1}, 0.1));
    EXPECT_FALSE(level.Ghost().Require<engine::TrailRenderer>().IsEnabled());
    EXPECT_EQ(InLevel::Bounces(), 0);
}

TEST(Teleporter, LetsGoOfAGhostThatWinsBeforeTheJump) {
    // The portal lies less than 0.1 from the lantern, so the ghost is in reach of both at once.
    // The win must leave no pending jump that throws once the ghost is gone.
    InLevel level(R"({"kind": "teleporter", "at": [-2.76, 4.93], "exit": [2, -5]})");
    level.Shoot(Vec2{-2.8f, 5}.Degrees()).Await("Winner").Wait(1);
    EXPECT_THAT(level.backend.uncaught, IsEmpty());
}

TEST(Theme, ColoursThePortalsAndTheLanternsRing) {
    const InLevel level(R"({"kind": "teleporter", "at": [0, 2], "exit": [2, -5]})",
                        support::Save{}.Set("IapThemes", R"({"States":[1,1,2,1,1,1]})"));
    // Gathers the colour of each picture under the zones; one match among them is enough.
    std::set<std::uint32_t> tints;
    for (const auto* picture : level.Require("Zones").GetAllInChildren<engine::SpriteRenderer>()) {
        tints.insert(picture->color.ToRgb());
    }
    EXPECT_THAT(tints, Contains(0x06DBFF));
    const auto& ring = level.Require("Goal").GetInChildren<game::DrawCircle>()->Owner().Require<engine::LineRenderer>();
    EXPECT_EQ(ring.style.startColor.ToRgb(), 0xAC91FF) << "2.2 times the theme's colour";
}

TEST(Wisp, GoesOutOnceTheGhostHasPassedThrough) {
    InLevel level(R"({"kind": "wisp", "at": [0, 2]})");
    // After 0.5 s at speed 4 the ghost is in the middle of the wisp, which must still be there. By
    // 0.8 s it is more than a unit past.
    level.Shoot(90).Wait(0.5);
    EXPECT_TRUE(level.Sees("wisp#0"));
    level.Wait(0.3);
    EXPECT_FALSE(level.Sees("wisp#0"));
}

}  // namespace
}  // namespace in_level
