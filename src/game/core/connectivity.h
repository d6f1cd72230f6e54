#pragma once

#include <string>

#include "engine/app.h"

namespace game {

class InternetConnection : public engine::Manager<InternetConnection> {
public:
    /// Whether the platform reports any network. No server is contacted.
    bool CheckInternetConnection() const;
    /// The same, and offline it tells the player so in a toast.
    bool HasInternetConnection() const;
};

class ToastController : public engine::Manager<ToastController> {
public:
    /// How long a message shows, in real seconds.
    static constexpr float kSeconds = 4;

    void ShowToastMessage(const std::string& message) const;
};

class AndroidNotificationStatus {
public:
    /// Whether the system lets this app show notifications.
    static bool ArePushNotificationsAvailable();
};

/// True in a frame in which the back key went down while online. Offline, the key only brings the toast.
bool BackPressedOnline();

}  // namespace game
