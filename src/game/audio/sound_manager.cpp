/*
 * Picks clips for game events and plays them on four audio sources: buttons, events, ghosts and
 * obstacles. A play request passes the `IsSoundOn` check, then `ChooseClip`, then the source; an
 * empty clip ends it silently. `_soundSourceVolume` is the volume that gets saved, and it is
 * copied to a source again just before it plays. Settings are applied to all four sources together
 * and stored after each change by the player.
 */
#include "game/audio/sound_manager.h"

#include "game/audio/stored_setting.h"
#include "game/core/constants.h"
#include "game/core/logger.h"

namespace game {
namespace {

using Key = Constants::PrefsKey;

constexpr float kDefaultVolume = Constants::DefaultValues::SOUND_VOLUME;
constexpr float kTooQuietToShow = 0.1f;

std::size_t RandomIndex(const SoundManager::ClipSet& clips) {
    // An empty set gives index 0, which `ClipAt` then turns into an empty clip.
    if (clips.empty()) return 0;
    return static_cast<std::size_t>(engine::App::Current().random.Below(static_cast<int>(clips.size())));
}

std::string_view ClipAt(const SoundManager::ClipSet& clips, std::size_t index) {
    // The index may come from another set: a pair index of 2 finds nothing among two release
    // clips, and the release stays silent. The view points into the set, so the set must not
    // change while the view is in use.
    return index < clips.size() ? clips[index] : std::string_view{};
}

std::string_view AnyOf(const SoundManager::ClipSet& clips) {
    return ClipAt(clips, RandomIndex(clips));
}

}  // namespace

void SoundManager::OnCreate() {
    if (Register()) InitializeSoundManager();
}

void SoundManager::InitializeSoundManager() {
    SetVolume(stored_setting::ReadVolume(Key::SOUND_VOLUME_SETTING_KEY, kDefaultVolume));
    SetSoundOn(stored_setting::ReadSwitch(Key::SOUND_SETTING_KEY));
}

void SoundManager::PlayButtonSoundEffect(ButtonSoundEffect effect) {
    if (IsSoundOn) PlayOneShot(*buttonSoundSource, ChooseClip(effect));
}

void SoundManager::PlayEventSoundEffect(EventSoundEffect effect) {
    // Only the draw effect has a clip here; other values are ignored.
    if (IsSoundOn && effect == EventSoundEffect::DrawSFX) PlayOneShot(*eventSoundSource, drawSFX);
}

void SoundManager::PlayGhostEventSoundEffect(GhostEventSoundEffect effect) {
    if (IsSoundOn) PlayOneShot(*ghostSoundSource, ChooseClip(effect));
}

void SoundManager::StopGhostEventSoundEffect() {
    ghostSoundSource->Stop();
}

void SoundManager::PlayObstacleEventSoundEffectOneShot(ObstacleEventSoundEffect effect) {
    if (!IsSoundOn) return;
    const std::string_view clip = ChooseClip(effect);
    // Leaves before the source is touched, so a missing clip can't disturb what it is playing.
    if (clip.empty()) return;
    obstacleSoundSource->loop = false;
    PlayOneShot(*obstacleSoundSource, clip);
}

void SoundManager::PlayObstacleEventSoundEffectNormal(ObstacleEventSoundEffect effect, bool loop) {
    if (!IsSoundOn) return;
    const std::string_view clip = ChooseClip(effect);
    if (clip.empty()) return;
    obstacleSoundSource->clip = clip;
    obstacleSoundSource->SetVolume(_soundSourceVolume);
    obstacleSoundSource->loop = loop;
    obstacleSoundSource->Play();
}

void SoundManager::PlayJellyObstacleSoundEffect() {
    // Repeated calls let the running loop go on instead of starting it over. Any other sound that
    // occupies the obstacle source holds the jelly sound back too.
    if (obstacleSoundSource->IsPlaying()) return;
    PlayObstacleEventSoundEffectNormal(ObstacleEventSoundEffect::JellyObstacleSFX, true);
}

void SoundManager::StopObstacleEventSoundEffect() {
    ULogger::LogWarning("Called Stop Obstacle Sound Effect...");
    if (!obstacleSoundSource->IsPlaying()) return;
    ULogger::LogWarning("Stopping Obstacle Sound Effect...");
    obstacleSoundSource->Stop();
    // Clears what `PlayObstacleEventSoundEffectNormal` set up, so neither the loop nor the clip
    // carries over to later use of the source.
    obstacleSoundSource->loop = false;
    obstacleSoundSource->clip.clear();
}

void SoundManager::ToggleSound() {
    SetSoundOn(!IsSoundOn);
    // Checked only after switching on, so switching off keeps a low volume as it is.
    if (IsSoundOn && _soundSourceVolume <= stored_setting::kTooQuietToSwitchOn) SetVolume(kDefaultVolume);
    Save();
}

void SoundManager::AdjustSoundVolume(float volume) {
    SetSoundOn(volume > 0);
    // At 0 the last volume is kept and saved along with the switched-off state.
    if (IsSoundOn) SetVolume(volume);
    Save();
}

float SoundManager::GetSoundVolume() {
    // Reading can change the state: a volume of 0.1 or less becomes the default in the field
    // itself, so the next `Save` stores that.
    if (_soundSourceVolume <= kTooQuietToShow) _soundSourceVolume = kDefaultVolume;
    return _soundSourceVolume;
}

std::string_view SoundManager::ChooseClip(ButtonSoundEffect effect) const {
    switch (effect) {
        case ButtonSoundEffect::ButtonSFX:
            return AnyOf(buttonSFX);
        case ButtonSoundEffect::StartButtonSFX:
            return startButtonSFX;
        case ButtonSoundEffect::ExitButtonSFX:
            return exitButtonSFX;
        case ButtonSoundEffect::LockButtonSFX:
            return lockButtonSFX;
    }
    // Reached only by a value outside the enumerators; the empty clip makes it play nothing.
    return {};
}

std::string_view SoundManager::ChooseClip(GhostEventSoundEffect effect) {
    // Drag and release sounds belong together by index. If a drag draws 1, further drags play clip
    // 1 as well, and the release plays release clip 1 and clears the choice, so the next ghost
    // effect draws anew. The other ghost effects draw an index too if none is held, though they
    // don't use it for their own clip.
    const std::size_t pair = _dragReleaseSoundIndex ? *_dragReleaseSoundIndex : RandomIndex(dragGhostSFX);
    _dragReleaseSoundIndex = pair;
    switch (effect) {
        case GhostEventSoundEffect::GhostDragSFX:
            return ClipAt(dragGhostSFX, pair);
        case GhostEventSoundEffect::GhostReleaseSFX:
            // `pair` is a copy, so it is still good after the reset.
            _dragReleaseSoundIndex.reset();
            return ClipAt(releaseGhostSFX, pair);
        case GhostEventSoundEffect::GhostWinSFX:
            return AnyOf(winGhostSFX);
        case GhostEventSoundEffect::GhostGameOverSFX:
            return gameOverGhostSFX;
        case GhostEventSoundEffect::GhostBounceSFX:
            return AnyOf(bounceGhostSFX);
    }
    return {};
}

std::string_view SoundManager::ChooseClip(ObstacleEventSoundEffect effect) const {
    switch (effect) {
        case ObstacleEventSoundEffect::StaticObstacleSFX:
            return AnyOf(staticObstacleSFX);
        case ObstacleEventSoundEffect::BorderObstacleSFX:
            return AnyOf(borderObstacleSFX);
        case ObstacleEventSoundEffect::JellyObstacleSFX:
            return jellyObstacleSFX;
        case ObstacleEventSoundEffect::PusherObstacleSFX:
            return pusherObstacleSFX;
        case ObstacleEventSoundEffect::BricksObstacleSFX:
            return AnyOf(bricksObstacleSFX);
    }
    return {};
}

void SoundManager::PlayOneShot(engine::AudioSource& source, std::string_view clip) const {
    if (clip.empty()) return;
    source.SetVolume(_soundSourceVolume);
    source.PlayOneShot(clip);
}

std::array<engine::AudioSource*, 4> SoundManager::Sources() const {
    // `SetVolume` and `SetSoundOn` reach the sources through this list, so a new source must be
    // added here to follow the player's settings.
    return {&*obstacleSoundSource, &*ghostSoundSource, &*eventSoundSource, &*buttonSoundSource};
}

void SoundManager::SetVolume(float volume) {
    _soundSourceVolume = volume;
    for (engine::AudioSource* source : Sources()) source->SetVolume(volume);
}

void SoundManager::SetSoundOn(bool on) {
    IsSoundOn = on;
    for (engine::AudioSource* source : Sources()) source->SetEnabled(on);
}

void SoundManager::Save() const {
    stored_setting::Save(Key::SOUND_SETTING_KEY, IsSoundOn, Key::SOUND_VOLUME_SETTING_KEY, _soundSourceVolume);
}

}  // namespace game
