#pragma once

#include <array>

#include "engine/app.h"
#include "engine/drawing.h"

namespace game {

/// The game's one vibration switch.
class VibrationManager : public engine::UniqueComponent<VibrationManager> {
public:
    /// One short pulse, if the device can give it and the player wants it.
    void PlayVibration() const;
    void ToggleVibration() { ToggleVibration(!IsVibrationOn); }
    /// Switching off also ends a pulse that is under way.
    void ToggleVibration(bool vibrationBool);
    const engine::Sprite& GetVibrationCurrentStateSprite() const {
        return vibrationStateSprites[IsVibrationOn ? 0 : 1];
    }
    /// Asks the device what it supports, and loads the stored switch.
    void InitializeVibrationManager();

    bool IsVibrationOn = true;
    bool IsDeviceVibrationSupported = true;

    /// On, then off.
    std::array<engine::Sprite, 2> vibrationStateSprites;

private:
    void OnCreate() override;
};

}  // namespace game
