#pragma once

#include "engine/text.h"

namespace game {

/// Shows the level's number and the lives, or what is left of unlimited lives.
class GameSceneHUDUI : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> livesText;
    /// Only debug builds write it.
    engine::Ref<engine::Text> levelIdText;

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override { UpdateUnlimitedLivesTimer(); }

    void UpdateLevelNumUI();
    void UpdateLivesUI(int currentLives);
    void UpdateUnlimitedLivesTimer();
    void UpdateLevelIdUIForDebug();
};

/// Shows the bounces left, never fewer than 0.
class BounceCountUIUpdater : public engine::Component {
public:
    engine::Ref<engine::Text> bounceText;

private:
    void OnEnable() override;
    void UpdateBounceCountUI(int bounceValue);
};

/// Points the bounce counter out on the levels that the remote configuration lists, unless a tutorial has the player's
/// attention. Its object carries the animator.
class BounceCountIntroHandler : public engine::Component {
private:
    void OnFirstFrame() override;

    bool IsTutorialActive() const;
    void ShowBounceIntroIfNeeded();
    void PlayBounceIntroAnimation();
};

}  // namespace game
