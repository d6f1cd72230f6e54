#pragma once

#include "engine/app.h"

namespace game {

/// Starts the back end and fetches the remote configuration. However a fetch ends, the level catalogue, the remote
/// documents and the ads are then set up from what is stored.
class FirebaseManager : public engine::Manager<FirebaseManager> {
public:
    /// Whether the last dependency check succeeded.
    bool IsFirebaseInitialized() const;
    /// Whether the last fetch was fetched and activated.
    bool IsRemoteConfigDataFetched() const { return _isRemoteConfigDataFetched; }

    /// Checks the back end's dependencies and, if they are there, fetches. It returns at once.
    void InitializeFirebase();
    void FetchDataAsync();

private:
    void DependenciesChecked(platform::DependencyStatus status);
    void FetchComplete(const platform::FetchResult& fetch);
    void StoreActivatedValues(platform::Clock::Moment fetchTime);
    void GetLevelValueForMobileNotificationFromRemoteConfig(const platform::Backend& remoteConfig);
    void GetLevelValueForGooglePlayGameAuthFromRemoteConfig(const platform::Backend& remoteConfig);
    void SetIsRemoteConfigFetched(bool status);

    bool _isRemoteConfigDataFetched = false;
};

}  // namespace game
