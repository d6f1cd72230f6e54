#pragma once

#include "engine/widgets.h"

namespace game {

/// An on/off switch that a click flips. Its slider only shows the state.
class ToggleSwitch : public engine::Control {
public:
    explicit ToggleSwitch(engine::Slider& slider) : _slider(slider) {}

    bool IsSwitchOn() const { return _isSwitchOn; }
    /// Raises `OnBoolChanged` even when the state stays the same.
    void SetIsSwitchOn(bool on);
    void SetIsSwitchOnSilently(bool on);

    engine::Event<bool> OnBoolChanged;

private:
    void OnFirstFrame() override { _slider->wholeNumbers = true; }
    void OnEnable() override { UpdateSlider(); }
    void OnClick(const engine::Pointer& /*pointer*/) override { SetIsSwitchOn(!_isSwitchOn); }
    void UpdateSlider() const { _slider->SetValue(_isSwitchOn ? 1 : 0); }

    engine::Ref<engine::Slider> _slider;
    bool _isSwitchOn = true;
};

}  // namespace game
