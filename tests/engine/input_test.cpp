/*
 * Builds one small scene per test, feeds it pointers, a wheel and the back key through the rig,
 * and checks what reaches the game and what the controls keep. The game's side is read from the
 * input's list of touches, the controls' side from `clicks`, and pauses and dialog answers from
 * `journal`. The rig's gestures run frames themselves, so a phase can be read right after a press,
 * whereas direct calls on the input wait for the next `Frames`.
 */
#include <gmock/gmock.h>

#include "engine/probe.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "support/rig.h"

namespace engine {
namespace {

using support::Rig;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 kOpenField{100, 100};

/// A button, a label, a slider and a list of buttons over an otherwise empty playfield.
class Touching : public testing::Test {
protected:
    void Build(Object& root) {
        root.AddChild("game").Add<Probe>(journal);
        Object& canvas = Canvas::AddTo(root, "Canvas", 0);
        AddButton(canvas.AddChild("Button").Place(anchor::kTop, {0, -100}, {300, 150}));
        canvas.AddChild("Label").Place(anchor::kTop, {0, -300}, {300, 100}).Add<Text>("label", TextStyle{});
        Object& track = canvas.AddChild("Slider").Place(anchor::kTop, {0, -500}, {600, 100});
        slider = track.Add<Slider>(track, nullptr, nullptr);

        list = ScrollView::AddTo(canvas, "List");
        list->Viewport().Place(anchor::kCenter, {}, {600, 600});
        // Twenty buttons in two columns make ten rows of 200, so the content is 2000 high behind a
        // viewport of 600.
        list->Content().Add<Grid>(Grid::Layout{.columns = 2, .cellSize = {280, 200}});
        for (int i = 0; i < 20; ++i) AddButton(list->Content().AddChild(std::to_string(i)));

        // Hidden at first and added last: once a test shows it, it covers the whole canvas and
        // takes the touches meant for what lies beneath.
        panel = canvas.AddChild("Panel").SetActive(false).Stretch();
        panel->Add<Control>();
    }

    void AddButton(Object& object) {
        object.Add<Button>().onClick.Attach([this, &object] { clicks.push_back(object.Name()); });
    }

    std::optional<TouchPhase> Phase() const {
        const auto& touches = rig.App().input.Touches();
        return touches.empty() ? std::nullopt : std::optional(touches.front().phase);
    }

    // `close` serves both the OK button and the back key. It captures `name` by value, since the
    // dialog may be answered long after this call has returned. The answer is noted in the
    // callback given to `Close`, which puts it after the game's resume in the journal.
    void ShowDialog(const std::string& name) {
        SystemScreens& screens = rig.App().systemScreens;
        const auto close = [this, &screens, name] { screens.Close([&] { journal.push_back(name + " answered"); }); };
        const auto build = [close](Object& canvas) {
            canvas.AddChild("OK").Place(anchor::kCenter, {}, {200, 200}).Add<Button>().onClick.Attach(close);
        };
        screens.Show({name, build, close});
    }

