#pragma once

#include "engine/text.h"
#include "engine/widgets.h"
#include "game/menus/settings/credits_panel.h"
#include "game/menus/settings/toggle_switch.h"

namespace game {

/// The switches and volumes, the version, and the ways out to the world beyond the game.
/// The audio managers hold the state; the controls are set from it when the panel is first shown.
class SettingsPanel : public engine::Component {
public:
    void SettingsPanelExitButton();

    void SettingsPanelMusicToggleButton();
    void SettingsPanelMusicVolumeSlider(float volume);
    void SettingsPanelSoundToggleButton();
    void SettingsPanelSoundVolumeSlider(float volume);
    void SettingsPanelVibrationToggleButton();
    void SettingsPanelVibrationToggleSliderSwitch(bool vibrationBool);

    /// Only clicks: the game has one language.
    void SettingsPanelChangeLanguageButton();
    void SettingsPanelShareThisGameButton();
    void SettingsPanelFeedbackButton();
    void SettingsPanelRateUsOnStoreButton();
    void SettingsPanelSocialMediaButton();
    void SettingsPanelPrivacyPolicyButton();
    void SettingsPanelTermsAndConditionsButton();
    void SettingsPanelOpenSourceLicenseButton();

    engine::Ref<engine::Image> musicButtonImg;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Image> soundButtonImg;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Image> vibrationButtonImg;
    engine::Ref<ToggleSwitch> vibrationToggleSwitch;
    engine::Ref<OpenSourceLicensePanel> openSourceLicensePanel;
    /// Holds the vibration controls, and is hidden on a device that can't vibrate.
    engine::Ref<engine::Object> VibrationButtonObject;
    engine::Ref<engine::Text> gameName;
    engine::Ref<engine::Text> versionName;

private:
    void OnFirstFrame() override { InitializeSettingsUI(); }
    void InitializeSettingsUI();
    void SettingsPanelVersionSetter();
    static const char* GetBundleVersionCode();

    void ShowMusicState();
    void ShowSoundState();
    void ShowVibrationState();
};

}  // namespace game
