/*
 * Opens and closes two panels through PanelManager and checks which is on top, which stay visible
 * and who gets the back key. The fixture builds both panels hidden, one of them under a parent of
 * its own, and adds a component that offers the back press to the panels before counting it as the
 * screen's.
 */
#include "game/core/panel_manager.h"

#include <gtest/gtest.h>

#include "support/rig.h"

namespace game {
namespace {

/// Takes the back key as every screen does: it closes the top panel, or else it is the screen's own.
class BackKey : public engine::Component {
public:
    explicit BackKey(int& screenPresses) : _screenPresses(screenPresses) {}

private:
    void OnFrame() override {
        if (!engine::App::Current().input.BackPressed()) return;
        // The return keeps one press from both closing a panel and counting for the screen.
        if (PanelManager::IsAnyPanelActive()) return PanelManager::CloseActivePanel();
        ++_screenPresses;
    }

    int& _screenPresses;
};

class Panels : public testing::Test {
protected:
    engine::Ref<engine::Object> a;
    engine::Ref<engine::Object> b;
    // Declared before the rig, like the two references above. The rig's initializer fills those
    // and hands this counter to BackKey by reference, and members are destroyed in reverse order,
    // so the counter outlives the component.
    int screenPresses = 0;
    support::Rig rig{[this](engine::Object& root) {
        root.Add<BackKey>(screenPresses);
        a = root.AddChild("A").SetActive(false);
        b = root.AddChild("Holder").AddChild("B").SetActive(false);
    }};
};

TEST_F(Panels, CloseInTheReverseOrderAndAreHeldOnce) {
    // The second A adds no entry and does not move it to the top, and the null reference is
    // ignored. Closing therefore takes B first and then A.
    for (const auto& panel : {a, b, a, engine::Ref<engine::Object>{}}) PanelManager::SetActive(panel);
    PanelManager::CloseActivePanel();
    EXPECT_TRUE(rig.Sees("A"));
    EXPECT_FALSE(rig.Sees("B"));
    PanelManager::CloseActivePanel();
    EXPECT_FALSE(rig.Sees("A"));
    EXPECT_FALSE(PanelManager::IsAnyPanelActive());
    // Closing with nothing open must do nothing.
    PanelManager::CloseActivePanel();
}

TEST_F(Panels, ReplacingClosesOnlyADifferentTop) {
    PanelManager::SetActive(b);
    PanelManager::ClosePreviousAndSetActive(b);
    PanelManager::SetActive(a);
    // B is already open below A. Closing A leaves B as the top, without a second entry.
    PanelManager::ClosePreviousAndSetActive(b);
    EXPECT_FALSE(rig.Sees("A"));
    EXPECT_EQ(PanelManager::CurrentActivePanel(), b.Get());
    PanelManager::ClosePreviousAndSetActive(a);
    EXPECT_TRUE(rig.Sees("A"));
    EXPECT_FALSE(rig.Sees("B"));
}

TEST_F(Panels, OneWhoseParentIsHiddenIsOnlyForgotten) {
    PanelManager::SetActive(a);
    PanelManager::SetActive(b);
    b->Parent()->SetActive(false);
    PanelManager::CloseAllPanels();
    // IsActive reports the object's own flag, which closing would have cleared. It is still set,
    // so B was dropped from the stack untouched.
    EXPECT_TRUE(b->IsActive());
    EXPECT_FALSE(a->IsActive());
}

TEST_F(Panels, ThoseOfAnUnloadedSceneSwallowNoBackPress) {
    PanelManager::SetActive(a);
    PanelManager::SetActive(b);
    rig.Back();
    EXPECT_FALSE(rig.Sees("B"));
    EXPECT_EQ(screenPresses, 0);

    // A is still open when its scene goes. If its entry stayed behind, the next back press would
    // be spent on it and the screen's count would remain 0.
    rig.App().scenes.Load(0);
    rig.Frames().Back();
    EXPECT_EQ(screenPresses, 1);
    EXPECT_FALSE(rig.Sees("A"));
}

}  // namespace
}  // namespace game
