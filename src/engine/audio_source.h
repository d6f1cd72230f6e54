#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "platform/audio_output.h"

namespace engine {

/// Plays a clip of its own and any number of one-shots, all at one volume. It is silent while it isn't running.
class AudioSource : public Component {
public:
    /// The name of the source's own clip; empty for none.
    std::string clip;
    /// Whether the next `Play` repeats the clip.
    bool loop = false;

    float Volume() const { return _volume; }
    void SetVolume(float volume);

    /// Starts the source's own clip from its beginning.
    void Play();
    void PlayOneShot(std::string_view oneShot);
    void Pause() { SetPaused(true); }
    void UnPause() { SetPaused(false); }
    /// Stops the clip and every one-shot.
    void Stop();
    /// Whether the clip or any one-shot can be heard.
    bool IsPlaying() const;

private:
    using Voice = platform::AudioOutput::Voice;

    void OnDisable() override { Stop(); }
    void SetPaused(bool paused);
    std::optional<Voice> Start(std::string_view name, bool repeats);

    float _volume = 1;
    std::optional<Voice> _clipVoice;
    /// Every voice that may still sound, the clip's included.
    std::vector<Voice> _voices;
};

}  // namespace engine
