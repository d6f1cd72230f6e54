/*
 * Drives routines, physics steps, animators and tweens frame by frame through a rig, so the tests
 * decide how much time passes. Routines write into a journal whose order shows when they were
 * resumed. The other tests read a counter, a pose or a position after a known time.
 */
#include <gmock/gmock.h>

#include "engine/animation.h"
#include "engine/probe.h"
#include "support/rig.h"

namespace engine {
namespace {

using support::Rig;
using testing::ElementsAre;
using testing::IsEmpty;

// The wait and the note are taken by value because the routine outlives the call that starts it.
// The journal is a bare pointer and must live as long as the routine.
template <class Wait>
Routine NoteAfter(Wait wait, Journal* journal, std::string note) {
    co_await wait;
    journal->push_back(note);
}

class Routines : public testing::Test {
protected:
    Journal journal;
    Ref<Component> owner;
    Rig rig{[this](Object& root) { owner = root.AddChild("owner").Add<Component>(); }};
};

TEST_F(Routines, OnlyGameTimeStandsStillAtScaleZero) {
    rig.App().time.SetScale(0);
    owner->StartRoutine(NoteAfter(Seconds{0.5f}, &journal, "game"));
    owner->StartRoutine(NoteAfter(RealSeconds{1}, &journal, "real"));
    owner->StartRoutine(NoteAfter(NextFrame{}, &journal, "frame"));
    // 59 frames fall just short of a second, so the real wait of 1 s is still open.
    rig.Frames(59);
    EXPECT_THAT(Take(journal), ElementsAre("frame"));
    rig.Wait(2);
    EXPECT_THAT(Take(journal), ElementsAre("real"));
    rig.App().time.SetScale(1);
    // The game wait gained nothing at scale 0 and still needs its full 0.5 s, which is 30 frames
    // at 60 a second: nothing after 29, the note at the 30th.
    rig.Frames(29);
    EXPECT_THAT(journal, IsEmpty());
    rig.Frames();
    EXPECT_THAT(journal, ElementsAre("game"));
}

// Switches off the object it runs on. The code up to the next `co_await` still runs, but the
// routine isn't resumed after that.
Routine Vanish(Object* object, Journal* journal) {
    co_await NextFrame{};
    object->SetActive(false);
    journal->emplace_back("ran on");
    co_await NextFrame{};
    journal->emplace_back("woke again");
}

TEST_F(Routines, SwitchingTheObjectOffStopsThemForGood) {
    owner->StartRoutine(Vanish(&owner->Owner(), &journal));
    owner->StartRoutine(NoteAfter(NextFrame{}, &journal, "sibling"));
    rig.Frames();
    // Switching on again must not revive what was stopped: neither "woke again" nor "sibling" may
    // turn up in the frames below.
    owner->Owner().SetActive(true);
    owner->StartRoutine(NoteAfter(NextFrame{}, &journal, "stopped")).Stop();
    rig.Frames(3);
    EXPECT_THAT(journal, ElementsAre("ran on"));
}

// Waits a frame first, so the exception comes out of a resumed routine and not out of the call
// that started it.
Routine Fail() {
    co_await NextFrame{};
    throw std::runtime_error("inner");
}

// The first failure is caught by the awaiting routine. The second leaves it with nobody awaiting,
// so it ends up in the backend's `uncaught`.
Routine Outer(Journal* journal) {
    co_await NoteAfter(Seconds{0.1f}, journal, "inner done");
    try {
        co_await Fail();
    } catch (const std::runtime_error&) {
        journal->emplace_back("caught");
    }
    co_await Fail();
}

TEST_F(Routines, AnAwaitedRoutineHandsBackControlAndExceptions) {
    rig.allowUncaught = true;
    owner->StartRoutine(Outer(&journal));
    rig.Wait(0.5);
    EXPECT_THAT(journal, ElementsAre("inner done", "caught"));
    EXPECT_THAT(rig.backend.uncaught, ElementsAre("inner"));
}

TEST(PhysicsSteps, ComeFiftyASecondWithABoundAfterAStall) {
    struct Counter : Component {
        void OnPhysicsStep() override { ++steps; }
        int steps = 0;
    };
    Ref<Counter> counter;
    Rig rig([&](Object& root) { counter = root.Add<Counter>(); });
    // 50 steps a second for 2 s make 100 at any of these frame rates. One step of leeway covers a
    // step that falls on the edge of the span.
    for (const double rate : {30, 60, 144}) {
        rig.framesPerSecond = rate;
        counter->steps = 0;
        rig.Wait(2);
        EXPECT_NEAR(counter->steps, 100, 1) << rate;
    }
    counter->steps = 0;
    // One frame of 30 s would owe 30 * 50 = 1500 steps; without a bound the stall would grow
    // longer still.
    rig.App().Frame(30);
    EXPECT_LE(counter->steps, 6);
    counter->steps = 0;
    rig.App().time.SetScale(0);
    rig.Wait(1);
    EXPECT_EQ(counter->steps, 0);
}

TEST(Animator, TriggersActAtTheNextUpdateAndPlayDoesNotRestart) {
    float pose = -1;
    Ref<Animator> animator;
    Rig rig([&](Object& root) {
        animator = root.Add<Animator>(
            std::vector<Animator::State>{
                {.name = "idle", .seconds = 0.1f},
                {.name = "open", .seconds = 1, .pose = [&](float t) { pose = t; }, .trigger = "Go", .next = "idle"}},
            Animator::Clock::Unscaled);
    });
    // Game time stands still for the whole test, so the animator can advance only by its unscaled
    // clock.
    rig.App().time.SetScale(0);
    rig.Wait(0.2);
    animator->SetTrigger("Go");
    // The trigger is just remembered until the next update. "idle" ended after 0.1 s but names no
    // next state, so it stays current.
    EXPECT_EQ(animator->CurrentState().name, "idle");
    EXPECT_GE(animator->NormalizedTime(), 1);

    rig.Wait(0.5);
    // "open" is already half through its 1 s. A restart would put the pose back to 0.
    animator->Play("open");
    EXPECT_NEAR(pose, 0.5, 1e-3);
    // 0.5 + 0.6 s passes the end of "open": its pose must get exactly 1 before "idle" follows.
    rig.Wait(0.6);
    EXPECT_EQ(pose, 1);
    EXPECT_EQ(animator->CurrentState().name, "idle");
}

TEST(Tweens, TheLaterOneWinsAndEndsExactly) {
    Ref<Object> object;
    Rig rig([&](Object& root) { object = root.AddChild("object"); });
    Tweens::Move(*object, {100, 0}, 0.25f, Ease::InOutQuad);
    rig.Wait(0.1);
    EXPECT_GT(object->position.x, 0);
    // The first move still has 0.15 s to go. If it kept running, both would write the position.
    Tweens::Move(*object, {0.3f, 7}, 0.25f, Ease::OutCubic);
    rig.Wait(1);
    // Compared exactly, so the last step has to set the target itself and not a sum of rounded
    // parts.
    EXPECT_EQ(object->position, (Vec2{0.3f, 7}));

    Tweens::Move(*object, {}, 1, Ease::Linear);
    // No frame ran since the new move began, so dropping it leaves the object where it was.
    Tweens::Reset();
    rig.Wait(0.5);
    EXPECT_EQ(object->position, (Vec2{0.3f, 7}));
}

}  // namespace
}  // namespace engine
