/*
 * Keeps the level screen's readouts current and decides whether the bounce intro plays. Lives and
 * bounces are redrawn on events, and each is also read once at the start, since an event tells
 * only of later changes. During unlimited energy the lives text shows the time left instead of a
 * count. The intro gives way to a running tutorial.
 */
#include "game/level_screen/level_hud.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/animation.h"
#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/economy/energy_manager.h"
#include "game/level_screen/level_actions.h"
#include "game/level_screen/tutorial_manager.h"
#include "game/levels/bounce_count.h"

namespace game {

void GameSceneHUDUI::OnEnable() {
    WhileEnabled(EnergyManager::EnergyRegainedEvent().Subscribe([this](int lives) { UpdateLivesUI(lives); }));
}

void GameSceneHUDUI::OnFirstFrame() {
    UpdateLevelNumUI();
    UpdateLivesUI(EnergyManager::Instance().CurrentEnergies());
    UpdateLevelIdUIForDebug();
}

void GameSceneHUDUI::UpdateLevelNumUI() {
    levelText->SetText(fmt::format("Level {}", CurrentLevelNumber()));
}

void GameSceneHUDUI::UpdateLivesUI(int currentLives) {
    // A life regained during unlimited energy must not overwrite the time left with a count.
    if (!EnergyManager::Instance().IsUnlimitedEnergyActive())
        livesText->SetText(fmt::format("{} Energy", currentLives));
}

void GameSceneHUDUI::UpdateUnlimitedLivesTimer() {
    const EnergyManager& energy = EnergyManager::Instance();
    // Tests the opposite of UpdateLivesUI, so only one of the two writes to the text in a given
    // state.
    if (livesText && energy.IsUnlimitedEnergyActive()) livesText->SetText(energy.GetUnlimitedEnergyDuration());
}

void GameSceneHUDUI::UpdateLevelIdUIForDebug() {
    // Outside debug builds the text is left as it was laid out.
    if (IsDebugBuild()) levelIdText->SetText("levelId:\n" + ActiveSceneName());
}

void BounceCountUIUpdater::OnEnable() {
    BounceCountSO& budget = BounceCountSO::Instance();
    WhileEnabled(budget.OnBounceCountChanged.Subscribe([this](int bounces) { UpdateBounceCountUI(bounces); }));
    UpdateBounceCountUI(budget.BounceCount());
}

void BounceCountUIUpdater::UpdateBounceCountUI(int bounceValue) {
    // The display stops at 0: a count of -1 also reads as 0. A missing text is allowed and simply
    // not updated.
    if (bounceText) bounceText->SetText(std::to_string(std::max(bounceValue, 0)));
}

void BounceCountIntroHandler::OnFirstFrame() {
    // Asked on the first frame and not on creation, when a tutorial in the same scene might not be
    // running yet.
    if (IsTutorialActive()) {
        ULogger::Log("test", "Tutorial Manager is not null, Skipping Bounce Count Intro Part...");
        return;
    }
    ULogger::Log("test", "Tutorial Manager is null, Showing Bounce Intro...");
    ShowBounceIntroIfNeeded();
}

bool BounceCountIntroHandler::IsTutorialActive() const {
    return engine::App::Current().stage.FindRunning<TutorialManager>() != nullptr;
}

void BounceCountIntroHandler::ShowBounceIntroIfNeeded() {
    // The remote configuration chooses the levels that get the intro, by level number.
    if (!RemoteConfigManager::Instance().ShouldShowBounceCountInro(CurrentLevelNumber())) return;
    ULogger::Log("test", "Should Show is True, Showing Bounce Intro...");
    PlayBounceIntroAnimation();
}

void BounceCountIntroHandler::PlayBounceIntroAnimation() {
    // The animator is looked up on this object, so the handler must sit on the one that carries
    // the intro's animation.
    Owner().Require<engine::Animator>().SetTrigger(Constants::BounceIntroAnimationKeys::BOUNCE_INTRO_TRIGGER);
}

}  // namespace game
