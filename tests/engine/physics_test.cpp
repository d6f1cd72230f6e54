/*
 * Lets a ball move in a closed room and checks bounces, drag, pushing solids, triggers and drawing
 * against values worked out by hand. Tests set position and velocity directly, run frames, then
 * read the body and the journal, where the ball's probe notes its contacts. Physics runs in steps
 * of 1/50 s, apart from the frame rate, so timings leave a small margin.
 */
#include "engine/physics.h"

#include <gmock/gmock.h>

#include "engine/probe.h"
#include "support/rig.h"

namespace engine {
namespace {

using support::Rig;
using testing::ElementsAre;

constexpr float kRadius = 0.3f;

/// A ball in a square room of side 6.
class Room : public testing::Test {
protected:
    void Build(Object& sceneRoot) {
        root = sceneRoot;
        // The fifth point repeats the first and closes the loop. All four walls are one collider,
        // so a hit on any of them reads "ball:hit wall".
        root->AddChild("wall").Add<Collider>(EdgeShape{{{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {-3, -3}}});
        ball = root->AddChild("ball");
        ball->Add<Collider>(CircleShape{kRadius});
        body = ball->Add<RigidBody>();
        ball->Add<Probe>(journal);
    }

    // The rig has already run the scene's start by now; its entries would end the first
    // `WaitUntil` at once.
    void SetUp() override { journal.clear(); }

    Object& Place(const std::string& name, Vec2 position, const Shape& shape, Collider::Kind kind) {
        return root->Instantiate(name, [&](Object& object) {
            object.position = position;
            object.Add<Collider>(shape, kind);
        });
    }

    // The journal and the references come before `rig`, which fills them during its construction
    // and must be destroyed before them.
    Journal journal;
    Ref<Object> root;
    Ref<Object> ball;
    Ref<RigidBody> body;
    Rig rig{[this](Object& sceneRoot) { Build(sceneRoot); }};
};

TEST_F(Room, BouncesAreMirrorTrueAtAnyAngleAndSpeed) {
    for (const Vec2 velocity : {Vec2{2.8f, 2.8f}, Vec2{0.1f, 3.9f}, Vec2{0.05f, 0.02f}, Vec2{35, 1}}) {
        // The ball's edge is at 2.96, just 0.04 from the wall, so even the slowest case arrives in
        // under a second. Starting low at -2 keeps the steep ones clear of the upper wall until
        // they have bounced.
        ball->position = {2.66f, -2};
        body->velocity = velocity;
        ASSERT_TRUE(rig.WaitUntil([&] { return !journal.empty(); }));
        EXPECT_NEAR(body->velocity.x, -velocity.x, 1e-3);
        EXPECT_NEAR(body->velocity.y, velocity.y, 1e-3);
        // A few frames more would show a second report of the same bounce. Even at speed 35 the
        // ball covers less than 2 units in them, too little to reach the far wall.
        rig.Frames(3);
        // Emptying the journal matters for the next round, whose wait ends at the first entry.
        EXPECT_THAT(Take(journal), ElementsAre("ball:hit wall"));
    }
}

TEST_F(Room, ABodyThatLosesSpeedInABounceStillLeavesItAsAMirrorWould) {
    body->bounciness = 0.8f;
    for (const Vec2 velocity : {Vec2{2.8f, 2.8f}, Vec2{0.1f, 3.9f}, Vec2{35, 1}}) {
        ball->position = {2.66f, -2};
        body->velocity = velocity;
        ASSERT_TRUE(rig.WaitUntil([&] { return !journal.empty(); }));
        // The loss applies to both parts of the velocity alike, so the angle stays that of a
        // mirror.
        EXPECT_NEAR(body->velocity.x, -velocity.x * 0.8f, 1e-3);
        EXPECT_NEAR(body->velocity.y, velocity.y * 0.8f, 1e-3);
        rig.Frames(3);
        EXPECT_THAT(Take(journal), ElementsAre("ball:hit wall"));
    }
    // From the middle straight into a corner, touching two walls at once. One loss gives 3 * 0.8 =
    // 2.4; counting each wall separately would give 1.92.
    body->velocity = {3, 3};
    ball->position = {};
    ASSERT_TRUE(rig.WaitUntil([&] { return !journal.empty(); }));
    EXPECT_NEAR(body->velocity.x, -3 * 0.8f, 1e-3) << "a corner is one bounce";
    EXPECT_NEAR(body->velocity.y, -3 * 0.8f, 1e-3);
}

TEST_F(Room, DragSlowsABodyAlongItsWayToAFullStop) {
    struct Case {
        // With `drag` alone the speed falls evenly: 2 units per second at a drag of 1 takes 2 s.
        // With `crawlSpeed` and `settling` the loss grows as the body slows.
        float drag, crawlSpeed, settling;
        Vec2 velocity;
        /// Seconds.
        double stop;
    };
    // The second settles as dv/dt = -(1 - v/2), which reaches 0 from 1 at 2 ln 2.
    for (const Case& each : {Case{1, 0, 0, {1.2f, -1.6f}, 2}, Case{0, 2, 1, {0.6f, 0.8f}, 2 * std::log(2.)}}) {
        ball->position = {};
        body->drag = each.drag;
        body->crawlSpeed = each.crawlSpeed;
        body->settling = each.settling;
        body->velocity = each.velocity;
        // Looks 0.1 s before the expected stop and 0.05 s after it, so stopping too early fails as
        // well as too late. The cross product of the two directions is 0 as long as the body
        // hasn't turned.
        rig.Wait(each.stop - 0.1);
        EXPECT_GT(body->velocity.Length(), 0);
        EXPECT_NEAR(body->velocity.Normalized().Cross(each.velocity.Normalized()), 0, 1e-5);
        rig.Wait(0.15);
        EXPECT_EQ(body->velocity, Vec2{});
        EXPECT_THAT(journal, testing::IsEmpty());
    }
}

TEST_F(Room, ACornerIsOneCollision) {
    body->velocity = {3, 3};
    // The corner is reached after 2.7 / 3 = 0.9 s. The remaining 0.6 s takes the ball 1.8 back,
    // well short of the opposite corner.
    rig.Wait(1.5);
    EXPECT_THAT(journal, ElementsAre("ball:hit wall"));
    EXPECT_NEAR(body->velocity.x, -3, 1e-3);
    EXPECT_NEAR(body->velocity.y, -3, 1e-3);
}

TEST_F(Room, ASolidCannotPressABodyThroughTheWall) {
    ball->position = {2, 0};
    Object& ram = Place("ram", {}, BoxShape{{1, 4}}, Collider::Kind::MovingSolid);
    for (int frame = 0; frame < 200; ++frame) {
        // In 200 frames the ram travels 4 units, far enough to run past the wall with the ball in
        // between.
        ram.position.x += 0.02f;
        rig.Frames();
        // Touching the wall, the ball's center is at 2.7. Squeezed, it may sink in by half a
        // radius, to 2.85, but no further.
        ASSERT_LT(ball->position.x, 3 - kRadius / 2);
    }
    EXPECT_EQ(std::ranges::count(journal, "ball:hit ram"), 1);
}

TEST_F(Room, TriggersReportEntryStayAndExitAlsoWhenTheyVanish) {
    struct StayCounter : Component {
        void OnTriggerStay(Object& /*other*/) override { ++stays; }
        int stays = 0;
    };
    Object& zone = Place("zone", {1.5f, 0}, CircleShape{0.5f}, Collider::Kind::Trigger);
    const auto& counter = zone.Add<StayCounter>();
    body->velocity = {2, 0};
    rig.Wait(0.6);
    // Reads the velocity and stops the ball in one go. After 0.6 s it is at 1.2, inside the zone
    // it entered at 0.7, and the trigger hasn't slowed it.
    EXPECT_EQ(std::exchange(body->velocity, {}), (Vec2{2, 0}));
    const int before = counter.stays;
    rig.Wait(2);
    // Two seconds at 50 steps each, give or take one at the edges. `counter` belongs to the zone
    // and mustn't be read once that is destroyed.
    EXPECT_NEAR(counter.stays - before, 100, 1);
    zone.Destroy();
    rig.Frames(3);
    // The exit comes although the ball lies still: the zone's disappearance is enough.
    EXPECT_THAT(journal, ElementsAre("ball:enter zone", "ball:exit zone"));
}

TEST_F(Room, DrawingIsSmoothBetweenStepsButNotAcrossATeleport) {
    // More frames than steps, so many frames have no step of their own and the drawn place must be
    // filled in between.
    rig.framesPerSecond = 144;
    // A force of 100 over one step of 1/50 s gives a speed of 2, hence the 2.0 / 144 per frame
    // below.
    body->AddForce({100, 0});
    rig.Frames(10);
    const auto drawnAt = [&] { return (ball->position + ball->look.offset).x; };
    for (int frame = 0; frame < 20; ++frame) {
        const float before = drawnAt();
        rig.Frames();
        EXPECT_NEAR(drawnAt() - before, 2.0 / 144, 1e-4);
    }
    ball->position = {-2, 0};
    for (int frame = 0; frame < 6; ++frame) {
        rig.Frames();
        // Six frames at speed 2 cover about 0.083, so the ball must be drawn between -2.001 and
        // -1.899 from the first frame on. Blending from its old place would draw it far to the
        // right of that.
        EXPECT_NEAR(drawnAt(), -1.95, 0.051);
    }
}

TEST(Polygons, MustBeConvexAndNotDegenerate) {
    using Points = std::vector<Vec2>;
    EXPECT_TRUE(IsValidPolygon(Points{{0, 0}, {1, 0}, {0, 1}}));
    // The same rule holds for points listed clockwise, as here, and counterclockwise, as above.
    EXPECT_TRUE(IsValidPolygon(Points{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_FALSE(IsValidPolygon(Points{{0, 0}, {1, 0}, {2, 0}}));
    // The third point dents the outline inwards. The case before it has all its points on one
    // line, and the one after it has a coordinate that isn't a number.
    EXPECT_FALSE(IsValidPolygon(Points{{0, 0}, {2, 0}, {0.5f, 0.5f}, {0, 2}}));
    EXPECT_FALSE(IsValidPolygon(Points{{0, 0}, {1, 0}, {NAN, 1}}));
}

}  // namespace
}  // namespace engine
