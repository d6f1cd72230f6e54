#pragma once

#include <SDL_mixer.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/audio_output.h"

namespace desktop {

/// Plays `NAME.wav` of a folder through SDL_mixer. A long clip, such as music, plays from its file as it goes, one such
/// at a time: a second takes the place of the first. Without a sound device every voice ends at once.
class MixerOutput final : public platform::AudioOutput {
public:
    explicit MixerOutput(std::filesystem::path soundsFolder);
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;
    ~MixerOutput() override;

    /// Takes the default device if there is none yet.
    void Open();
    /// Lets go of the device, which ends every voice.
    void Close();

    /// Throws when the clip can't be read.
    Voice Play(std::string_view clip, float volume, bool loop) override;
    /// The sound fades for a moment more, so that it doesn't click.
    void Stop(Voice voice) override;
    void SetPaused(Voice voice, bool paused) override;
    void SetVolume(Voice voice, float volume) override;
    VoiceState State(Voice voice) const override;

private:
    static constexpr int kChannels = 32;

    /// One of the two is set.
    struct Clip {
        Mix_Chunk* decoded = nullptr;
        Mix_Music* streamed = nullptr;
    };

    Clip Load(std::string_view clip);
    /// None once the voice has ended.
    std::optional<int> ChannelOf(Voice voice) const;
    bool IsStreaming(Voice voice) const;

    std::filesystem::path _folder;
    std::map<std::string, Clip, std::less<>> _clips;
    /// The last voice of each channel.
    std::array<std::optional<Voice>, kChannels> _voices;
    /// The voice of the clip that plays from its file.
    std::optional<Voice> _streamVoice;
    Voice _nextVoice = 0;
    bool _open = false;
};

}  // namespace desktop
