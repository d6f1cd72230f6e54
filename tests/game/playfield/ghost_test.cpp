/*
 * Plays whole levels to pin down how the ghost is aimed, shot and bounced, and how an attempt is
 * won or lost. A typical test lays out obstacles as JSON, shoots, waits in game time for a bounce,
 * a standstill or a screen, and then reads position, velocity, sounds and the bounce count. That
 * count lives in a singleton which the InLevel constructor resets, so a test that wants another
 * budget sets it after building its level. Jelly, gravity fields, rafts and Carry stop or move the
 * ghost in ways that probe when it counts as lying still.
 */
#include "game/playfield/ghost/ghost_damage_handler.h"
#include "game/playfield/ghost/ghost_movement.h"
#include "game/playfield/in_level.h"

namespace in_level {
namespace {

using game::GhostState;

GhostState StateOf(const InLevel& level) {
    return level.Ghost().Require<game::GhostMovement>().CurrentState();
}

engine::LineRenderer& AimLine(const InLevel& level) {
    return level.Ghost().Require<engine::LineRenderer>();
}

TEST(Aiming, TheLineFollowsTheFingerUpToAFullPullAndTheGhostFacesAway) {
    InLevel level;
    level.Press(InLevel::OnScreen({})).Frames(5);
    EXPECT_FALSE(AimLine(level).IsEnabled()) << "a finger that hasn't moved shows no line";
    EXPECT_EQ(level.Face(), "skins/skin_1_normal");

    // The finger is 3 units away but the line ends at 2, the longest pull. An unturned ghost faces
    // up, so -90 turns it to the right, away from the finger and along the coming shot.
    level.MoveTo(InLevel::OnScreen({-3, 0}));
    EXPECT_TRUE(AimLine(level).IsEnabled());
    EXPECT_THAT(AimLine(level).points.back(), IsNear(Vec2{-2, 0}, 1e-3));
    EXPECT_NEAR(level.Ghost().rotation, -90, 1e-3);

    level.Release();
    EXPECT_FALSE(AimLine(level).IsEnabled());
    EXPECT_EQ(level.Face(), "skins/skin_1_happy");
    EXPECT_THAT(level.audio.TakeEffects(), ElementsAre("drag", "release"));
}

TEST(Aiming, SpeedGrowsWithThePullUpToTheCap) {
    // Speed is twice the pull until the pull reaches 2: 0.5 gives 1 and 2 gives 4, while 7 still
    // gives 4.
    for (const auto& [pull, speed] : {std::pair{0.5f, 1.f}, {1.f, 2.f}, {2.f, 4.f}, {7.f, 4.f}}) {
        InLevel level;
        level.Shoot(90, pull).Frames(3);
        // Less the drag of the first two steps.
        EXPECT_THAT(level.Velocity(), IsNear(Vec2{0, speed}, 0.02)) << pull;
    }
}

TEST(Aiming, ThereIsOneShotAndOnlyATouchThatBeginsOnTheGhostGrabsIt) {
    InLevel level;
    // The press lands 0.7 from the centre and misses. Sliding over the ghost afterwards must not
    // grab it, so it stays idle even with the finger well beyond it.
    level.Press(InLevel::OnScreen({0.7f, 0})).MoveTo(InLevel::OnScreen({})).MoveTo(InLevel::OnScreen({0, -2}));
    EXPECT_EQ(StateOf(level), GhostState::Idle);

    // This press, 0.5 from the centre, does grab. The pull is measured from the ghost and not from
    // where the finger went down: ending at (0, -0.5), it is 0.5 long and shoots straight up at
    // speed 1. The sideways shot that follows must change nothing, as the one shot has been spent.
    level.Release().Drag(InLevel::OnScreen({0.5f, 0}), InLevel::OnScreen({0, -0.5f})).Frames(3);
    level.Shoot(0);
    EXPECT_THAT(level.Velocity(), IsNear(Vec2{0, 1}, 0.05));
}

TEST(Aiming, TheGrabFindsTheGhostAmongOtherColliders) {
    // The jelly covers the ghost and the block reaches from 0.4 to 0.8 on the right, so the press
    // at 0.3 lies inside both the ghost and the jelly. The grab must still pick the ghost.
    InLevel level(R"({"kind": "jelly", "at": [0, 0], "radius": 1, "divisor": 1},
                     {"kind": "block", "at": [0.6, 0], "radius": 0.2})");
    level.Press(InLevel::OnScreen({0.3f, 0}));
    EXPECT_EQ(StateOf(level), GhostState::DraggingAndShooting);
}

TEST(Aiming, IsCancelledByAReleaseOnTheGhostALostTouchOrAPause) {
    // Each of these ends an aim that is already under way: the finger comes back onto the ghost
    // before it lifts, the pointers are cancelled, or the game is paused and resumed with the
    // finger still down.
    const std::function<void(InLevel&)> interruptions[] = {
        [](InLevel& level) {
            level.MoveTo(InLevel::OnScreen({0.2f, 0})).Release();
        },
        [](InLevel& level) {
            level.App().input.CancelPointers();
            // A frame passes between the cancelling and the release, so the game meets the lost
            // touch first.
            level.Frames().Release();
        },
        [](InLevel& level) { level.Back().Frames().Back().Release(); },
    };
    for (const auto& interrupt : interruptions) {
        InLevel level;
        level.Press(InLevel::OnScreen({})).MoveTo(InLevel::OnScreen({1, 1}));
        interrupt(level);
        // Two seconds would carry a ghost that had been shot by mistake well away from the origin.
        // The shot below then shows that a cancelled aim does not use up the one shot.
        level.Wait(2);
        EXPECT_EQ(level.Position(), Vec2{});
        EXPECT_EQ(level.Ghost().rotation, 0);
        EXPECT_FALSE(AimLine(level).IsEnabled());
        level.Shoot(90).Frames(3);
        EXPECT_GT(level.Velocity().y, 3);
    }
}

TEST(Contacts, CostOneBounceWithAMoodAPulseAndTheirOwnSound) {
    // With no obstacle the ghost flies on to the wall of the playfield itself, which sounds like a
    // border laid in the level. The three stones differ in shape alone: a box, a circle and a
    // polygon.
    const std::pair<const char*, const char*> cases[] = {
        {"", "border"},
        {R"({"kind": "border", "from": [2, -1], "to": [2, 1]})", "border"},
        {R"({"kind": "block", "at": [2, 0], "size": [1, 1]})", "stone"},
        {R"({"kind": "block", "at": [2, 0], "radius": 0.5})", "stone"},
        {R"({"kind": "block", "at": [2, 0], "points": [[0, -1], [1, 0], [0, 1]]})", "stone"},
        {R"({"kind": "brick", "at": [2, 0]})", "brick"},
    };
    for (const auto& [obstacle, sound] : cases) {
        SCOPED_TRACE(obstacle);
        // Vibration is switched on for the device because the test counts its pulses.
        InLevel level(obstacle, {}, [](support::Player& player) { player.device.info.supportsVibration = true; });
        // Taking the effects here discards the sounds of the aim and the shot, so that the list
        // checked below holds just those of the contact.
        level.Shoot(0).audio.TakeEffects();
        // The shot leaves at the cap of 4. A twentieth less is 3.8, and the drag brings that to
        // about 3.75 by the time the velocity is read.
        ASSERT_TRUE(level.AwaitBounce());
        level.Wait(0.4);
        // The mood is still there 0.4 s after the bounce and has passed by 0.6 s, so both waits
        // are needed to bracket its length.
        EXPECT_EQ(level.Face(), "skins/skin_1_irritated");
        level.Wait(0.2);
        EXPECT_EQ(level.Face(), "skins/skin_1_happy");
        EXPECT_EQ(InLevel::Bounces(), 1);
        // Straight back, a twentieth slower, less a little drag.
        EXPECT_THAT(level.Velocity(), IsNear(Vec2{-3.75f, 0}, 0.03));
        EXPECT_THAT(level.audio.TakeEffects(), ElementsAre(sound, "bounce"));
        EXPECT_EQ(level.device.pulses.size(), 1);
    }
}

TEST(Contacts, TheHardestPullDoesNotTunnelThroughTheThinnestWall) {
    // At 10 frames a second the ghost, at speed 4, covers 0.4 in a frame, four times the thickness
    // of the wall. A check made once a frame at the end position could miss it.
    for (const double rate : {10, 144}) {
        InLevel level(R"({"kind": "border", "from": [-3, 0.6], "to": [3, 0.6], "thickness": 0.1})");
        level.framesPerSecond = rate;
        level.Shoot(90, 40).Wait(0.3);
        // Unhindered, 0.3 s at speed 4 would bring the ghost to 1.2. The near face of the wall is
        // at 0.55, and the ghost's own radius keeps its centre lower still.
        EXPECT_LT(level.Position().y, 0.3);
        EXPECT_EQ(InLevel::Bounces(), 1);
    }
}

TEST(Contacts, AStaticShotEndsTheSameWayAtEveryFrameRate) {
    std::vector<Vec2> velocities;
    for (const double rate : {30, 60, 144}) {
        InLevel level(
            R"({"kind": "block", "at": [1.5, 3], "radius": 0.9}, {"kind": "brick", "at": [-3, -2], "count": 4})");
        level.framesPerSecond = rate;
        level.Shoot(52, 3);
        // Six bounces give a small difference between the frame rates room to grow before the
        // velocities are compared.
        for (int bounce = 0; bounce < 6; ++bounce) ASSERT_TRUE(level.AwaitBounce());
        velocities.push_back(level.Velocity());
    }
    EXPECT_THAT(velocities, testing::Each(IsNear(velocities.front(), 1e-3)));
}

TEST(Attempt, IsLostAtTheFirstContactBeyondTheBudget) {
    InLevel level;
    // This has to follow the construction of the level, which sets the budget to ten.
    game::BounceCountSO::Instance().SetBounceCount(2);
    int deaths = 0;
    const auto counting = game::GhostDamageHandler::OnGhostDied().Subscribe([&] { ++deaths; });
    level.Shoot(0);
    // Two contacts use up the budget without a loss. The third takes the count below zero, which
    // AwaitBounce still sees as one more bounce because it compares differences.
    ASSERT_TRUE(level.AwaitBounce() && level.AwaitBounce());
    EXPECT_EQ(deaths, 0);
    ASSERT_TRUE(level.AwaitBounce());
    EXPECT_EQ(level.Velocity(), Vec2{});
    // The ghost stays visible for more than 1.1 s after its loss and is gone by 1.3 s.
    level.Wait(1.1);
    EXPECT_TRUE(level.Sees("Ghost"));
    level.Wait(0.2);
    EXPECT_FALSE(level.Sees("Ghost"));
    // A loss over the budget is announced again and again, unlike one by lying still, which the
    // tests below expect to hear of once. A subscriber that must act once per attempt has to allow
    // for this.
    const int told = deaths;
    EXPECT_GT(told, 60) << "it is told in every frame until the ghost has gone";
    level.Wait(2);
    EXPECT_EQ(deaths, told);
}

TEST(Attempt, IsLostOnceByAGhostThatLiesStillAfterTheShot) {
    InLevel level(R"({"kind": "jelly", "at": [0, 2.5], "radius": 1.5, "divisor": 1.5})");
    int deaths = 0;
    const auto counting = game::GhostDamageHandler::OnGhostDied().Subscribe([&] { ++deaths; });
    // Lying still before the shot is no loss: three seconds of it leave the count of deaths at
    // zero.
    level.Wait(3);
    // The frames let the shot take effect. Without them the wait for zero velocity would be
    // satisfied by the ghost that has yet to start.
    level.Shoot(90).Frames(3);
    ASSERT_TRUE(level.WaitUntil([&] { return level.Velocity().IsZero(); }));
    // One second of rest is not enough to lose. The game is then paused for five seconds, far
    // longer than the rest check, and resumed, so a check that ran on through the pause would have
    // taken the ghost.
    level.Wait(1).Back().Wait(5).Back();
    EXPECT_EQ(deaths, 0) << "the pause holds the wait";
    level.Wait(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(level.Sees("Ghost"));
    EXPECT_TRUE(level.Sees("GameOver"));
}

TEST(Attempt, IsWonAtTheLanternWithNoLossToFollow) {
    InLevel level;
    level.Shoot(Vec2{-2.8f, 5}.Degrees()).audio.TakeEffects();
    // The three seconds after the win leave time for a late loss by rest or by contact to show
    // itself.
    level.Await("Winner").Wait(3);
    EXPECT_THAT(level.audio.TakeEffects(), ElementsAre("win"));
    EXPECT_FALSE(level.Sees("Ghost"));
    EXPECT_FALSE(level.Sees("GameOver"));
}

TEST(Attempt, StaysLostWhenAFieldDragsTheSpentGhostIntoTheLantern) {
    // The brick stands on the straight line to the lantern, about 0.7 short of it and turned to
    // face the shot. With no bounces left, touching it loses the attempt, and the strong field
    // then pulls the spent ghost on.
    InLevel level(R"({"kind": "gravity", "at": [-2.8, 5], "radius": 2, "force": "inward", "intensity": 30},
                     {"kind": "brick", "at": [-2.46, 4.39], "size": 0.3, "angle": 119})");
    game::BounceCountSO::Instance().SetBounceCount(0);
    const Vec2 lantern = level.Require("Goal").WorldPosition();
    level.Shoot(lantern.Degrees());
    // At the contact the ghost's centre is still more than 0.7 from the lantern, so coming this
    // close shows that the field moved it after the loss.
    ASSERT_TRUE(level.WaitUntil([&] { return (level.Position() - lantern).Length() < 0.7f; }));
    level.Wait(3);
    EXPECT_TRUE(level.Sees("GameOver"));
    EXPECT_EQ(level.Stars(1), 0);
}

TEST(Attempt, APingPongDownTheLongWayEndsAtRestWithEveryBounceAMirror) {
    InLevel level;
    // A budget this large cannot run out here, so the attempt has to end by the ghost coming to
    // rest.
    game::BounceCountSO::Instance().SetBounceCount(1000);
    std::vector<Vec2> bounces;
    const auto noting = game::BounceCountSO::Instance().OnBounceCountChanged.Subscribe(
        [&](int /*left*/) { bounces.push_back(level.Velocity()); });
    level.Shoot(85);
    const double released = level.App().time.GameTime();
    // The wait allows 60 s although the next check demands 30, so an attempt that ends late is
    // reported as late and not as endless.
    ASSERT_TRUE(level.WaitUntil([&] { return level.Sees("GameOver"); }, 60));
    EXPECT_LT(level.App().time.GameTime() - released, 30);
    ASSERT_GE(bounces.size(), 2);
    for (std::size_t i = 0; i < bounces.size(); ++i) {
        // The outer walls are upright or level, so a mirror bounce flips the sign of one component
        // and keeps its size. Shot at 85 degrees, the ghost should keep a sideways share of cos
        // 85, about 0.087, however often it bounces.
        EXPECT_NEAR(std::abs(bounces[i].Normalized().x), std::cos(85 * platform::kRadiansPerDegree), 1e-3) << i;
        if (i > 0) {
            EXPECT_LT(bounces[i].Length(), bounces[i - 1].Length()) << "each bounce costs a little speed";
        }
    }
}

TEST(Attempt, EndsSoonWhereAFieldHoldsTheGhost) {
    const std::pair<const char*, const char*> cases[] = {
        {"in its middle", R"({"kind": "gravity", "at": [0, 2.5], "radius": 2, "force": "inward", "intensity": 5})"},
        {"against a stone", R"({"kind": "gravity", "at": [0, 2.5], "radius": 2, "force": "inward", "intensity": 30},
                               {"kind": "block", "at": [0, 2.5], "radius": 0.4})"},
    };
    for (const auto& [where, obstacles] : cases) {
        SCOPED_TRACE(where);
        InLevel level(obstacles);
        // A pull of 1 gives a speed of 2, slow enough for the field to hold the ghost. The test
        // leaves open whether the bounces or the rest end the attempt, and asks that it ends in
        // time without a star.
        level.Shoot(90, 1);
        const double released = level.App().time.GameTime();
        ASSERT_TRUE(level.WaitUntil([&] { return level.Sees("GameOver") && !level.Sees("Ghost"); }, 30));
        EXPECT_LT(level.App().time.GameTime() - released, 25);
        EXPECT_EQ(level.Stars(1), 0);
    }
}

TEST(Attempt, IsLostOnceByAGhostThatAFieldHoldsStill) {
    InLevel level(R"({"kind": "gravity", "at": [0, 2.5], "radius": 2, "force": "inward", "intensity": 5})");
    int deaths = 0;
    Vec2 lastPlace;
    const engine::Ref<engine::Object> ghost = level.Ghost();
    const auto counting = game::GhostDamageHandler::OnGhostDied().Subscribe([&] {
        ++deaths;
        lastPlace = ghost->WorldPosition();
    });
    level.Shoot(90, 1);
    ASSERT_TRUE(level.WaitUntil([&] { return deaths > 0; }, 30));
    EXPECT_THAT(lastPlace, IsNear(Vec2{0, 2.5f}, 0.15)) << "it came to rest at the bottom of the field";
    // With no bounce spent, the loss can only have come from lying still.
    EXPECT_EQ(InLevel::Bounces(), 0);
    level.Wait(2);
    EXPECT_EQ(deaths, 1);
}

/// Carries the ghost by so much at each physics step, for so many steps, as slowly as a hand of the test likes.
class Carry : public engine::Component {
public:
    Carry(Vec2 step, int steps) : _step(step), _steps(steps) {}

private:
    void OnPhysicsStep() override {
        // The position is written directly and the velocity left alone, so the ghost moves with no
        // speed of its own. Once the steps are used up the component does nothing more.
        if (_steps-- > 0) Owner().SetWorldPosition(Owner().WorldPosition() + _step);
    }

    Vec2 _step;
    int _steps;
};

TEST(Attempt, IsLostOnlyOnceTheGhostHasLainStillForTheWholeRestCheck) {
    // Carried 0.03 in 0.3 s, the ghost is seen to move; a shade slower, it lies still.
    constexpr int kCarriedSteps = 25;
    const std::pair<float, bool> cases[] = {{0.0021f, true}, {0.0019f, false}};
    for (const auto& [perStep, seenToMove] : cases) {
        SCOPED_TRACE(perStep);
        InLevel level(R"({"kind": "jelly", "at": [0, 2.5], "radius": 1.5, "divisor": 1.5})");
        double takenAt = 0;
        // Keeps the time of the first announcement; zero stands for none so far.
        const auto taking = game::GhostDamageHandler::OnGhostDied().Subscribe(
            [&] { takenAt = takenAt > 0 ? takenAt : level.App().time.GameTime(); });
        level.Shoot(90).Frames(3);
        ASSERT_TRUE(level.WaitUntil([&] { return level.Velocity().IsZero(); }));
        // Its rest check is under way when the carrying begins.
        level.Wait(0.6);
        level.Ghost().Add<Carry>(Vec2{perStep, 0}, kCarriedSteps);
        const double carriedUntil = level.App().time.GameTime() + kCarriedSteps * engine::kPhysicsStep;
        ASSERT_TRUE(level.WaitUntil([&] { return takenAt > 0; }, 5));
        if (seenToMove) {
            // It lies still as soon as it stops, as it was carried less than 0.03 in the last 0.3 s, and the rest
            // check that begins then takes it.
            EXPECT_THAT(takenAt - carriedUntil, testing::AllOf(testing::Ge(1.2), testing::Le(1.25)));
        } else {
            EXPECT_LT(takenAt - carriedUntil, 1) << "the rest check that began before it was carried takes it";
        }
    }
}

/// The ghost comes to a stop in jelly below the HUD, and a raft that starts at `start`, heading that way, comes and
/// shoves it along, as far as the raft's reach allows: to the lantern from the right, or away from it from the left.
std::string RaftRide(float start, float reach) {
    // Doubled braces come out as single ones in the JSON, and the plain pairs take the start, the
    // heading and the reach. A start of 1.7 gives "left", one of -2.5 gives "right".
    return fmt::format(R"({{"kind": "jelly", "at": [-0.5, 5], "radius": 0.8, "divisor": 1.1}},
                          {{"kind": "mover", "at": [{}, 4.6], "size": [0.6, 0.6], "speed": 0.7, "heading": "{}",
                           "reach": {}}})",
                       start, start > 0 ? "left" : "right", reach);
}

/// Shoots the ghost into the jelly of a raft ride, and gives where it stops there.
Vec2 StopInTheJelly(InLevel& level) {
    // A failure here is an EXPECT because the function returns a value, and the fatal ASSERT
    // macros work only in functions returning void.
    level.Shoot(Vec2{-0.5f, 5}.Degrees());
    // Until the shot has moved it, the ghost has no speed either.
    EXPECT_TRUE(level.WaitUntil([&] { return level.Position().y > 3 && level.Velocity().IsZero(); }));
    return level.Position();
}

TEST(Attempt, IsWonByAGhostThatARaftCarriesIntoTheLantern) {
    InLevel level(RaftRide(1.7f, 1.7f));
    int deaths = 0;
    const auto counting = game::GhostDamageHandler::OnGhostDied().Subscribe([&] { ++deaths; });
    const Vec2 stopped = StopInTheJelly(level);
    level.Await("Winner");
    EXPECT_EQ(deaths, 0) << "it was not taken on the way, though it had no speed of its own";
    // However long the raft pushes, the contact is charged as a single bounce.
    EXPECT_EQ(InLevel::Bounces(), 1);
    EXPECT_GT((level.Require("Goal").WorldPosition() - stopped).Length(), 2) << "the raft carried it far";
}

TEST(Attempt, IsLostOnlyOnceTheGhostThatARaftShovedHasLainStill) {
    InLevel level(RaftRide(-2.5f, 2.5f));
    int deaths = 0;
    const auto counting = game::GhostDamageHandler::OnGhostDied().Subscribe([&] { ++deaths; });
    const Vec2 stopped = StopInTheJelly(level);
    // Where the ghost was in each frame, until it was taken.
    std::vector<std::pair<double, Vec2>> places;
    ASSERT_TRUE(level.WaitUntil(
        [&] {
            // The ghost is looked up by name for its position, so this is done only while it can
            // still be seen. The last entry is thus its last known place.
            if (level.Sees("Ghost")) places.emplace_back(level.App().time.GameTime(), level.Position());
            return deaths > 0;
        },
        20));
    const auto [takenAt, lastPlace] = places.back();
    EXPECT_GT((lastPlace - stopped).Length(), 1) << "the raft shoved it along";
    // Looks back over the length of one rest check before the end and finds the farthest the ghost
    // was from its final place. Earlier entries, when the raft was still shoving it, are left out.
    float movedSince = 0;
    for (const auto& [time, place] : places) {
        if (time > takenAt - game::GhostDamageHandler::kRestCheckSeconds)
            movedSince = std::max(movedSince, (place - lastPlace).Length());
    }
    EXPECT_LT(movedSince, game::GhostDamageHandler::kStillRadius) << "it was taken while it still moved";
    EXPECT_FALSE(level.Sees("Ghost"));
    level.Await("GameOver");
}

TEST(Playfield, FitsTheSafeAreaAndItsWallGoesWithIt) {
    // The safe area runs from 150 to 1500, so it is 1350 high, 0.9 of the full 1500. Its middle is
    // at 825 instead of 750, and those 75 pixels are the 0.75 units by which the playfield rises.
    InLevel level("", {}, [](support::Player& player) { player.device.info.safeArea = {{0, 150}, {720, 1500}}; });
    EXPECT_THAT(level.Require("Playfield").scale, IsNear(Vec2{0.9f, 0.9f}, 1e-4));
    EXPECT_THAT(level.Position(), IsNear(Vec2{0, 0.75f}, 1e-4));
    level.Shoot(0);
    ASSERT_TRUE(level.AwaitBounce());
    // The wall stands at 3.6 and the ghost's radius is 0.34, both before scaling. Scaled, the
    // centre turns back at about 2.93; a wall left behind at full size would give 3.26, outside
    // the tolerance.
    EXPECT_NEAR(level.Position().x, 0.9 * (3.6 - 0.34), 0.1);
}

}  // namespace
}  // namespace in_level
