/*
 * Puts together the scene of one level from a parsed level file, or a notice in its place when
 * there is none. `BuildLevel` makes the playfield and the `GameUIManager`, then passes that
 * manager through helpers that build their part of the screen and connect it to the manager. Later
 * helpers read fields that earlier ones filled, so the order of the calls matters.
 */
#include <optional>

#include "game/core/analytics.h"
#include "game/level_screen/game_over_panel.h"
#include "game/level_screen/game_ui_manager.h"
#include "game/level_screen/level_prompts.h"
#include "game/level_screen/timer_star_script.h"
#include "game/level_screen/tutorial_manager.h"
#include "game/level_screen/winner_panel.h"
#include "game/levels/level_config.h"
#include "game/playfield/ghost/ghost_input_handler.h"
#include "scenes/background.h"
#include "scenes/debug_menus.h"
#include "scenes/kit.h"
#include "scenes/level_screen/dialogs.h"
#include "scenes/level_screen/hud.h"
#include "scenes/level_screen/results.h"
#include "scenes/level_screen/tutorial_overlay.h"
#include "scenes/playfield/level_file.h"
#include "scenes/playfield/playfield.h"
#include "scenes/screens.h"
#include "scenes/shop.h"

namespace scenes {
namespace {

using engine::Object;
using game::GameUIManager;

/// None for a file that can't be read or parsed, which is reported.
std::optional<LevelFile> ReadLevel(const std::string& levelId, const LevelSource& levels) {
    std::optional<LevelFile> level;
    // If reading or parsing throws, the assignment is not reached and `level` stays empty, which
    // `BuildLevel` takes as its cue for the notice.
    game::ReportFailure([&] { level = ParseLevel(levels(levelId), levelId + ".json"); });
    return level;
}

void AddPanels(Object& root, GameUIManager& ui, Object& goal) {
    Object& canvas = engine::Canvas::AddTo(root, "Panels", kit::order::kPanels);
    game::GameOverPanel& gameOver = level_screen::BuildGameOverPanel(canvas);
    game::WinnerPanel& winner = level_screen::BuildWinnerPanel(canvas, goal);
    // Sets `ui.pausePanel`, which the back button below reads, so it has to come first. The
    // confirmations are built after the game over and winner panels, and so lie over them.
    level_screen::BuildPausePanels(canvas, ui);
    Object& confirmHome = level_screen::BuildConfirmHome(canvas, ui);

    gameOver.timerStarScript = ui.timerStarScript;
    // The game over panel and the winner panel share this one dialog.
    gameOver.confirmHomePanel = confirmHome;
    gameOver.skipConfirmPanel = level_screen::BuildConfirmSkip(canvas, ui);
    gameOver.hintConfirmPurchasePanel = level_screen::BuildConfirmHint(canvas);
    ui.gameOverPanel = gameOver.Owner();

    winner.timerStarScript = ui.timerStarScript;
    winner.Owner().Require<game::WinnerPanelButtons>().confirmHomePanel = confirmHome;
    ui.winnerPanelScript = winner;

    auto& backButton = ui.Owner().Add<game::GameSceneBackButton>();
    backButton.pausePanel = ui.pausePanel;
    backButton.timerStarScript = ui.timerStarScript;
}

void AddShop(Object& root, GameUIManager& ui) {
    const ShopParts shop = BuildShop(root);
    ui.shopPanel = shop.shopPanel;
    ui.getMoreLivesPanel = shop.getMoreLivesPanel;
    ui.notEnoughCoinsPanel = shop.notEnoughCoinsPanel;
    shop.getMoreLivesShopButton.onClick.Attach(Bind(ui, &GameUIManager::GetMoreLivesPanelGoToShopButton));
    BindNotEnoughCoinsShopButton(shop);
}

void AddTutorial(Object& root, GameUIManager& ui, const LevelFile::Tutorial& tutorial, const Playfield& playfield,
                 Object& goal) {
    auto& manager = ui.Owner().Add<game::TutorialManager>();
    manager.tutorialObjects = {
        level_screen::BuildTutorialOverlay(root, tutorial.sentence, tutorial.degrees, playfield.ghost, goal)};
    manager.timerStarScript = ui.timerStarScript;
    manager.ghostInputHandler = playfield.input;
}

void AddPrompts(Object& root, GameUIManager& ui) {
    Object& prompts = root.AddChild("Prompts");
    prompts.Add<game::GooglePlayGameAuthInitializer>().gameUIManager = ui;
    auto& notifications = prompts.Add<game::MobileNotificationManager>();
    // Stored for when a prompt is made. It captures nothing, so it stays valid after this function
    // returns.
    notifications.promptTemplate = [](Object& prompt) { prompt.Add<game::NotificationPopUpManager>(); };
    notifications.gameUIManager = ui;
}

}  // namespace

void BuildLevel(Object& root, const std::string& levelId, const LevelSource& levels) {
    const std::optional<LevelFile> level = ReadLevel(levelId, levels);
    if (!level) {
        // No `GameUIManager` exists on this path, so the notice has to bring its own way out.
        AddBackground(root);
        level_screen::BuildBrokenLevelNotice(root);
        return;
    }

    root.AddChild("LevelConfig").Add<game::LevelConfigInit>();
    AddBackground(root);
    const Playfield playfield = BuildPlayfield(root, *level);
    // The lookups are dereferenced at once, so `BuildPlayfield` must keep the names "Playfield"
    // and "Goal".
    Object& goal = *root.FindChild("Playfield")->FindChild("Goal");

    auto& ui = root.AddChild("LevelScreen").Add<GameUIManager>();
    // Comes before the tutorial and the panels, since both take the timer script from `ui`.
    ui.timerStarScript = level_screen::BuildHud(root, ui);
    if (level->tutorial) AddTutorial(root, ui, *level->tutorial, playfield, goal);
    AddPanels(root, ui, goal);
    AddShop(root, ui);
    AddPrompts(root, ui);
    // Needs the two end panels, which `AddPanels` has stored in `ui` by now.
    AddLevelDebugMenu(root, *ui.gameOverPanel, ui.winnerPanelScript->Owner());
}

}  // namespace scenes
