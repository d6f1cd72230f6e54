/*
 * Fills the level selection scene with numbered buttons and decides, from the stored completion of
 * the levels, which of them may be played. On the first frame the panel builds the buttons and,
 * one frame later, scrolls to the one for the first level that is not done. Nothing about progress
 * is cached here: a button asks for its state when it is set up and again when it is pressed. The
 * panel's play button and a level's own button both end in PayAndEnterLevel, and for level 1 both
 * ask for the privacy policy first.
 */
#include "game/menus/level_selection.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/animation.h"
#include "game/audio/sound_manager.h"
#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/core/panel_manager.h"
#include "game/core/ui_helpers.h"
#include "game/levels/level_config.h"
#include "game/levels/level_map_manager.h"
#include "game/menus/level_entry.h"

namespace game {
namespace {

constexpr float kScrollSeconds = 0.5f;

bool IsDone(int level) {
    return SkipLevelStarsConfiguration::IsCompletedThisLevelBefore(level);
}

// Level 1 has no predecessors, so the loop does not run and the answer is true. For level 4 it
// checks 1, 2 and 3 and stops at the first that is not done.
bool AreAllDoneBefore(int level) {
    for (int earlier = 1; earlier < level; ++earlier) {
        if (!IsDone(earlier)) return false;
    }
    return true;
}

bool NeedsLegalGate(int level) {
    return level == 1 && !StoreAndLoadLegalInformation::Instance().IsPrivacyPolicyAccepted();
}

}  // namespace

void LevelSelectionPanel::OnFirstFrame() {
    InstantiateLevelButtons();
    WaitAndScrollToLastUnlocked();
}

void LevelSelectionPanel::InstantiateLevelButtons() const {
    const int count = LevelMapManager::Instance().GetTotalLevelCount();
    ULogger::Log("test", fmt::format("Total Level Count is : {}", count));
    const int lastUnlocked = GetLastUnlockedLevel();
    for (int level = 1; level <= count; ++level) {
        // The number is also the object's name, by which ScrollToLastUnlocked finds the button
        // again, so the two must change together.
        auto& button = levlSelectionButtonParent->Instantiate(std::to_string(level), levelSelectionButtonTemplate);
        button.Require<LevelSelectionButton>().InitializeLevelButton(level);
        if (level == lastUnlocked && lastUnlockedHighlight) lastUnlockedHighlight(button);
    }
}

void LevelSelectionPanel::WaitAndScrollToLastUnlocked() {
    StartRoutine(ScrollNextFrame());
}

engine::Routine LevelSelectionPanel::ScrollNextFrame() const {
    co_await engine::NextFrame{};
    ScrollToLastUnlocked();
}

void LevelSelectionPanel::ScrollToLastUnlocked() const {
    const int level = GetLastUnlockedLevel();
    if (!scrollRect || !contentRect || !levlSelectionButtonParent) return;
    const engine::Object* button = levlSelectionButtonParent->FindChild(std::to_string(level));
    if (!button) return;

    const float contentHeight = contentRect->Size().y;
    const float viewportHeight = scrollRect->Viewport().Size().y;
    const float maxY = contentHeight - viewportHeight;
    // Buttons further down have a more negative y, so negating it gives the distance from the top.
    // A button at y -950 that is 100 high, with a top padding of 20, gives 950 - 50 - 20 = 880.
    const float rowTop = -button->position.y - button->sizeDelta.y / 2 - gridLayoutGroup->layout.paddingTop;
    // With content 2000 high and a viewport of 800, maxY is 1200: a row at 880 stays as it is, and
    // one at 1830 is held at 1200. The lower bound is applied last because content shorter than
    // the viewport makes maxY negative, and the target must then be 0.
    const float targetY = std::max(std::min(rowTop, maxY), 0.f);
    const std::string measures =
        fmt::format("targetY :{}, contentRect.rect.height {}, scrollRect.viewport.rect.height {}, maxY {}  ", targetY,
                    contentHeight, viewportHeight, maxY);
    ULogger::Log("test", measures);
    if (targetY == 0) {
        ULogger::Log("test", "No scrolling needed, already at the correct position.");
        return;
    }
    ULogger::Log("test", measures);
    engine::Tweens::Move(*contentRect, {contentRect->position.x, targetY}, kScrollSeconds, engine::Ease::InOutQuad);
    ULogger::Log("test", fmt::format("Scrolled to Last Unlocked Level {}", level));
}

int LevelSelectionPanel::GetLastUnlockedLevel() const {
    const int count = LevelMapManager::Instance().GetTotalLevelCount();
    // With levels 1, 2 and 4 of 5 done this stops at 3, and with all of them done it stays at 5. A
    // count of 0 still gives 1, for which InstantiateLevelButtons has made no button.
    int level = 1;
    while (level < count && IsDone(level)) ++level;
    return level;
}

bool LevelSelectionPanel::AreAllPreviousLevelsCompletedOrSkipped(int currentLevel) const {
    return AreAllDoneBefore(currentLevel);
}

void LevelSelectionPanel::LevelSelectionPlayButton() const {
    const int level = GetLastUnlockedLevel();
    if (NeedsLegalGate(level)) return ShowPolicyPanel();
    PayAndEnterLevel(LevelMapManager::Instance().GetLevelId(level));
}

void LevelSelectionPanel::GetMoreLivesPanelGoToShopButton() const {
    PanelManager::ClosePreviousAndSetActive(shopPanel);
    ScrollViewObject::ScrollToButtonPosition(shopPanel->GetInChildren<engine::ScrollView>(), livesShopStartObject);
    PlayButtonSound();
}

void LevelSelectionButton::InitializeLevelButton(int levelNum) {
    const std::string levelId = LevelMapManager::Instance().GetLevelId(levelNum);
    // Leaving here means that no click handler is attached and the look is never set up.
    if (levelNum == 0 || levelId.empty()) {
        ULogger::LogWarning("Disabling the button " + Owner().Name() + " since its not found in the dictionary...");
        Owner().SetActive(false);
        return;
    }
    Owner().Require<engine::Button>().onClick.Attach(
        engine::Bind(*this, &LevelSelectionButton::OnLevelButtonPressed, levelNum, levelId));
    // The look is settled here once, whereas a press tests the lock again.
    Owner().Require<LevelButtonUIManager>().InitializeLevelButtonUI(levelNum, IsThisLevelUnlocked(levelNum));
}

// With levels 1, 2 and 4 done, 3 is open through its predecessors and 4 through itself, but 5
// stays locked because 3 is not done. The walk over the earlier levels runs only when the shorter
// tests fail.
bool LevelSelectionButton::IsThisLevelUnlocked(int levelNum) const {
    return levelNum <= 1 || IsDebugBuild() || IsDone(levelNum) || AreAllDoneBefore(levelNum);
}

void LevelSelectionButton::OnLevelButtonPressed(int levelNum, const std::string& levelId) const {
    using Events = Constants::FirebaseAnalyticsEvents;
    // Logged before the checks below, so a press on a locked level is counted too.
    CustomFirebaseAnalytics::SetButtonEvent(Events::LEVEL_CLICKED_LEVELSELECTION_PANEL, Events::LEVEL_ID_PARAM_NAME,
                                            levelId, Events::LEVEL_NUM_PARAM_NAME, std::to_string(levelNum));
    // Level 1 always passes the lock test, so the policy has to be asked about before it.
    if (NeedsLegalGate(levelNum)) {
        const engine::Ref panel = Owner().GetInParents<LevelSelectionPanel>();
        panel->ShowPolicyPanel();
    } else if (IsThisLevelUnlocked(levelNum)) {
        PayAndEnterLevel(levelId);
    } else {
        PlayButtonSound(ButtonSoundEffect::LockButtonSFX);
    }
}

void LevelButtonUIManager::InitializeLevelButtonUI(int levelNum, bool isUnlocked) const {
    lockImage->Owner().SetActive(!isUnlocked);
    if (openFace) openFace->SetActive(isUnlocked);
    levelNumberText->SetText(std::to_string(levelNum));
    levelNumberText->Owner().SetActive(isUnlocked || IsDebugBuild());
    for (const auto& outline : starsOutline) outline->SetActive(isUnlocked);

    const int stored = SkipLevelStarsConfiguration::StoredStars(levelNum);
    // The index stands first in the condition so that it advances for a locked level as well. With
    // 2 stars stored, the images at 0 and 1 show and the one at 2 is hidden; a locked level shows
    // none.
    for (int index = 0; const auto& star : starsImages) star->SetActive(index++ < stored && isUnlocked);
}

void LevelSelectionBackButton::CheckBackButtonPress() const {
    if (BackPressedOnline()) LevelSelectionPanelBackButton();
}

void LevelSelectionBackButton::LevelSelectionPanelBackButton() const {
    PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
    engine::App::Current().scenes.Load(Constants::SceneNames::MAIN_MENU_SCENE_NAME);
}

}  // namespace game