    // These members must stay above `rig`: its constructor already runs `Build`, which fills them,
    // and on the way out it is destroyed first, while the journal that its probes write to still
    // exists.
    Journal journal;
    Journal clicks;
    Ref<ScrollView> list;
    Ref<Slider> slider;
    Ref<Object> panel;
    Rig rig{[this](Object& root) { Build(root); }};
};

TEST_F(Touching, ATouchGoesThroughItsPhases) {
    rig.Press(kOpenField);
    EXPECT_EQ(Phase(), TouchPhase::Began);
    rig.Frames();
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    rig.MoveTo(rig.CenterOf("Button"));
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    // The finger goes up over the button, yet nothing is clicked, because the press began
    // elsewhere.
    rig.Release();
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    rig.Frames();
    EXPECT_EQ(Phase(), std::nullopt);
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(Touching, APressAndReleaseInOneFrameArriveOneAfterTheOther) {
    // Both reports come before a frame has run. They are spread over two frames, each with its own
    // position, so that a game that looks once per frame misses neither the start nor the end.
    rig.App().input.PointerDown(0, kOpenField);
    rig.App().input.PointerUp(0, {150, 100});
    rig.Frames();
    EXPECT_EQ(Phase(), TouchPhase::Began);
    EXPECT_EQ(rig.App().input.Touches().front().position, kOpenField);
    rig.Frames();
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    EXPECT_EQ(rig.App().input.Touches().front().position, (Vec2{150, 100}));
}

TEST_F(Touching, SuspensionCancelsTheTouchWhereTheGameCanSeeIt) {
    rig.Press(kOpenField);
    rig.App().SetSuspended(true);
    rig.Frames();
    EXPECT_EQ(Phase(), TouchPhase::Canceled);
    // The touch was already over when it was canceled, so the late release brings no `Ended`.
    rig.Release();
    EXPECT_EQ(Phase(), std::nullopt);
}

TEST_F(Touching, ControlsKeepTheirTouchesAndTextLetsThemThrough) {
    rig.Press(rig.CenterOf("Button"));
    EXPECT_EQ(Phase(), std::nullopt);
    EXPECT_LT(rig.Require("Button").look.scale, 1);
    // Sliding off before the release undoes the pressed look and gives up the click.
    rig.MoveTo(kOpenField).Release();
    EXPECT_EQ(rig.Require("Button").look.scale, 1);
    EXPECT_THAT(clicks, IsEmpty());

    // This tap is the one click that the last check counts. The label lies over the playfield but
    // is no control, so the press on it reaches the game.
    rig.Tap("Button").Press(rig.CenterOf("Label"));
    EXPECT_EQ(Phase(), TouchPhase::Began);
    rig.Release();

    panel->SetActive(true);
    rig.TapAt(rig.CenterOf("Button")).Press(kOpenField);
    EXPECT_EQ(Phase(), std::nullopt);
    EXPECT_THAT(clicks, ElementsAre("Button"));
}

TEST_F(Touching, DraggingAListScrollsItGlidesOnAndPressesNothing) {
    // With two columns, button 4 starts the third row, which is still inside the viewport before
    // any scrolling.
    const Vec2 start = rig.CenterOf("List/4");
    rig.Drag(start, start + Vec2{0, 120});
    EXPECT_NEAR(list->Content().position.y, 180, 40);
    // No finger is down in these two seconds: what takes the list past 300 is the glide alone.
    rig.Wait(2);
    EXPECT_GT(list->Content().position.y, 300);
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_FALSE(rig.CanTap("List/0")) << "it has left the viewport";

    rig.App().input.Wheel(start, -50);
    rig.Wait(2);
    // Exactly the end of the list, 2000 of content less 600 of viewport: the wheel's push stops
    // there, and the last row can be tapped.
    EXPECT_EQ(list->Content().position.y, 2000 - 600);
    rig.Tap("List/19");
    EXPECT_THAT(clicks, ElementsAre("19"));
}

TEST_F(Touching, ASliderFollowsTheFingerAndCanBeSetSilently) {
    std::vector<float> heard;
    slider->onValueChanged.Attach([&](float value) { heard.push_back(value); });
    slider->SetValueSilently(0.9f);
    rig.Drag(rig.CenterOf("Slider"), {0, 0}, 1);
    // The silent 0.9 is missing from what was heard. The press at the middle of the track gives
    // 0.5, and the drag to the corner of the screen gives 0.
    EXPECT_THAT(heard, ElementsAre(testing::FloatNear(0.5f, 1e-4f), 0));
}

TEST_F(Touching, ABlockDropsTouchesAndTheBackKey) {
    rig.Press(rig.CenterOf("Button"));
    // The block lasts until `Reset`. It comes while the button is held, so it has to swallow the
    // release of a press that began before it, as well as whole taps.
    Subscription block = rig.App().input.Block();
    rig.Release().TapAt(rig.CenterOf("Button")).Back();
    EXPECT_FALSE(rig.App().input.BackPressed());
    block.Reset();
    rig.Back();
    EXPECT_TRUE(rig.App().input.BackPressed());
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(Touching, SystemScreensComeOneAtATimeAndHoldTheGame) {
    // Drops what the probe noted while the scene started, so that the journal holds just the
    // pauses and answers.
    journal.clear();
    const double before = rig.App().time.GameTime();
    ShowDialog("first");
    ShowDialog("second");
    rig.Wait(1).TapAt(rig.CenterOf("Button"));
    EXPECT_FALSE(rig.Sees("second"));

    // The second dialog follows the first at once: the journal shows a resume and a new pause
    // between them, but game time hasn't moved.
    rig.Tap("first/OK").Wait(1);
    EXPECT_EQ(rig.App().time.GameTime(), before);
    // The back key answers the dialog through its `close` and is used up by that, so the game
    // doesn't see it.
    rig.Back();
    EXPECT_FALSE(rig.App().input.BackPressed());
    EXPECT_THAT(journal, ElementsAre("game:pause", "game:resume", "first answered", "game:pause", "game:resume",
                                     "second answered"));
    EXPECT_THAT(clicks, IsEmpty());
    rig.Frames();
    EXPECT_GT(rig.App().time.GameTime(), before);
}

}  // namespace
}  // namespace engine
