/*
 * Applies the stored music settings to one looping audio source and stores them again after each
 * change by the player. The volume lives in the source itself, so it must be set there before
 * `Save` reads it back. Switching off pauses the track, so switching on resumes it where it stood.
 */
#include "game/audio/music_manager.h"

#include "game/audio/stored_setting.h"
#include "game/core/constants.h"

namespace game {
namespace {

using Key = Constants::PrefsKey;

constexpr float kDefaultVolume = Constants::DefaultValues::MUSIC_VOLUME;

}  // namespace

void MusicManager::OnCreate() {
    // An instance that fails to register leaves the source alone and doesn't subscribe.
    if (!Register()) return;
    InitializeMusicManager();
    _audioConfigurationSubscription = engine::App::Current().audioConfigurationChanged.Subscribe(
        engine::Bind(*this, &MusicManager::OnAudioConfigurationChanged));
}

void MusicManager::InitializeMusicManager() {
    IsMusicOn = stored_setting::ReadSwitch(Key::MUSIC_SETTING_KEY);
    bgMusicSource->SetVolume(stored_setting::ReadVolume(Key::MUSIC_VOLUME_SETTING_KEY, kDefaultVolume));
    bgMusicSource->clip = bgMusic;
    bgMusicSource->loop = true;
    // Comes last, since the track needs its clip, volume and switch in place before it plays.
    RestartTrack();
}

void MusicManager::ToggleMusic() {
    if (!IsMusicOn && GetMusicVolume() <= stored_setting::kTooQuietToSwitchOn) bgMusicSource->SetVolume(kDefaultVolume);
    SetMusicOn(!IsMusicOn);
    Save();
}

void MusicManager::AdjustMusicVolume(float volume) {
    // Going from 0.6 to 0 stores "off" together with 0.6, so the old level is still there for the
    // next switch on.
    if (volume > 0) bgMusicSource->SetVolume(volume);
    SetMusicOn(volume > 0);
    Save();
}

void MusicManager::OnAudioConfigurationChanged(bool /*deviceChanged*/) {
    // Any configuration change starts the track over from its beginning, even if the music is off.
    RestartTrack();
}

void MusicManager::RestartTrack() {
    // Also while the music is off, so that switching on has a track to resume.
    bgMusicSource->Play();
    if (!IsMusicOn) bgMusicSource->Pause();
}

void MusicManager::SetMusicOn(bool on) {
    IsMusicOn = on;
    if (on) {
        bgMusicSource->UnPause();
    } else {
        bgMusicSource->Pause();
    }
}

void MusicManager::Save() const {
    stored_setting::Save(Key::MUSIC_SETTING_KEY, IsMusicOn, Key::MUSIC_VOLUME_SETTING_KEY, GetMusicVolume());
}

}  // namespace game
