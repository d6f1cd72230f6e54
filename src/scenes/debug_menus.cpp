/*
 * Builds the debug menus of the main menu and of the levels, for debug builds alone. Both go the
 * same way: make the tools object, stop if it comes back null, add the component that holds the
 * button handlers, then lay out a list of labelled entries that call it. The menu starts closed,
 * and a bug icon in the bottom left corner opens and closes it.
 */
#include "scenes/debug_menus.h"

#include "game/core/logger.h"
#include "game/debug/debug_buttons.h"
#include "game/debug/function_tester.h"
#include "game/debug/screen_logger.h"
#include "scenes/kit.h"

namespace scenes {
namespace {

using engine::Bind;
using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

/// The corner that the game's own controls leave free.
constexpr float kCorner = 130;

// One button of the menu. The short form {label, action} leaves `folds` false, so the menu stays
// open for repeated taps, as "Gain 5 lives" may want.
struct Entry {
    std::string label;
    kit::Action action;
    /// Folds the menu away, so that it doesn't cover what the action brings up.
    bool folds = false;
};

/// Null in a release build, which would only switch off whatever was put there.
Object* AddDebugTools(Object& root) {
    // Made in either build, so a release scene has this object too, but with no menu below it.
    // Callers must check the result for null before they add anything.
    Object& tools = root.AddChild("DebugTools");
    tools.Add<game::ForDebugBuild>();
    return game::IsDebugBuild() ? &tools : nullptr;
}

void AddMenu(Object& tools, const std::vector<Entry>& entries) {
    constexpr engine::Grid::Layout kLayout{.columns = 2,
                                           .cellSize = {484, kit::kTouchSize},
                                           .spacing = {kit::kGapSmall, kit::kGapSmall},
                                           .paddingTop = kit::kGap,
                                           .paddingBottom = kit::kGap};
    // Two cells, the small gap between them and kGap for either side: 968 for the cells, plus 2 *
    // kGap + kGapSmall. A change to the number of columns must be made here as well.
    constexpr float kWidth = 2 * (kLayout.cellSize.x + kit::kGap) + kLayout.spacing.x;

    Object& screen = kit::SafeCanvas(tools, "DebugCanvas", kit::order::kDebug);
    Object& menu = kit::Box(screen, "DebugMenu", kit::kDialogBox).SetActive(false);
    // Placed by its bottom left corner, so its lower edge stays kGapSmall above the 130 units kept
    // for the icon, whose centre is at (65, 65).
    menu.Place(anchor::kBottomLeft, {kit::kGapSmall, kCorner + kit::kGapSmall}, {kWidth, 0}).pivot =
        anchor::kBottomLeft;
    menu.Add<engine::Control>();
    menu.Add<engine::Grid>(kLayout);
    kit::PopIn(menu);

    // `menu` is a reference, so the lambda refers to the object itself and stays valid after this
    // function returns.
    const auto toggle = [&menu] { menu.SetActive(!menu.IsActive()); };
    for (const Entry& entry : entries) {
        engine::Button& button = kit::Button(menu, {entry.label, kit::Quiet, entry.action});
        // The button can be tapped only while the menu is open, so the toggle closes it here.
        if (entry.folds) button.onClick.Attach(toggle);
    }
    kit::IconButton(screen, {"Debug", kit::Quiet, toggle, "bug"}, anchor::kBottomLeft, {kCorner / 2, kCorner / 2});
}

// Starts switched off; the main menu's button component receives the canvas.
Object& AddScreenLog(Object& tools) {
    Object& canvas = engine::Canvas::AddTo(tools, "ScreenLog", kit::order::kDebug).SetActive(false);
    auto& logger = canvas.Add<game::ScreenLogger>();
    logger.AnchorPosition = game::ScreenLogger::LogAnchor::TopLeft;
    logger.Width = 1;
    logger.FontSize = 20;
    logger.BackgroundOpacity = 0.85f;
    return canvas;
}

// Switched off until its menu entry is tapped, so the settings below are in place before it first
// becomes active.
Object& AddFunctionTester(Object& tools) {
    Object& object = tools.AddChild("FunctionTester").SetActive(false);
    auto& tester = object.Add<game::FunctionTester>();
    tester.forMins = 3;
    tester.hasUnlimitedEnergy = true;
    tester.unlimitedEnergyCountdownTimer = 2.5f;
    return object;
}

}  // namespace

void AddMainMenuDebugMenu(Object& root) {
    using Buttons = game::DebugMainMenuButtons;
    Object* tools = AddDebugTools(root);
    if (!tools) return;
    auto& buttons = tools->Add<Buttons>(AddScreenLog(*tools));
    // The tester is created while this list is evaluated, before the menu exists. Its entry passes
    // true, so a second tap leaves it on. Labels and bound amounts are separate: to change a gain
    // of 5 or 500, edit both.
    AddMenu(*tools, {
                        {"Lose life", Bind(buttons, &Buttons::BLoseLife)},
                        {"Gain 5 lives", Bind(buttons, &Buttons::BGainLives, 5)},
                        {"Lose 100 coins", Bind(buttons, &Buttons::BLoseCoin)},
                        {"Gain 500 coins", Bind(buttons, &Buttons::BGainCoins, 500)},
                        {"Unlimited lives", Bind(buttons, &Buttons::BUnlimitedLives)},
                        {"Function test", Bind(AddFunctionTester(*tools), &Object::SetActive, true)},
                        {"Screen log", Bind(buttons, &Buttons::BLoggerToggler)},
                        {"Analytics check", Bind(buttons, &Buttons::BFirebaseLogCheck)},
                        {"Crash check", Bind(buttons, &Buttons::BCrashCheck)},
                        {"Reload scene", Bind(buttons, &Buttons::BReloadScene)},
                        {"Erase save", Bind(buttons, &Buttons::BResetPrefsButtons)},
                    });
}

void AddLevelDebugMenu(Object& root, Object& gameOverPanel, Object& winnerPanel) {
    using Buttons = game::DebugGameSceneButtons;
    Object* tools = AddDebugTools(root);
    if (!tools) return;
    // Both panels must exist before this call, since the handlers are given the objects
    // themselves. "Game over" and "Win" fold the menu so that it doesn't cover them.
    auto& buttons = tools->Add<Buttons>(gameOverPanel, winnerPanel);
    AddMenu(*tools, {
                        {.label = "Game over", .action = Bind(buttons, &Buttons::BGameOverButton), .folds = true},
                        {.label = "Win", .action = Bind(buttons, &Buttons::BWinGameButton), .folds = true},
                        {"Previous level", Bind(buttons, &Buttons::BPreviousButton)},
                        {"Next level", Bind(buttons, &Buttons::BNextButton)},
                        {"Previous scene", Bind(buttons, &Buttons::BPreviousSceneButton)},
                        {"Next scene", Bind(buttons, &Buttons::BNextSceneButton)},
                        {"Add 2 bounces", Bind(buttons, &Buttons::BAddBounceCountButton)},
                        {"Retry level", Bind(buttons, &Buttons::BRetryButton)},
                    });
}

}  // namespace scenes
