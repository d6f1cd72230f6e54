/*
 * Answers requests for notification permission from two stored numbers, whether the player allowed
 * them and how often they refused, and opens a dialog only when those don't settle it. Each button
 * stores its answer before it tells the caller.
 */
#include "desktop/local_permission.h"

#include "desktop/system_style.h"
#include "engine/app.h"

namespace desktop {
namespace {

using platform::PermissionStatus;

constexpr std::string_view kAllowedKey = "notifications_allowed";
constexpr std::string_view kRefusalsKey = "notification_refusals";
// The count goes from 0 to 1 to 2 with each refusal; at 2, `Request` answers `NotAsked` without a
// dialog.
constexpr int kMostRefusals = 2;

}  // namespace

bool LocalPermission::AreNotificationsEnabled() const {
    return _store.GetInt(kAllowedKey, 0) != 0;
}

void LocalPermission::Request(std::function<void(PermissionStatus)> done) {
    const int refusals = _store.GetInt(kRefusalsKey, 0);
    if (AreNotificationsEnabled() || refusals >= kMostRefusals) {
        const auto status = AreNotificationsEnabled() ? PermissionStatus::Allowed : PermissionStatus::NotAsked;
        // Posted, so that a settled answer doesn't reach the caller before `Request` returns.
        return engine::App::Current().Post([done = std::move(done), status] { done(status); });
    }
    const auto allow = [this, done] {
        Remember(kAllowedKey, 1);
        done(PermissionStatus::Allowed);
    };
    const auto refuse = [this, done, refusals] {
        Remember(kRefusalsKey, refusals + 1);
        done(PermissionStatus::Denied);
    };
    style::Ask({.name = "Notifications",
                .icon = "bell",
                .title = "Allow notifications?",
                .body = "Mire Lantern asks to send you notifications. Your answer is kept on this computer.",
                .accept = {"Allow", "Allow", allow},
                .refuse = {"Deny", "Don't allow", refuse},
                .onBack = [done] { done(PermissionStatus::NotAsked); }});
}

// Flushes at once, so the answer doesn't wait for a later save. A failed flush is logged and goes
// no further, so the caller still gets the player's answer.
void LocalPermission::Remember(std::string_view key, int value) {
    _store.SetInt(key, value);
    try {
        _store.Flush();
    } catch (const std::exception& error) {
        _log.Write(platform::LogType::Warning, error.what());
    }
}

}  // namespace desktop
