/*
 * Runs a chain of back end callbacks: dependency check, fetch, activation, storing. Each step
 * starts the next, and a failed check ends the chain before anything is fetched. Both outcomes of
 * a fetch meet in SetIsRemoteConfigFetched, which sets the game up from the stored documents.
 * These hold the new values after a success and the earlier ones, or defaults, after a failure.
 */
#include "game/flow/firebase_manager.h"

#include <fmt/core.h>

#include "game/ads/ad_mob_manager.h"
#include "game/config/prompt_level_lists.h"
#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/levels/level_map_manager.h"
#include "game/progress/authentication.h"

namespace game {
namespace {

using Key = Constants::RemoteConfigKey;

platform::Backend& Backend() {
    return engine::Platform().backend;
}

}  // namespace

bool FirebaseManager::IsFirebaseInitialized() const {
    // The flag lives in the app's shared BackendState, not in this object; DependenciesChecked
    // writes it.
    return engine::PerApp<BackendState>().isInitialized;
}

void FirebaseManager::InitializeFirebase() {
    Backend().CheckDependencies(engine::Bind(*this, &FirebaseManager::DependenciesChecked));
}

void FirebaseManager::DependenciesChecked(platform::DependencyStatus status) {
    const bool available = status == platform::DependencyStatus::Available;
    // Written for either outcome, so a later check that fails also clears an earlier success.
    engine::PerApp<BackendState>().isInitialized = available;
    if (!available) {
        ULogger::LogError("Could not resolve all Firebase dependencies: Unavailable");
        return;
    }
    // Comes before the fetch, so that an exception that escapes from the later steps is already
    // covered.
    Backend().ReportUncaughtExceptionsAsFatal();
    FetchDataAsync();
    ULogger::Log("Firebase Initialized.");
}

void FirebaseManager::FetchDataAsync() {
    Backend().Fetch(engine::Bind(*this, &FirebaseManager::FetchComplete));
}

void FirebaseManager::FetchComplete(const platform::FetchResult& fetch) {
    ULogger::Log("Firebase initialized");
    // Sign-in starts even if the fetch failed, and before any newly fetched values are stored.
    VedezavAuthenticationManager::Instance().StartAuthenticatingUser();
    // Both tests are needed, because a fetch can complete without success. The report below tells
    // the two failures apart.
    if (fetch.completed && fetch.status == platform::FetchStatus::Success) {
        ULogger::Log("Fetch Completed, Activating the values...");
        // The time is bound now, because `fetch` is a reference that need not last until
        // activation has finished.
        Backend().Activate(engine::Bind(*this, &FirebaseManager::StoreActivatedValues, fetch.time));
        return;
    }
    SetIsRemoteConfigFetched(false);
    Report(fetch.completed ? "FetchComplete was unsuccessful\nLastFetchStatus: Failure, "
                             "Using previously fetched data or the Default data."
                           : "Retrieval hasn't finished. Fetch failed...");
}

void FirebaseManager::StoreActivatedValues(platform::Clock::Moment fetchTime) {
    // Read here and not in FetchComplete, because fetched values take effect only once they are
    // activated.
    const std::string gameData = Backend().GetValue(Key::GAME_DATA_KEY);
    const std::string bounceIntro = Backend().GetValue(Key::BOUNCE_INTRO_KEY);
    const std::string adsConfig = Backend().GetValue(Key::ADS_CONFIG_DATA_KEY);
    ULogger::Log("test", fmt::format("RC bounceIntroJSON : {} is rc value..", bounceIntro));
    ULogger::Log("test", fmt::format("RC remoteConfigDataJSON : {} is rc value..", gameData));
    ULogger::Log("test", fmt::format("RC adsConfigJSON : {} is rc value..", adsConfig));

    RemoteConfigManager& documents = RemoteConfigManager::Instance();
    documents.SaveRemoteConfigData(gameData);
    documents.SaveBounceCountIntroData(bounceIntro);
    documents.SaveAdsConfigData(adsConfig);
    GetLevelValueForMobileNotificationFromRemoteConfig(Backend());
    GetLevelValueForGooglePlayGameAuthFromRemoteConfig(Backend());

    ULogger::Log(
        fmt::format("Remote data loaded and ready for use. Last fetch time {0}. "
                    "Prefs data have been updated with currently fetched data.",
                    engine::Platform().clock.Format(fetchTime)));
    // Must stay after the saves above, because it loads the same documents back. Called earlier,
    // it would set the game up from the previous values.
    SetIsRemoteConfigFetched(true);
}

void FirebaseManager::GetLevelValueForMobileNotificationFromRemoteConfig(const platform::Backend& remoteConfig) {
    NotificationConfigLevelDataManagerPrefs::Instance().SaveLevelData(
        remoteConfig.GetValue(Key::MOBILE_NOTIFICATION_LEVEL_KEY));
}

void FirebaseManager::GetLevelValueForGooglePlayGameAuthFromRemoteConfig(const platform::Backend& remoteConfig) {
    LevelsConfigOfGooglePlayGamesAuthPrefs::Instance().SavePlayGamesAuthLevelData(
        remoteConfig.GetValue(Key::GOOGLE_PALY_GAMES_AUTH_LEVELS_KEY));
}

// More than a setter: each call also repeats the whole setup, so every fetch that ends runs it
// once. The ads come last, so that their configuration is loaded by the time they start.
void FirebaseManager::SetIsRemoteConfigFetched(bool status) {
    _isRemoteConfigDataFetched = status;
    LevelMapManager::Instance().InitializeLevelData();
    RemoteConfigManager& documents = RemoteConfigManager::Instance();
    documents.LoadRemoteConfigData();
    documents.LoadBounceCountIntroData();
    documents.LoadAdsConfigData();
    AdMobManager::Instance().Initialize();
}

}  // namespace game
