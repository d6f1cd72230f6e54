/*
 * Pins down the order in which objects come to life, leave and survive, together with events and
 * layout. Most tests attach probes that write each callback to a journal as "name:event", then
 * compare the whole journal, so an extra or repeated callback fails as surely as a missing one.
 * Constructing a rig with a scene already runs its start, which is why some tests clear the
 * journal before the part they check.
 */
#include <gmock/gmock.h>

#include "engine/probe.h"
#include "support/rig.h"

namespace engine {
namespace {

using support::Rig;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Lifecycle, EveryCreationComesBeforeAnyFirstFrameAndHiddenObjectsWait) {
    Journal journal;
    Ref<Object> hidden;
    Rig rig([&](Object& root) {
        root.AddChild("a").Add<Probe>(journal);
        hidden = root.AddChild("hidden").SetActive(false);
        hidden->AddChild("child").Add<Probe>(journal);
        root.AddChild("b").Add<Probe>(journal);
    });
    // `Take` also empties the journal, so the check below sees just what came later. The hidden
    // child is absent here: it isn't even created until its parent is shown.
    EXPECT_THAT(Take(journal), ElementsAre("a:create", "a:enable", "b:create", "b:enable", "a:first", "b:first"));

    hidden->SetActive(true);
    rig.Frames();
    // Off and on again within one frame still reaches the component as both calls, but its first
    // frame doesn't come twice.
    hidden->SetActive(false).SetActive(true);
    rig.Frames();
    EXPECT_THAT(journal, ElementsAre("child:create", "child:enable", "child:first", "child:disable", "child:enable"));
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndClearsReferences) {
    Journal journal;
    Ref<Probe> probe;
    Rig rig([&](Object& root) { probe = root.AddChild("parent").AddChild("child").Add<Probe>(journal); });
    journal.clear();
    const auto bound = Bind(*probe, &Probe::SetEnabled, true);

    // The child is destroyed by itself and again with its parent, yet it is told once. Until the
    // frame ends the reference still holds.
    probe->Owner().Destroy();
    probe->Owner().Parent()->Destroy();
    EXPECT_TRUE(probe);
    rig.Frames();
    EXPECT_THAT(journal, ElementsAre("child:disable", "child:destroy"));
    EXPECT_FALSE(probe);
    EXPECT_THROW(probe->Owner(), NullReference);
    // Bound to a probe that is gone, the call must do nothing; an exception here would fail the
    // test.
    bound();
}

TEST(Lifecycle, AnExceptionIsReportedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnFirstFrame() override { throw std::runtime_error("oops"); }
    };
    Journal journal;
    Rig rig;
    // Set before the scene starts, which is why the rig is made empty and started by hand.
    rig.allowUncaught = true;
    rig.Start({{"Test", [&](Object& root) {
                    root.Add<Thrower>();
                    root.AddChild("next").Add<Probe>(journal);
                }}});
    EXPECT_THAT(rig.backend.uncaught, ElementsAre("oops"));
    EXPECT_EQ(rig.log.Count("oops"), 1);
    // The object after the thrower still had its first frame.
    EXPECT_EQ(journal.back(), "next:first");
}

TEST(Lifecycle, ARestartForgetsManagersAndQuittingFlushes) {
    struct Counter : Manager<Counter> {
        int value = 0;
    };
    Journal journal;
    const Prefab scene = [&](Object& root) { root.AddChild("a").Add<Probe>(journal); };
    Rig rig(scene);
    // A value other than the default, so that the 0 after the restart proves that this is a new
    // manager. The preference set next must outlive the same restart.
    Counter::Instance().value = 7;
    rig.preferences.SetInt("kept", 1);
    journal.clear();
    rig.Quit();
    EXPECT_THAT(journal, ElementsAre("a:quit", "a:disable", "a:destroy"));

    rig.Start({{"Test", scene}});
    EXPECT_EQ(Counter::Instance().value, 0);
    EXPECT_EQ(rig.preferences.GetInt("kept", 0), 1);
}

TEST(Scenes, AHeldLoadStopsAtNineTenthsAndSparesOnlySurvivors) {
    Journal journal;
    Rig rig;
    rig.Start({{"First",
                [&](Object& root) {
                    root.AddChild("local").Add<Probe>(journal);
                    // Its probe writes to the same journal, so any disabling or second creation of
                    // the survivor would show up in the check after the load.
                    root.AddChild("survivor").Add<Probe>(journal).Owner().KeepAcrossScenes();
                }},
               {"Second", [&](Object& root) { root.AddChild("new").Add<Probe>(journal); }}});
    journal.clear();

    const auto load = rig.App().scenes.LoadHeld("Second");
    EXPECT_EQ(load->Progress(), 0);
    rig.Frames(5);
    EXPECT_EQ(load->Progress(), 0.9f);
    // While the load is held, the old scene is untouched and nothing of the new one has been
    // created.
    EXPECT_THAT(journal, IsEmpty());

    load->AllowActivation();
    rig.Frames();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(rig.App().scenes.ActiveIndex(), 1);
    // The old scene is gone before the new one is created, and the survivor notes nothing at all.
    EXPECT_THAT(journal, ElementsAre("local:disable", "local:destroy", "new:create", "new:enable", "new:first"));
    EXPECT_TRUE(rig.Sees("survivor"));
    EXPECT_THROW(rig.App().scenes.Load("Third"), std::out_of_range);
    // Two scenes have the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(rig.App().scenes.Load(2), std::out_of_range);
}

TEST(Events, ListenersMayLeaveWhileTheEventIsRaised) {
    Event<int> event;
    std::vector<int> heard;
    // Declared ahead of the first listener, which captures it and ends it in the middle of
    // `Raise(1)`. The second listener's turn would come next, but neither -1 nor -2 is heard.
    Subscription second;
    const Subscription first = event.Subscribe([&](int value) {
        heard.push_back(value);
        second.Reset();
    });
    second = event.Subscribe([&](int value) { heard.push_back(-value); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre(1, 2));
}

TEST(Layout, AnchorsPivotsAndTurnsCompose) {
    Ref<Object> corner;
    Ref<Object> moon;
    Rig rig([&](Object& root) {
        Object& panel = root.AddChild("panel").Place(anchor::kCenter, {}, {400, 200});
        corner = panel.AddChild("inset").Stretch({50, 20}).AddChild("corner").Place(anchor::kTopRight, {-10, -10}, {});
        Object& planet = root.AddChild("planet");
        planet.position = {1, 1};
        planet.rotation = 90;
        planet.scale = {2, 2};
        moon = planet.AddChild("moon");
    });
    // The panel reaches 200 by 100 from its center, the inset takes 50 and 20 off each side to
    // leave 150 by 80, and the corner sits 10 further in on both axes: (140, 70).
    EXPECT_EQ(corner->WorldPosition(), (Vec2{140, 70}));
    // Seen from the planet at (1, 1), the target is (0, 4) away. Turning back by 90 degrees makes
    // that (4, 0), and halving it for the scale gives the local (2, 0).
    moon->SetWorldPosition({1, 5});
    EXPECT_NEAR(moon->position.x, 2, 1e-5);
    EXPECT_NEAR(moon->position.y, 0, 1e-5);
}

}  // namespace
}  // namespace engine
