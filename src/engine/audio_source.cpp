/*
 * Starts sounds on the platform's audio output and keeps their voices in one list, so that volume,
 * pause and stop reach the clip and the one-shots alike. `Play` and `PlayOneShot` both go through
 * `Start`, the one place that adds to the list.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/app.h"

namespace engine {

using VoiceState = platform::AudioOutput::VoiceState;

void AudioSource::SetVolume(float volume) {
    _volume = volume > 0 ? std::min(volume, 1.f) : 0;
    for (const Voice voice : _voices) Platform().audio.SetVolume(voice, _volume);
}

std::optional<AudioSource::Voice> AudioSource::Start(std::string_view name, bool repeats) {
    if (!IsRunning() || name.empty()) return std::nullopt;
    platform::AudioOutput& audio = Platform().audio;
    // Voices that ran out leave the list here, so a long run of one-shots doesn't pile up dead
    // entries.
    std::erase_if(_voices, [&audio](Voice voice) { return audio.State(voice) == VoiceState::Ended; });
    return _voices.emplace_back(audio.Play(name, _volume, repeats));
}

void AudioSource::Play() {
    if (_clipVoice) Platform().audio.Stop(*_clipVoice);
    // Becomes empty when the source isn't running or `clip` has no name.
    _clipVoice = Start(clip, loop);
}

void AudioSource::PlayOneShot(std::string_view oneShot) {
    Start(oneShot, false);
}

void AudioSource::SetPaused(bool paused) {
    for (const Voice voice : _voices) Platform().audio.SetPaused(voice, paused);
}

void AudioSource::Stop() {
    for (const Voice voice : std::exchange(_voices, {})) Platform().audio.Stop(voice);
    _clipVoice.reset();
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(_voices,
                               [](Voice voice) { return Platform().audio.State(voice) == VoiceState::Playing; });
}

}  // namespace engine
