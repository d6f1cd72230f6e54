#pragma once

#include <array>

#include "engine/text.h"
#include "engine/widgets.h"

namespace game {

class TimerStarScript;
class WinnerPanel;

/// The level screen's controller: turns the end of an attempt into a result panel, opens the shortage popups, and works
/// the pause panel and the confirmations. An attempt has one result: the first panel to show stands.
class GameUIManager : public engine::Component {
public:
    /// Opens the pause panel, but only while an attempt is running.
    void EnablePausePanel();
    /// Closes the pause panel if it is the top one. A system dialog's answer may come late, and must close no other.
    void DisablePausePanel();

    void HUDPauseButton();
    void PausePanelExitButton();
    void PausePanelMusicToggleButton();
    void PausePanelSoundToggleButton();
    void PausePanelRestartButton();
    void PausePanelHomeButton();
    void ConfirmRestartPanelYesButton();
    void ConfirmRestartPanelCancelButton();
    void ConfirmHomePanelYesButton();
    void ConfirmHomePanelCancelButton();
    void SkipLevelPanelYesButton();
    void SkipLevelPanelCancelButton();
    void GetMoreLivesPanelGoToShopButton();

    engine::Ref<TimerStarScript> timerStarScript;
    engine::Ref<engine::Object> pausePanel;
    engine::Ref<engine::Object> confirmQuitPanel;
    engine::Ref<engine::Object> confirmRestartPanel;
    engine::Ref<engine::Object> notEnoughCoinsPanel;
    engine::Ref<engine::Object> getMoreLivesPanel;
    engine::Ref<engine::Object> shopPanel;
    engine::Ref<engine::Object> gameOverPanel;
    engine::Ref<WinnerPanel> winnerPanelScript;
    engine::Ref<engine::Text> skipCoinCountText;
    engine::Ref<engine::Image> soundButtonImg;
    engine::Ref<engine::Image> musicButtonImg;
    /// Off, then on.
    std::array<engine::Sprite, 2> soundSprites;
    std::array<engine::Sprite, 2> musicSprites;

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;

    void InitializeUI();
    void UpdateAudioUI();
    void EnableWinnerPanel();
    void EnableGameOverPanel();
    engine::Routine DelayedEnableGameOverPanel();
    bool IsWon() const;
    void EnableNotEnoughCoinsPanel();
    void EnableGetMoreLivesPanel();

    int _skipLevelCoinsAmount = 600;
};

/// The confirmation behind the pause panel's home button, which leaves for level selection.
class ConfirmQuitLevelPanel : public engine::Component {
public:
    void ConfirmQuitLevelPanelYesButton();
    void ConfirmQuitLevelPanelCancelButton();
};

/// The back key closes the top panel or, with none open, pauses the attempt.
class GameSceneBackButton : public engine::Component {
public:
    engine::Ref<engine::Object> pausePanel;
    engine::Ref<TimerStarScript> timerStarScript;

private:
    void OnFrame() override { CheckBackButtonPress(); }
    void CheckBackButtonPress();
};

}  // namespace game
