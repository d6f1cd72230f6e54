#pragma once

#include "engine/object.h"

namespace game {

/// Switches its object off in a release build.
class ForDebugBuild : public engine::Component {
private:
    void OnCreate() override;
};

/// What the main menu's debug buttons do. Its loads are plain ones, without the curtain or the internet gate.
class DebugMainMenuButtons : public engine::Component {
public:
    explicit DebugMainMenuButtons(engine::Object& loggerCanvas) : _loggerCanvas(loggerCanvas) {}

    void BLoseLife();
    void BLoseCoin();
    void BGainCoins(int amount);
    void BGainLives(int amount);
    void BUnlimitedLives();
    /// Erases everything stored and goes back to the splash. What the managers hold in memory stays.
    void BResetPrefsButtons();
    void BReloadScene();
    void BLoggerToggler();
    /// Throws, for crash reporting to record.
    void BCrashCheck();
    void BFirebaseLogCheck();

private:
    engine::Ref<engine::Object> _loggerCanvas;
};

/// What a level's debug buttons do. None of them costs a life.
class DebugGameSceneButtons : public engine::Component {
public:
    DebugGameSceneButtons(engine::Object& gameOverPanel, engine::Object& winnerPanel)
        : _gameOverPanel(gameOverPanel), _winnerPanel(winnerPanel) {}

    void BGameOverButton();
    void BWinGameButton();
    /// These two go by level number, through the curtain and the internet gate.
    void BNextButton();
    void BPreviousButton();
    /// These two go by build index, at once.
    void BNextSceneButton();
    void BPreviousSceneButton();
    /// Adds two bounces, unless the budget is exactly 0.
    void BAddBounceCountButton();
    void BRetryButton();

private:
    engine::Ref<engine::Object> _gameOverPanel;
    engine::Ref<engine::Object> _winnerPanel;
};

}  // namespace game
