/*
 * Checks small helpers one by one: anchors for the safe area, scroll offsets, the connectivity
 * toast, colour parsing and level names. Where a helper needs a running app, the test builds a rig
 * with a tiny scene; the level names need none.
 */
#include <gtest/gtest.h>

#include "game/core/color_converter.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/ui_helpers.h"
#include "support/rig.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;

TEST(SafeArea, ANotchLowersTheUpperAnchor) {
    support::Rig rig;
    // Anchors are fractions of the screen. The expected 0.95 is 1425 / 1500, so the test relies on
    // the rig's screen being 720 by 1500.
    rig.device.info.safeArea = {{0, 0}, {720, 1425}};
    rig.Start({{"Test", [](Object& root) {
                    engine::Canvas::AddTo(root, "Canvas", 0).AddChild("Safe").Stretch().Add<UISafeAreaHelper>();
                }}});
    EXPECT_EQ(rig.Require("Safe").anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rig.Require("Safe").anchorMax, (engine::Vec2{1, 0.95f}));
}

TEST(ScrollTo, BringsAnItemToTheTopAsFarAsTheContentAllows) {
    Ref<engine::ScrollView> view;
    support::Rig rig([&](Object& root) {
        view = engine::ScrollView::AddTo(root, "View");
        view->Viewport().sizeDelta = {500, 500};
        view->Content().sizeDelta.y = 1200;
    });
    const auto scrolledTo = [&](float itemCenter) {
        // The item is 100 high and placed by its centre, so its top edge lies 50 above. A centre
        // of 350 scrolls to 300. A centre of 20 would give -30 and stops at 0, and 1150 would give
        // 1100 but stops at 700, the content height of 1200 less the viewport's 500.
        Object& item = view->Content().AddChild("Item").Place(engine::anchor::kTop, {0, -itemCenter}, {100, 100});
        ScrollViewObject::ScrollToButtonPosition(view, item);
        return view->Content().position.y;
    };
    EXPECT_EQ(scrolledTo(20), 0);
    EXPECT_EQ(scrolledTo(350), 300);
    EXPECT_EQ(scrolledTo(1150), 700);
    ScrollViewObject::ScrollToButtonPosition(view);
    EXPECT_EQ(view->Content().position.y, 0);
}

TEST(Connectivity, OnlyTheGameWideTestToastsAndTheToastLeavesAfterFourSeconds) {
    support::Rig rig([](Object&) {});
    EXPECT_TRUE(InternetConnection::Instance().HasInternetConnection());
    rig.network.Disconnect();
    EXPECT_FALSE(InternetConnection::Instance().CheckInternetConnection());
    EXPECT_EQ(rig.Toast(), "");

    EXPECT_FALSE(InternetConnection::Instance().HasInternetConnection());
    // Stopped game time and a scene load must neither freeze the toast nor remove it. The waits of
    // 3.9 and 0.2 seconds then bracket its four-second life.
    rig.App().time.SetScale(0);
    rig.App().scenes.Load(0);
    rig.Wait(3.9);
    EXPECT_EQ(rig.Toast(), "No internet connectivity available");
    rig.Wait(0.2);
    EXPECT_EQ(rig.Toast(), "");
}

TEST(Colors, ParseOrFallBackToWhite) {
    const support::Rig rig([](Object&) {});
    // Short forms double each digit, so F becomes FF, and a fourth or eighth digit group is alpha:
    // 80 is 128 of 255. In the last entry the bad digit follows a good one, which a parser that
    // stops at the first bad character would accept.
    const std::pair<const char*, engine::Color> cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128 / 255.f}},
        {"#00F", {0, 0, 1, 1}},
        {"#F000", {1, 0, 0, 0}},
        {"blue", {0, 0, 1, 1}},
        {"", {}},
        {"#", {}},
        {"#GG0000", {}},
        {"#00000", {}},
        {"#0G0000", {}},
    };
    for (const auto& [text, color] : cases) EXPECT_EQ(ColorConverter::Instance().ConverHexToRGB(text), color) << text;
}

// Names are two base-26 digits counted from zero. Level 27 is 26 = 1 * 26 + 0, hence "ba", and
// level 100 is 99 = 3 * 26 + 21, hence "dv".
TEST(LevelIds, CountInLetters) {
    EXPECT_EQ(Constants::LevelIds::Of(1), Constants::LevelIds::AA);
    EXPECT_EQ(Constants::LevelIds::Of(27), "l_ba");
    EXPECT_EQ(Constants::LevelIds::Of(100), "l_dv");
}

}  // namespace
}  // namespace game
