/*
 * Builds the dialogs of the level screen and connects their buttons to handlers. The pause,
 * restart, home and skip dialogs call into the shared `GameUIManager`, while the quit and hint
 * dialogs carry a component of their own that handles the answers. The builders hand their panels
 * over through the manager's fields or as return values. The notice for a broken level stands
 * apart: it has no manager, shows itself at once and leads to level selection.
 */
#include "scenes/level_screen/dialogs.h"

#include <fmt/format.h>

#include "engine/app.h"
#include "game/economy/coins_manager.h"
#include "game/flow/pause_panel.h"
#include "game/level_screen/game_over_panel.h"
#include "game/level_screen/game_ui_manager.h"
#include "game/level_screen/level_actions.h"
#include "scenes/level_screen/pieces.h"

namespace scenes::level_screen {
namespace {

using engine::Bind;
using engine::Object;
using game::GameUIManager;
namespace anchor = engine::anchor;

// Index 0 is the off picture and index 1 the on picture: "music" gives "icons/music_off" and
// "icons/music_on".
std::array<engine::Sprite, 2> OffAndOn(const std::string& icon) {
    return {engine::Sprite::Asset("icons/" + icon + "_off"), engine::Sprite::Asset("icons/" + icon + "_on")};
}

Object& PausePanel(Object& canvas, GameUIManager& ui) {
    const kit::DialogPanel dialog = kit::Dialog(canvas, "PausePanel", "Paused");
    dialog.root.Add<game::PausePanel>();

    const Object& audio = kit::ButtonRow(
        dialog, {
                    {"Music", kit::Quiet, Bind(ui, &GameUIManager::PausePanelMusicToggleButton), "music_on"},
                    {"Sound", kit::Quiet, Bind(ui, &GameUIManager::PausePanelSoundToggleButton), "sound_on"},
                });
    // "music_on" is the name the icon's object got when the button was built, and it finds the
    // image whatever sprite is on it. `ui` gets the image and both sprites, so it can swap them.
    ui.musicButtonImg = kit::IconOf(*audio.FindChild("Music"), "music_on");
    ui.soundButtonImg = kit::IconOf(*audio.FindChild("Sound"), "sound_on");
    ui.musicSprites = OffAndOn("music");
    ui.soundSprites = OffAndOn("sound");

    const Object& exits =
        kit::ButtonRow(dialog, {
                                   {"Quit", kit::Quiet, Bind(ui, &GameUIManager::PausePanelHomeButton), "levels"},
                                   {"Restart", kit::Quiet, Bind(ui, &GameUIManager::PausePanelRestartButton), "retry"},
                               });
    CountPresses(*exits.FindChild("Quit"), "home_pause_panel");
    CostsALife(*exits.FindChild("Restart"));
    kit::ButtonRow(dialog, {{"Resume", kit::Primary, Bind(ui, &GameUIManager::PausePanelExitButton), "play"}});
    return dialog.root;
}

/// Ends a confirmation with its two answers, and returns the button that says yes.
Object& Answers(const kit::DialogPanel& dialog, kit::Action cancel, const std::string& yesLabel, kit::Action yes) {
    // `yesLabel` is both the text on the button and the name it is looked up by, so it has to
    // differ from "Cancel", which comes first in the row.
    return *kit::ButtonRow(dialog,
                           {{"Cancel", kit::Quiet, std::move(cancel)}, {yesLabel, kit::Primary, std::move(yes)}})
                .FindChild(yesLabel);
}

/// Adds a price in coins, with the player's balance below it.
engine::Text& Price(const kit::DialogPanel& dialog) {
    constexpr engine::Vec2 kSize{360, 120};
    engine::Text& price = Amount(dialog.Row("Price", kSize.y), "coin", anchor::kCenter, {}, kSize);
    auto& balance = dialog.Row("Balance", 52, kit::kGapSmall).Add<engine::Text>("", kit::kCaption);
    // The balance is read again while the dialog is shown, so it follows coins gained or spent
    // meanwhile. 1 gives "You have 1 coin", while 0 and 2 give "coins".
    WhileShown(balance.Owner(), 0, [&balance](float /*seconds*/) {
        const int coins = game::CoinsManager::Instance().CurrentCoins();
        balance.SetText(fmt::format("You have {} coin{}", coins, coins == 1 ? "" : "s"));
    });
    return price;
}

Object& ConfirmRestart(Object& canvas, GameUIManager& ui) {
    const kit::DialogPanel dialog = kit::Dialog(canvas, "ConfirmRestart", "Restart this level?");
    kit::Paragraph(dialog, "You start over with all your bounces and a full timer.");
    CostsALife(Answers(dialog, Bind(ui, &GameUIManager::ConfirmRestartPanelCancelButton), "Restart",
                       Bind(ui, &GameUIManager::ConfirmRestartPanelYesButton)));
    return dialog.root;
}

Object& ConfirmQuit(Object& canvas) {
    using Panel = game::ConfirmQuitLevelPanel;
    const kit::DialogPanel dialog = kit::Dialog(canvas, "ConfirmQuit", "Quit this level?");
    kit::Paragraph(dialog, "This attempt ends, and you go back to the list of levels.");
    // The component must exist before the answers, whose buttons are bound to it.
    auto& panel = dialog.root.Add<Panel>();
    // Unlike the yes buttons for restart and skip, this one is not passed to `CostsALife`.
    Answers(dialog, Bind(panel, &Panel::ConfirmQuitLevelPanelCancelButton), "Quit",
            Bind(panel, &Panel::ConfirmQuitLevelPanelYesButton));
    return dialog.root;
}

/// Lets the back key leave a scene that has nothing to pause.
class BackToLevelSelection : public engine::Component {
private:
    // The notice's scene has no `GameSceneBackButton`, which is added along with the level's
    // panels, so this polls the key itself.
    void OnFrame() override {
        if (engine::App::Current().input.BackPressed()) game::LoadLevelSelection();
    }
};

}  // namespace

void BuildPausePanels(Object& canvas, GameUIManager& ui) {
    // The pause panel comes first so that the two confirmations, built later on the same canvas,
    // lie over it.
    ui.pausePanel = PausePanel(canvas, ui);
    ui.confirmRestartPanel = ConfirmRestart(canvas, ui);
    ui.confirmQuitPanel = ConfirmQuit(canvas);
}

Object& BuildConfirmHome(Object& canvas, GameUIManager& ui) {
    const kit::DialogPanel dialog = kit::Dialog(canvas, "ConfirmHome", "Go home?");
    // Empty for now, but with room for two lines, the default of `Paragraph`.
    engine::Text& text = kit::Paragraph(dialog, "");
    // The disk may take the stars and coins, or fail to, while the dialog is open.
    WhileShown(dialog.root, 0, [&text](float /*seconds*/) {
        // A bit test: the warning shows if `NotOnDisk` has a bit of `kProgress` set, and other
        // unsaved data does not trigger it.
        text.SetText(engine::App::Current().NotOnDisk() & engine::kProgress
                         ? "You go back to the main menu. Your stars and coins could not be saved."
                         : "You go back to the main menu. Your stars and coins are saved.");
    });
    Answers(dialog, Bind(ui, &GameUIManager::ConfirmHomePanelCancelButton), "Home",
            Bind(ui, &GameUIManager::ConfirmHomePanelYesButton));
    return dialog.root;
}

Object& BuildConfirmSkip(Object& canvas, GameUIManager& ui) {
    const kit::DialogPanel dialog = kit::Dialog(canvas, "ConfirmSkip", "Skip this level?");
    kit::Paragraph(dialog, "Go straight on to the next one. You can come back for the stars.");
    // The price text goes to `ui`, as nothing in this function writes the amount.
    ui.skipCoinCountText = Price(dialog);
    CostsALife(Answers(dialog, Bind(ui, &GameUIManager::SkipLevelPanelCancelButton), "Skip",
                       Bind(ui, &GameUIManager::SkipLevelPanelYesButton)));
    return dialog.root;
}

game::HintConfirmPurchasePanel& BuildConfirmHint(Object& canvas) {
    using Panel = game::HintConfirmPurchasePanel;
    const kit::DialogPanel dialog = kit::Dialog(canvas, "ConfirmHint", "Buy a hint?");
    kit::Paragraph(dialog, "It opens in your browser, and you can look at it again for free.");
    auto& panel = dialog.root.Add<Panel>();
    panel.hintCoinsCount = Price(dialog);
    Answers(dialog, Bind(panel, &Panel::HintConfirmPurchasePanelCancelButton), "Buy",
            Bind(panel, &Panel::HintConfirmPurchasePanelYesButton));
    return panel;
}

void BuildBrokenLevelNotice(Object& root) {
    constexpr float kPortraitSize = 300;
    // `AddPanels` uses the same canvas name, but a scene gets one or the other, as `BuildLevel`
    // returns right after this notice.
    Object& canvas = engine::Canvas::AddTo(root, "Panels", kit::order::kPanels);
    const kit::DialogPanel dialog = kit::Dialog(canvas, "BrokenLevel", "Lost in the mist");
    GhostPortrait(dialog.Row("Picture", kPortraitSize, 0), Mood::Sad, kPortraitSize);
    kit::Paragraph(dialog, "This level can't be loaded: its file is missing or damaged.");
    kit::ButtonRow(dialog, {{"Levels", kit::Primary, game::LoadLevelSelection, "levels"}});
    dialog.root.Add<BackToLevelSelection>();
    // `Dialog` returns its panel hidden, and here there is no manager to open it.
    dialog.root.SetActive(true);
}

}  // namespace scenes::level_screen
