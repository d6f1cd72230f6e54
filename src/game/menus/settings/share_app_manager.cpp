/*
 * Builds a message around the configured link and hands it to the Android share chooser.
 * ShareThisGame() picks the action by device kind; the other kinds only log or report.
 */
#include "game/menus/settings/share_app_manager.h"

#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/logger.h"

namespace game {

void ShareAppManager::ShareThisGame() const {
    platform::Device& device = engine::Platform().device;
    switch (device.Info().kind) {
        case platform::DeviceKind::Android:
            try {
                // The message is built inside the try as well, so a std::exception from the config
                // lookup is reported like one from the chooser.
                device.ShareText("Share via", GetShareMessageWithLink());
            } catch (const std::exception& error) {
                Report(std::string("Error sharing app: ") + error.what());
            }
            break;
        case platform::DeviceKind::IPhone:
            ULogger::LogWarning("Sharing is not supported on iOS.");
            break;
        case platform::DeviceKind::Other:
            Report("Sharing is not supported on this platform.");
            break;
    }
}

std::string ShareAppManager::GetShareMessageWithLink() const {
    return "Check out this Amazing Game!\nDownload it from: " +
           RemoteConfigManager::Instance().GetSettingsUrl().ShareThisGameUrl.value_or("");
}

}  // namespace game
