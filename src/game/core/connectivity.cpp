/*
 * Asks the platform about the network and notifications, and tells the player in a toast when an
 * action needs a connection that isn't there.
 */
#include "game/core/connectivity.h"

#include "engine/toast.h"

namespace game {

bool InternetConnection::CheckInternetConnection() const {
    return engine::Platform().network.IsReachable();
}

bool InternetConnection::HasInternetConnection() const {
    const bool online = CheckInternetConnection();
    if (!online) ToastController::Instance().ShowToastMessage("No internet connectivity available");
    return online;
}

void ToastController::ShowToastMessage(const std::string& message) const {
    engine::ShowToast(message, kSeconds, engine::Color::Rgb(0x000000));
}

bool AndroidNotificationStatus::ArePushNotificationsAvailable() {
    return engine::Platform().notifications.AreNotificationsEnabled();
}

bool BackPressedOnline() {
    // The key comes first: the other way round, each call while offline would bring a toast,
    // pressed or not.
    return engine::App::Current().input.BackPressed() && InternetConnection::Instance().HasInternetConnection();
}

}  // namespace game
