/*
 * Sets the switch and moves its slider to match, with or without raising OnBoolChanged.
 */
#include "game/menus/settings/toggle_switch.h"

namespace game {

void ToggleSwitch::SetIsSwitchOn(bool on) {
    _isSwitchOn = on;
    OnBoolChanged.Raise(on);
    UpdateSlider();
}

void ToggleSwitch::SetIsSwitchOnSilently(bool on) {
    _isSwitchOn = on;
    UpdateSlider();
}

}  // namespace game
