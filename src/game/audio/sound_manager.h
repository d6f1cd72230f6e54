#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app.h"
#include "engine/audio_source.h"
#include "engine/drawing.h"

namespace game {

enum class ButtonSoundEffect { ButtonSFX, StartButtonSFX, ExitButtonSFX, LockButtonSFX };
/// `DrawSFX` is the sound of lives or coins running short.
enum class EventSoundEffect { DrawSFX };
enum class GhostEventSoundEffect { GhostDragSFX, GhostReleaseSFX, GhostWinSFX, GhostGameOverSFX, GhostBounceSFX };
enum class ObstacleEventSoundEffect {
    StaticObstacleSFX,
    BorderObstacleSFX,
    JellyObstacleSFX,
    PusherObstacleSFX,
    BricksObstacleSFX,
};

/// Plays every sound effect, on four sources at one volume, and keeps the player's sound settings.
/// Playing does nothing while the sound is off, or where a clip is missing.
class SoundManager : public engine::UniqueComponent<SoundManager> {
public:
    /// Variants of one effect, of which one is played at random.
    using ClipSet = std::vector<std::string>;

    void PlayButtonSoundEffect(ButtonSoundEffect effect);
    void PlayEventSoundEffect(EventSoundEffect effect);
    /// A release is always the variant that goes with the drag before it.
    void PlayGhostEventSoundEffect(GhostEventSoundEffect effect);
    void StopGhostEventSoundEffect();

    void PlayObstacleEventSoundEffectOneShot(ObstacleEventSoundEffect effect);
    /// Plays the effect as the obstacle source's own clip, in place of the one before.
    void PlayObstacleEventSoundEffectNormal(ObstacleEventSoundEffect effect, bool loop);
    /// Starts the slow zone's loop unless an obstacle is sounding already, so it may be called at every step.
    void PlayJellyObstacleSoundEffect();
    void StopObstacleEventSoundEffect();

    /// Switching on at a very low volume also lifts the volume to its default.
    void ToggleSound();
    /// 0 switches the sound off and keeps the last volume; anything above switches it on.
    void AdjustSoundVolume(float volume);
    /// The volume for a slider to show. One that can hardly be heard is first lifted to the default, without a save.
    float GetSoundVolume();
    const engine::Sprite& GetSoundCurrentStateSprite() const { return soundStateSprites[IsSoundOn ? 0 : 1]; }
    /// Loads the stored settings.
    void InitializeSoundManager();

    bool IsSoundOn = true;

    engine::Ref<engine::AudioSource> buttonSoundSource;
    ClipSet buttonSFX;
    std::string startButtonSFX;
    std::string exitButtonSFX;
    std::string lockButtonSFX;

    engine::Ref<engine::AudioSource> eventSoundSource;
    std::string drawSFX;

    engine::Ref<engine::AudioSource> ghostSoundSource;
    /// Paired by position.
    ClipSet dragGhostSFX;
    ClipSet releaseGhostSFX;
    ClipSet winGhostSFX;
    ClipSet bounceGhostSFX;
    std::string gameOverGhostSFX;

    engine::Ref<engine::AudioSource> obstacleSoundSource;
    ClipSet staticObstacleSFX;
    ClipSet borderObstacleSFX;
    std::string jellyObstacleSFX;
    ClipSet bricksObstacleSFX;
    std::string pusherObstacleSFX;

    /// On, then off.
    std::array<engine::Sprite, 2> soundStateSprites;

private:
    void OnCreate() override;

    std::string_view ChooseClip(ButtonSoundEffect effect) const;
    std::string_view ChooseClip(GhostEventSoundEffect effect);
    std::string_view ChooseClip(ObstacleEventSoundEffect effect) const;
    void PlayOneShot(engine::AudioSource& source, std::string_view clip) const;

    std::array<engine::AudioSource*, 4> Sources() const;
    void SetVolume(float volume);
    void SetSoundOn(bool on);
    void Save() const;

    float _soundSourceVolume = 0.4f;
    /// The variant of the drag and release sounds, from the first ghost sound until the next release.
    std::optional<std::size_t> _dragReleaseSoundIndex;
};

inline void PlayButtonSound(ButtonSoundEffect effect = ButtonSoundEffect::ButtonSFX) {
    SoundManager::Instance()->PlayButtonSoundEffect(effect);
}

}  // namespace game
