/*
 * Checks in which frames the app reports that something moves, by running frames and counting
 * those that say so. The scene rests unless a test stirs it, so an exact count shows both that
 * motion is reported throughout and that it stops. The expected counts rest on the rig's 60 frames
 * per second: 0.5 s is 30 frames. Gestures run frames of their own, outside these counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/animation.h"
#include "engine/widgets.h"
#include "support/rig.h"

namespace engine {
namespace {

using support::Rig;

constexpr Vec2 kOpenField{100, 100};

/// How many of the frames in `seconds` told the platform that something moved.
int MovingFrames(Rig& rig, double seconds) {
    int moving = 0;
    // Rounded, not cut off: a product such as 0.45 * 60 may come out a hair below 27 and would
    // lose a frame.
    for (auto frames = std::lround(seconds * rig.framesPerSecond); frames > 0; --frames) {
        moving += rig.Frames().App().IsMoving() ? 1 : 0;
    }
    return moving;
}

/// A swaying loop, a list of plain rows, a plain control, and an open playfield: nothing moves unless a test makes it.
class Moving : public testing::Test {
protected:
    void Build(Object& root) {
        Object& canvas = Canvas::AddTo(root, "Canvas", 0);
        Object& sway = canvas.AddChild("Sway");
        // Sways in every test without being counted, which is what makes a count of 0 meaningful.
        sway.Add<Animator>(std::vector<Animator::State>{
            {.seconds = 2, .loops = true, .pose = [&sway](float t) { sway.rotation = 10 * t; }}});
        canvas.AddChild("Plain").Place(anchor::kTop, {0, -100}, {300, 150}).Add<Control>();

        list = ScrollView::AddTo(canvas, "List");
        list->Viewport().Place(anchor::kCenter, {}, {600, 600});
        list->Content().Add<Grid>(Grid::Layout{.columns = 1, .cellSize = {600, 200}});
        for (int i = 0; i < 20; ++i) list->Content().AddChild("Row").Add<Image>(Color{});

        // Inactive, so its animator waits for a test to show it. "Pop" then ends after half a
        // second and hands over to "Bob", which loops for ever.
        once = canvas.AddChild("Once").SetActive(false);
        once->Add<Animator>(std::vector<Animator::State>{
            {.name = "Pop", .seconds = 0.5f, .pose = [this](float t) { once->look.scale = t; }, .next = "Bob"},
            {.name = "Bob", .seconds = 1, .loops = true, .pose = [this](float t) { once->look.scale = 1 + t / 10; }},
        });
    }

    // Declared before `rig`, whose constructor runs `Build` and sets both.
    Ref<ScrollView> list;
    Ref<Object> once;
    Rig rig{[this](Object& root) { Build(root); }};
};

TEST_F(Moving, WhatEndsMovesInEveryFrameUntilItEndsAndLoopsRest) {
    EXPECT_EQ(MovingFrames(rig, 1), 0) << "a loop for ever is ambient";
    const std::vector<std::pair<const char*, std::function<void()>>> motions{
        {"a tween",
         [this] {
             // Moves an object that is still hidden; the tween counts as motion all the same.
             Tweens::Move(*once, {0, 300}, 0.5f, Ease::OutCubic);
         }},
        {"an animator's state that ends", [this] { once->SetActive(true); }},
    };
    for (const auto& [name, start] : motions) {
        start();
        // Both motions last 0.5 s, or 30 frames, so the first 27 must all count. The next 9 run
        // over the end and aren't checked, which leaves the exact last frame open. After that
        // nothing may count, even though "Bob" is looping by then.
        EXPECT_EQ(MovingFrames(rig, 0.45), 27) << name;
        MovingFrames(rig, 0.15);
        EXPECT_EQ(MovingFrames(rig, 1), 0) << "after " << name;
    }
}

TEST_F(Moving, WhileThePlayerIsAtTheControls) {
    rig.Press(kOpenField);
    EXPECT_TRUE(rig.App().IsMoving()) << "a touch that goes down";
    EXPECT_EQ(MovingFrames(rig, 0.5), 30) << "a touch held still";
    rig.Release();
    EXPECT_TRUE(rig.App().IsMoving()) << "the frame of a release";
    // Without a touch the motion may fade for a few frames, but it must be over within 0.1 s.
    EXPECT_FALSE(rig.Wait(0.1).App().IsMoving());

    rig.Press(rig.CenterOf("Plain"));
    EXPECT_EQ(MovingFrames(rig, 0.5), 30) << "a press held on a control that shows nothing of it";
    rig.Release();
    EXPECT_TRUE(rig.App().IsMoving()) << "the release of that control";
    EXPECT_EQ(MovingFrames(rig, 0.5), 0);

    // A platform may report from another thread, while the frame runs: what it reported is read in the next one.
    struct LateTouch : Component {
        void OnFrame() override {
            // Disarms itself as it fires, so there is one report in all, made in the middle of the
            // first frame. That frame counts and so does the second, which reads the report; the
            // other 28 don't.
            if (std::exchange(armed, false)) App::Current().input.PointerMove(1, kOpenField);
        }
        bool armed = true;
    };
    rig.App().stage.SceneRoot().Add<LateTouch>();
    EXPECT_EQ(MovingFrames(rig, 0.5), 2) << "a report that came during a frame, and the frame that reads it";
}

TEST_F(Moving, AListWhileItIsDraggedAndAsItGlides) {
    const Vec2 middle = rig.CenterOf("List");
    rig.Press(middle).MoveTo(middle + Vec2{0, 100});
    EXPECT_EQ(MovingFrames(rig, 0.3), 18) << "held";
    // Six quick moves, from 160 to 460 above the middle, give the finger speed again after the
    // hold, so that the release throws the list.
    for (int i = 1; i <= 6; ++i) rig.MoveTo(middle + Vec2{0, 100.f + 60.f * static_cast<float>(i)});
    const float released = rig.Release().App().IsMoving() ? list->Content().position.y : -1;
    EXPECT_EQ(MovingFrames(rig, 0.3), 18) << "gliding";
    // The 18 frames just counted come after the release, so this distance is covered with no
    // finger down.
    EXPECT_GT(list->Content().position.y, released + 50) << "a glide from the release on";
    // Three seconds for the glide to die away, left uncounted because its length isn't fixed here.
    MovingFrames(rig, 3);
    EXPECT_EQ(MovingFrames(rig, 1), 0) << "once the glide has died away";
}

}  // namespace
}  // namespace engine
