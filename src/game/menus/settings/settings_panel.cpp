/*
 * Connects the settings controls to the music, sound and vibration managers and opens the outside
 * pages and the other panels. The managers own the state: a handler changes it there first, then
 * reads it back to refresh the button pictures and controls. Music and sound have both a button
 * and a slider, and vibration a button and a switch, so using one has to bring the other up to
 * date. Controls are set silently so that a refresh is not taken for the player's own input.
 * Addresses of pages come mostly from the remote configuration and are looked up at the press.
 */
#include "game/menus/settings/settings_panel.h"

#include <fmt/core.h>

#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_manager.h"
#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/panel_manager.h"
#include "game/menus/settings/feedback_manager.h"
#include "game/menus/settings/share_app_manager.h"

namespace game {
namespace {

constexpr auto kIPhoneStorePage = "https://example.com/mire-lantern/iphone";

platform::Device& Device() {
    return engine::Platform().device;
}

}  // namespace

void SettingsPanel::InitializeSettingsUI() {
    ShowMusicState();
    ShowSoundState();
    ShowVibrationState();
    // A setter that notified would run the change handlers while the panel is only being filled,
    // and so write back to the managers.
    musicSlider->SetValueSilently(MusicManager::Instance()->GetMusicVolume());
    soundSlider->SetValueSilently(SoundManager::Instance()->GetSoundVolume());
    vibrationToggleSwitch->SetIsSwitchOnSilently(VibrationManager::Instance()->IsVibrationOn);
    if (!VibrationManager::Instance()->IsDeviceVibrationSupported) {
        // Hides the button's object but not the rest of the panel, whose setup carries on after
        // the report.
        VibrationButtonObject->SetActive(false);
        Report(fmt::format("Vibration is not supported on this device {}.", Device().Info().name));
    }
    SettingsPanelVersionSetter();
}

void SettingsPanel::SettingsPanelVersionSetter() {
    gameName->SetText(GameVersion::GameName);
    versionName->SetText(fmt::format("Version: {} ({})", Device().Info().version, GetBundleVersionCode()));
}

const char* SettingsPanel::GetBundleVersionCode() {
    return Device().Info().kind == platform::DeviceKind::Android ? GameVersion::Android_BuildVersion_Code
                                                                 : GameVersion::iOS_BuildVersion_Code;
}

void SettingsPanel::ShowMusicState() {
    musicButtonImg->SetSprite(MusicManager::Instance()->GetMusicCurrentStateSprite());
}

void SettingsPanel::ShowSoundState() {
    soundButtonImg->SetSprite(SoundManager::Instance()->GetSoundCurrentStateSprite());
}

void SettingsPanel::ShowVibrationState() {
    vibrationButtonImg->SetSprite(VibrationManager::Instance()->GetVibrationCurrentStateSprite());
}

void SettingsPanel::SettingsPanelExitButton() {
    PanelManager::CloseActivePanel();
    PlayButtonSound();
}

// The volume is read after the toggle because the slider has to show what the manager now reports,
// not what it held before.
void SettingsPanel::SettingsPanelMusicToggleButton() {
    MusicManager::Instance()->ToggleMusic();
    musicSlider->SetValueSilently(MusicManager::Instance()->GetMusicVolume());
    ShowMusicState();
    PlayButtonSound();
}

// The slider already stands at the new value, so only the button's picture is refreshed, as a new
// volume may also change the state that it shows.
void SettingsPanel::SettingsPanelMusicVolumeSlider(float volume) {
    MusicManager::Instance()->AdjustMusicVolume(volume);
    ShowMusicState();
}

void SettingsPanel::SettingsPanelSoundToggleButton() {
    // Toggled before the click sound is requested at the end, so that the click is played under
    // the new setting.
    SoundManager::Instance()->ToggleSound();
    soundSlider->SetValueSilently(SoundManager::Instance()->GetSoundVolume());
    ShowSoundState();
    PlayButtonSound();
}

void SettingsPanel::SettingsPanelSoundVolumeSlider(float volume) {
    SoundManager::Instance()->AdjustSoundVolume(volume);
    ShowSoundState();
}

void SettingsPanel::SettingsPanelVibrationToggleButton() {
    VibrationManager& vibration = *VibrationManager::Instance();
    vibration.ToggleVibration();
    ShowVibrationState();
    // The silent setter matters here: a notification would lead to the switch's own handler, with
    // a second toggle, vibration and click for one press.
    vibrationToggleSwitch->SetIsSwitchOnSilently(vibration.IsVibrationOn);
    // Comes after the toggle so that the player feels the result of the new setting and not of the
    // old one.
    vibration.PlayVibration();
    PlayButtonSound();
}

void SettingsPanel::SettingsPanelVibrationToggleSliderSwitch(bool vibrationBool) {
    VibrationManager& vibration = *VibrationManager::Instance();
    // The switch passes its own position instead of asking for a flip, so the manager ends in the
    // state that the switch shows, even if the two had differed.
    vibration.ToggleVibration(vibrationBool);
    ShowVibrationState();
    vibration.PlayVibration();
    PlayButtonSound();
}

void SettingsPanel::SettingsPanelChangeLanguageButton() {
    PlayButtonSound();
}

void SettingsPanel::SettingsPanelShareThisGameButton() {
    PlayButtonSound();
    ShareAppManager::Instance().ShareThisGame();
}

void SettingsPanel::SettingsPanelFeedbackButton() {
    PlayButtonSound();
    FeedbackManager::Instance().ShowFeedbackComposeMail();
}

void SettingsPanel::SettingsPanelRateUsOnStoreButton() {
    PlayButtonSound();
    // Android takes its address from the remote configuration, so it can change without a new
    // build, whereas the iPhone page is a constant in this code. On other devices nothing opens
    // and a report is made.
    switch (Device().Info().kind) {
        case platform::DeviceKind::Android:
            Device().OpenUrl(RemoteConfigManager::Instance().GetSettingsUrl().RateUsUrl.value_or(""));
            break;
        case platform::DeviceKind::IPhone:
            Device().OpenUrl(kIPhoneStorePage);
            break;
        case platform::DeviceKind::Other:
            Report("This device is not supported to open this URL, Device name: " + Device().Info().name);
            break;
    }
}

void SettingsPanel::SettingsPanelSocialMediaButton() {
    PlayButtonSound();
    Device().OpenUrl(RemoteConfigManager::Instance().GetSettingsUrl().SocialMediaUrl.value_or(""));
}

void SettingsPanel::SettingsPanelPrivacyPolicyButton() {
    PlayButtonSound();
    Device().OpenUrl(RemoteConfigManager::Instance().GetSettingsUrl().PrivacyPolicyUrl.value_or(""));
}

void SettingsPanel::SettingsPanelTermsAndConditionsButton() {
    PlayButtonSound();
    Device().OpenUrl(RemoteConfigManager::Instance().GetSettingsUrl().TermsAndConditionsUrl.value_or(""));
}

void SettingsPanel::SettingsPanelOpenSourceLicenseButton() {
    // The reference is to the panel's component, while PanelManager works on objects, so its owner
    // is passed.
    PanelManager::SetActive(openSourceLicensePanel->Owner());
    PlayButtonSound();
}

}  // namespace game
