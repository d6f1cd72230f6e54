/*
 * Loads a level's settings when its scene is created and keeps the star results in the
 * preferences. LevelConfigInit derives the id from the scene's name, has LevelConfigManager fill
 * its fields from the remote record or the defaults, and then sets the bounce budget. Other
 * components read those shared fields, so they hold one level at a time. Stars live twice: in
 * LevelCurrentStars for the running attempt and in the preferences across sessions.
 */
#include "game/levels/level_config.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/ads/ad_mob_manager.h"
#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/levels/bounce_count.h"
#include "game/levels/level_map_manager.h"

namespace game {
namespace {

using Events = Constants::FirebaseAnalyticsEvents;

// Equal to TimerStarScript::kMaxStars. Raising only that one would make the clamp below cut off
// the extra star.
constexpr int kMaxStars = 3;

std::string StarsKey(int levelNumber) {
    // The key holds the level's id, not its number, so a changed id or prefix no longer finds the
    // stars saved before.
    return Constants::PrefsKey::LEVEL_PREFIX_KEY + LevelMapManager::Instance().GetLevelId(levelNumber);
}

std::string Describe(const LevelConfigManager& level) {
    return fmt::format(
        "Level {} data: "
        "\n - Skip Coins Required: {}"
        "\n - Bounce Count: {}"
        "\n - Level Duration (s): {}"
        "\n - Coins Per Star: {}"
        "\n - Repeat Level Clear Coins: {}"
        "\n - Hint Purchase Coins: {}"
        "\n - Previous Stars: {}"
        "\n - Hint URL: {}",
        level.LevelNum, level.LevelSkipCoinsAmount, level.BounceCount, level.LevelDurationInSeconds,
        level.PerStarCoinValue, level.RepeatLevelClearCoins, level.HintPurchaseCoins, level.LevelCurrentStars,
        level.HintUrl);
}

}  // namespace

int SkipLevelStarsConfiguration::StoredStars(int levelNumber) {
    return engine::Platform().preferences.GetInt(StarsKey(levelNumber), 0);
}

bool SkipLevelStarsConfiguration::IsCompletedThisLevelBefore(int currentLevelNumber) {
    const int stored = StoredStars(currentLevelNumber);
    // Works on the raw stored value, since the clamped one from GetCurrentStars might no longer
    // equal the skip mark. A level without an entry reads 0.
    return stored > 0 || stored == SkippedLevelStarValue;
}

void LevelConfigManager::InitializeLevelDataFromSource(std::string_view levelId) {
    using config::LevelData;
    // Comes first because GetCurrentStars below builds its key from LevelNum.
    LevelNum = LevelMapManager::Instance().GetLevelNumber(levelId);

    // A level without a record gets an empty one, so each field takes its default; a partial
    // record loses only the fields it lacks.
    const LevelData record = RemoteConfigManager::Instance().GetLevelData(levelId).value_or(LevelData{});
    LevelSkipCoinsAmount = record.LevelSkipCoins.value_or(LevelData::kDefaultLevelSkipCoins);
    BounceCount = record.BounceCount.value_or(LevelData::kDefaultBounceCount);
    LevelDurationInSeconds = record.LevelDurationInSeconds.value_or(LevelData::kDefaultLevelDurationInSeconds);
    PerStarCoinValue = record.PerStarCoinValue.value_or(LevelData::kDefaultPerStarCoinValue);
    RepeatLevelClearCoins = record.RepeatLevelClearCoins.value_or(LevelData::kDefaultRepeatLevelClearCoins);

    const config::Hint hint = record.Hint.value_or(config::Hint{});
    HintPurchaseCoins = hint.Coins.value_or(0);
    HintUrl = hint.Url.value_or("");

    LevelCurrentStars = GetCurrentStars();
    ULogger::Log("test", Describe(*this));
    LoadLevelAds();
}

// A stored 7 reads as 3, and a negative value as 0.
int LevelConfigManager::GetCurrentStars() const {
    // Rewards are reckoned from this, so a damaged save must not carry it out of range.
    return std::clamp(SkipLevelStarsConfiguration::StoredStars(LevelNum), 0, kMaxStars);
}

void LevelConfigManager::SaveCurrentStars(int currentStars) {
    LevelCurrentStars = currentStars;
    // The preferences keep the best result, while LevelCurrentStars takes the latest. With 3
    // stored and 2 just won, the field becomes 2 and the store stays at 3.
    if (SkipLevelStarsConfiguration::StoredStars(LevelNum) >= currentStars) return;
    ULogger::Log("test", fmt::format("Saving Current Stars as {0}", currentStars));
    engine::Platform().preferences.SetInt(StarsKey(LevelNum), currentStars);
}

void LevelConfigManager::SkipThisLevel() {
    LevelCurrentStars = SkipLevelStarsConfiguration::SkippedLevelStarValue;
    // Written without the comparison that SaveCurrentStars makes, so the mark replaces whatever
    // was stored.
    engine::Platform().preferences.SetInt(StarsKey(LevelNum), LevelCurrentStars);
}

void LevelConfigManager::LoadLevelAds() const {
    AdMobManager& ads = AdMobManager::Instance();
    // Requested at the start of the level to give the ad time to load: the winner panel's meter
    // shows it only if it is ready at the press.
    ads.LoadAd(ads.CLAIMBUTTON_ADUNIT);
}

void LevelConfigInit::OnCreate() {
    _levelId = Underscored(ActiveSceneName());
    LevelConfigManager& level = LevelConfigManager::Instance();
    level.InitializeLevelDataFromSource(_levelId);
    // Needs the loaded configuration, so it follows InitializeLevelDataFromSource. The write also
    // raises the change event, which tells current subscribers the full budget.
    BounceCountSO::Instance().SetBounceCount(level.BounceCount);
    CustomFirebaseAnalytics::SetEvent(Events::LEVEL_OPEN_ + _levelId);
}

void LevelConfigInit::OnDestroy() {
    // Uses the id kept since OnCreate, as another scene may be active by the time this one is
    // destroyed.
    CustomFirebaseAnalytics::SetEvent(Events::LEVEL_CLOSED, Events::SCENE_PARAM_NAME, _levelId);
}

}  // namespace game
