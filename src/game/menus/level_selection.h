#pragma once

#include <string>
#include <vector>

#include "engine/text.h"
#include "engine/widgets.h"
#include "game/menus/legal_gate.h"

namespace game {

/// The grid of level buttons, which is built anew from the stored stars each time the scene loads.
class LevelSelectionPanel : public engine::Component {
public:
    void InstantiateLevelButtons() const;
    /// Waits a frame for the grid to place its buttons.
    void WaitAndScrollToLastUnlocked();
    void ScrollToLastUnlocked() const;

    /// The first level that is not done, or the last level. A done level further on doesn't count.
    int GetLastUnlockedLevel() const;
    bool AreAllPreviousLevelsCompletedOrSkipped(int currentLevel) const;

    void LevelSelectionPlayButton() const;
    void GetMoreLivesPanelGoToShopButton() const;
    void ShowPolicyPanel() const { legalInformationManager->ShowPolicyPanel(); }

    engine::Ref<engine::Object> shopPanel;
    engine::Ref<engine::Object> livesShopStartObject;
    /// Makes an object with an engine button, a `LevelSelectionButton` and a `LevelButtonUIManager`.
    engine::Prefab levelSelectionButtonTemplate;
    /// Marks the button of the furthest open level. May be left out.
    engine::Prefab lastUnlockedHighlight;
    engine::Ref<engine::Object> levlSelectionButtonParent;
    engine::Ref<engine::Grid> gridLayoutGroup;
    engine::Ref<engine::Object> contentRect;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<LegalInformationManager> legalInformationManager;

private:
    void OnFirstFrame() override;
    engine::Routine ScrollNextFrame() const;
};

/// One level's button, somewhere below a `LevelSelectionPanel`.
class LevelSelectionButton : public engine::Component {
public:
    /// Hides the button if the catalogue has no such level.
    void InitializeLevelButton(int levelNum);
    /// Open are level 1, a level that is done, one whose predecessors all are, and in a debug build every level.
    bool IsThisLevelUnlocked(int levelNum) const;
    void OnLevelButtonPressed(int levelNum, const std::string& levelId) const;
};

/// The look of one level's button.
class LevelButtonUIManager : public engine::Component {
public:
    void InitializeLevelButtonUI(int levelNum, bool isUnlocked) const;

    engine::Ref<engine::Image> lockImage;
    /// What shows in the padlock's place while the level is open. May be left out.
    engine::Ref<engine::Object> openFace;
    std::vector<engine::Ref<engine::Object>> starsOutline;
    /// In the order that they are earned.
    std::vector<engine::Ref<engine::Object>> starsImages;
    engine::Ref<engine::Text> levelNumberText;
};

/// Leaves for the main menu at once, whatever panel is open.
class LevelSelectionBackButton : public engine::Component {
public:
    void CheckBackButtonPress() const;
    /// Unlike the back key, this works offline.
    void LevelSelectionPanelBackButton() const;

private:
    void OnFrame() override { CheckBackButtonPress(); }
};

}  // namespace game
