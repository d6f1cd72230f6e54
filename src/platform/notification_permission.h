#pragma once

#include <functional>

namespace platform {

enum class PermissionStatus {
    Allowed,
    Denied,
    /// The system no longer asks the player, so there is no answer.
    NotAsked,
};

class NotificationPermission {
public:
    virtual ~NotificationPermission() = default;

    virtual bool AreNotificationsEnabled() const = 0;
    /// May put a system screen over the game. The answer arrives in a later frame, on the main thread.
    virtual void Request(std::function<void(PermissionStatus)> done) = 0;
};

}  // namespace platform
