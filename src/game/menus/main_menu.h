#pragma once

#include "engine/object.h"
#include "engine/widgets.h"

namespace game {

/// The main menu's buttons, and the popups that it opens when lives or coins run short.
class MainMenuUIManager : public engine::Component {
public:
    /// Opens level selection for a player who has a life. None is spent.
    void MainMenuPlayButton();
    void MainMenuGearsButton();
    void MainMenuSettingsButton();
    void MainMenuShopButton();
    /// These two first ask the player to sign in, once in each run.
    void MainmenuAchievementsButton();
    void MainmenuLeaderboardButton();

    void NotEnoughCoinsPanelShopButton();
    void GetMoreLivesPanelGoToShopButton();

    engine::Ref<engine::Object> shopPanel;
    engine::Ref<engine::Object> gearsPanel;
    engine::Ref<engine::Object> settingsPanel;
    engine::Ref<engine::Object> leaderboardContentPanel;
    engine::Ref<engine::Object> getMoreLivesPanel;
    engine::Ref<engine::Object> notEnoughCoinsPanel;
    /// The shop's scroll view, and the first item of its lives section.
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Object> livesShopStartObject;

private:
    void OnEnable() override;
    void OnFirstFrame() override;

    void EnableGetMoreLivesPanel();
    void EnableNotEnoughCoinsPanel();
    /// Puts the shop in place of the top panel. No item means the shop's very top.
    void GoToShop(const engine::Ref<engine::Object>& startObject);
};

/// The back key closes the top panel or, where there is none, asks whether to quit.
class MainMenuBackButton : public engine::Component {
public:
    explicit MainMenuBackButton(engine::Object& confirmQuitPanel) : _confirmQuitPanel(confirmQuitPanel) {}

private:
    void OnFrame() override { CheckBackButtonPress(); }
    void CheckBackButtonPress();

    engine::Ref<engine::Object> _confirmQuitPanel;
};

class ConfirmQuitPanel : public engine::Component {
public:
    void ConfirmQuitPanelYesButton();
    void ConfirmQuitPanelCancelButton();
};

/// Leads to the three boards of the games service.
class LeaderboardPanel : public engine::Component {
public:
    void LeaderboardPanelStarCountButton();
    void LeaderboardPanelEnergyConsumedButton();
    void LeaderboardPanelBounceCountButton();
    void LeaderboardPanelExitButton();
};

}  // namespace game
