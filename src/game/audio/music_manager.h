#pragma once

#include <array>
#include <string>

#include "engine/app.h"
#include "engine/audio_source.h"
#include "engine/drawing.h"

namespace game {

/// Loops the background track, paused while the music is off, and keeps the player's music settings.
class MusicManager : public engine::UniqueComponent<MusicManager> {
public:
    /// Switching on at a very low volume also lifts the volume to its default.
    void ToggleMusic();
    /// 0 switches the music off and keeps the last volume; anything above switches it on.
    void AdjustMusicVolume(float volume);
    float GetMusicVolume() const { return bgMusicSource->Volume(); }
    const engine::Sprite& GetMusicCurrentStateSprite() const { return musicStateSprites[IsMusicOn ? 0 : 1]; }
    /// Loads the stored settings and starts the track from its beginning.
    void InitializeMusicManager();

    bool IsMusicOn = true;

    /// Must be running by the time this component is created: add it first.
    engine::Ref<engine::AudioSource> bgMusicSource;
    std::string bgMusic;
    /// On, then off.
    std::array<engine::Sprite, 2> musicStateSprites;

private:
    void OnCreate() override;
    void OnAudioConfigurationChanged(bool deviceChanged);

    void RestartTrack();
    void SetMusicOn(bool on);
    void Save() const;

    engine::Subscription _audioConfigurationSubscription;
};

}  // namespace game
