/*
 * Answers the offline panel's retry, pressed by button or back key. Each press is reported to
 * analytics, but only one that finds a connection starts the back-end steps still undone, runs the
 * pending callback and hides the panel.
 */
#include "game/flow/no_internet_connection_panel.h"

#include "engine/app.h"
#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/flow/firebase_manager.h"

namespace game {

void NoInternetConnectionPanel::OnEnable() {
    WhileEnabled(engine::App::Current().input.CaptureBack([this] { NoInternetConnectionPanelRetryButton(); }));
}

void NoInternetConnectionPanel::NoInternetConnectionPanelRetryButton() {
    using Events = Constants::FirebaseAnalyticsEvents;
    CustomFirebaseAnalytics::SetButtonEvent(Events::RETRY_NO_INTERNET_CONNECTION_PANEL, Events::SCENE_PARAM_NAME,
                                            Squeezed(ActiveSceneName()));
    if (!InternetConnection::Instance().HasInternetConnection()) return;

    FirebaseManager& firebase = FirebaseManager::Instance();
    if (!firebase.IsFirebaseInitialized()) firebase.InitializeFirebase();
    if (!firebase.IsRemoteConfigDataFetched()) firebase.FetchDataAsync();
    // The exchange empties the member before the call, so the callback runs at most once and can
    // register a successor that stays.
    if (const auto onWin = std::exchange(_onWinCallback, nullptr)) {
        onWin();
        ULogger::Log("On Win callback invoked...");
    }
    Owner().SetActive(false);
}

}  // namespace game
