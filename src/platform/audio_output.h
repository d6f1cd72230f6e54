#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// Plays clips by name. Each playing is a voice; calls about a voice that has ended do nothing.
class AudioOutput {
public:
    using Voice = std::uint64_t;

    enum class VoiceState { Playing, Paused, Ended };

    virtual ~AudioOutput() = default;

    virtual Voice Play(std::string_view clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetPaused(Voice voice, bool paused) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual VoiceState State(Voice voice) const = 0;
};

}  // namespace platform
