/*
 * Drains a bar from 1 as game time passes and rates a win by the markers that the bar still
 * reaches. The first frame fills the bar, reads the level's duration and places the markers; later
 * frames move the bar while the attempt runs. The winner panel ends this by asking for the stars.
 */
#include "game/level_screen/timer_star_script.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/analytics.h"
#include "game/core/logger.h"
#include "game/levels/level_config.h"

namespace game {
namespace {

/// Where the first marker stands. The bar never drops below it, so every win earns a star.
constexpr float kStarInstantiationOffset = 0.001f;
// Puts the markers at about 0.001, 0.334 and 0.668.
constexpr float kStarSpacing = 0.33333334f;

}  // namespace

int TimerStarScript::GetCurrentStarsAndStopTimer() {
    _isGameOn = false;
    if (!timerSlider || _starPositions.empty()) {
        Report("Error ocurred while checking Slider value, Slider is null or star positions count is zero.");
        return 1;
    }
    // Needs the positions in ascending order. A marker exactly at the bar's value counts as
    // reached: a bar at 0.5 has passed below the third marker and earns 2 stars, and one at its
    // lowest value still earns 1.
    const auto firstMissed = std::ranges::upper_bound(_starPositions, timerSlider->Value());
    const int stars = static_cast<int>(firstMissed - _starPositions.begin());
    ULogger::Log("test", fmt::format("{} is the current Stars in this level", stars));
    return stars;
}

void TimerStarScript::Initialize() {
    timerSlider->SetValue(1);
    _levelDurationInSeconds = static_cast<float>(LevelConfigManager::Instance().LevelDurationInSeconds);
    InstantiateStars();
}

void TimerStarScript::InstantiateStars() {
    _starPositions.clear();
    for (int i = 0; i < kMaxStars; ++i) {
        const float x = kStarInstantiationOffset + static_cast<float>(i) * kStarSpacing;
        handleSlideAreaTransform->Instantiate(fmt::format("Star{}", i), [&](engine::Object& marker) {
            marker.anchorMin = {x, 0};
            marker.anchorMax = {x, 1};
            if (uiStarTemplate) uiStarTemplate(marker);
        });
        _starPositions.push_back(x);
    }
}

void TimerStarScript::UpdateTimerBar() {
    // The second test also guards the division below: with a duration of 0 it returns at once and
    // the bar stays full.
    if (!_isGameOn || _remainingLevelDuration >= _levelDurationInSeconds) return;
    // After 5 of 20 seconds the bar stands at 0.75, still worth three stars.
    timerSlider->SetValue(std::max(1 - _remainingLevelDuration / _levelDurationInSeconds, kStarInstantiationOffset));
    _remainingLevelDuration = std::min(_remainingLevelDuration + engine::DeltaTime(), _levelDurationInSeconds);

    if (!IsDebugBuild() || !winTimerText || !gameTimerText) return;
    winTimerText->SetText(fmt::format("{:.1f}s", _remainingLevelDuration));
    gameTimerText->SetText(fmt::format("GT:\n{:.2f}s", _levelDurationInSeconds - _remainingLevelDuration));
}

}  // namespace game
