#pragma once

#include "platform/log.h"
#include "platform/notification_permission.h"
#include "platform/preferences.h"

namespace desktop {

/// Asks in a dialog and remembers the answer. After two refusals it asks no more.
class LocalPermission final : public platform::NotificationPermission {
public:
    /// `store` is not the game's preferences: the game may clear those.
    LocalPermission(platform::Preferences& store, platform::Log& log) : _store(store), _log(log) {}

    bool AreNotificationsEnabled() const override;
    /// The back key leaves the dialog with no answer, which is not a refusal.
    void Request(std::function<void(platform::PermissionStatus)> done) override;

private:
    void Remember(std::string_view key, int value);

    platform::Preferences& _store;
    platform::Log& _log;
};

}  // namespace desktop
