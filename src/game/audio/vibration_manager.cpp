/*
 * Loads the player's switch and the device's ability once the component is registered, and checks
 * both before each pulse. Every toggle is stored at once.
 */
#include "game/audio/vibration_manager.h"

#include "game/audio/stored_setting.h"
#include "game/core/constants.h"
#include "game/core/logger.h"

namespace game {

void VibrationManager::OnCreate() {
    if (Register()) InitializeVibrationManager();
}

void VibrationManager::InitializeVibrationManager() {
    IsDeviceVibrationSupported = engine::Platform().device.Info().supportsVibration;
    IsVibrationOn = stored_setting::ReadSwitch(Constants::PrefsKey::VIBRATION_SETTING_KEY);
}

void VibrationManager::PlayVibration() const {
    constexpr std::chrono::milliseconds kPulse{100};
    platform::Device& device = engine::Platform().device;
    // Support is tested before the switch, so an unsupported device logs the warning even with
    // vibration off.
    if (!IsDeviceVibrationSupported) {
        ULogger::LogWarning("Vibration is not supported on this device " + device.Info().name + ".");
    } else if (IsVibrationOn) {
        ULogger::Log("Vibrating...");
        device.Vibrate(kPulse);
    }
}

void VibrationManager::ToggleVibration(bool vibrationBool) {
    IsVibrationOn = vibrationBool;
    stored_setting::Save(Constants::PrefsKey::VIBRATION_SETTING_KEY, IsVibrationOn);
    platform::Device& device = engine::Platform().device;
    // Runs after the save, and only when there can be a pulse to end.
    if (!IsVibrationOn && IsDeviceVibrationSupported && device.HasVibrator()) device.CancelVibration();
}

}  // namespace game
