#include "desktop/mixer_output.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "desktop/sdl.h"

namespace desktop {
namespace {

/// That of the clips, so that none is resampled on loading.
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 768;
constexpr int kFadeMilliseconds = 70;
/// About 6 s of the clips' sound. A longer clip plays from its file rather than taking all that memory decoded.
constexpr std::uintmax_t kLargestDecodedBytes = std::uintmax_t{1} << 20;

/// Discards the standard error meanwhile: ALSA prints a screenful on a machine without a sound card.
class Hush {
public:
    Hush() : _kept(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        if (_kept < 0) return;
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;
    ~Hush() {
        if (_kept < 0) return;
        dup2(_kept, STDERR_FILENO);
        close(_kept);
    }

private:
    int _kept;
};

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerOutput::MixerOutput(std::filesystem::path soundsFolder) : _folder(std::move(soundsFolder)) {
    Open();
    // The devices that were there from the start are no news.
    SDL_FlushEvent(SDL_AUDIODEVICEADDED);
}

MixerOutput::~MixerOutput() {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::Open() {
    if (_open) return;
    const Hush hush;
    // This starts SDL's audio too, which stays up when there is no device and so can tell of one that comes.
    _open = Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0;
    if (_open) Mix_AllocateChannels(kChannels);
}

void MixerOutput::Close() {
    if (!_open) return;
    Mix_HaltMusic();
    for (const auto& [name, clip] : _clips) {
        if (clip.decoded) Mix_FreeChunk(clip.decoded);
        if (clip.streamed) Mix_FreeMusic(clip.streamed);
    }
    _clips.clear();
    _voices = {};
    _streamVoice.reset();
    Mix_CloseAudio();
    _open = false;
}

MixerOutput::Clip MixerOutput::Load(std::string_view name) {
    if (const auto loaded = _clips.find(name); loaded != _clips.end()) return loaded->second;
    const std::filesystem::path file = _folder / (std::string(name) + ".wav");
    std::error_code unknown;
    Clip clip;
    if (std::filesystem::file_size(file, unknown) > kLargestDecodedBytes && !unknown) {
        clip.streamed = Mix_LoadMUS(file.c_str());
    } else {
        clip.decoded = Mix_LoadWAV(file.c_str());
    }
    if (!clip.decoded && !clip.streamed) ThrowSdlError("cannot read " + file.string());
    _clips.emplace(name, clip);
    return clip;
}

MixerOutput::Voice MixerOutput::Play(std::string_view name, float volume, bool loop) {
    const Voice voice = _nextVoice++;
    if (!_open) return voice;
    const Clip clip = Load(name);
    if (clip.streamed) {
        Mix_VolumeMusic(ToMixerVolume(volume));
        if (Mix_PlayMusic(clip.streamed, loop ? -1 : 1) == 0) _streamVoice = voice;
        return voice;
    }
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return voice;
    Mix_Volume(channel, ToMixerVolume(volume));
    Mix_PlayChannel(channel, clip.decoded, loop ? -1 : 0);
    _voices.at(static_cast<std::size_t>(channel)) = voice;
    return voice;
}

void MixerOutput::Stop(Voice voice) {
    if (IsStreaming(voice)) {
        if (Mix_PausedMusic() || Mix_FadeOutMusic(kFadeMilliseconds) == 0) Mix_HaltMusic();
        _streamVoice.reset();
        return;
    }
    const auto channel = ChannelOf(voice);
    if (!channel) return;
    // The mixer fades neither a paused channel nor a silent one.
    if (Mix_Paused(*channel) || Mix_FadeOutChannel(*channel, kFadeMilliseconds) == 0) Mix_HaltChannel(*channel);
    _voices.at(static_cast<std::size_t>(*channel)).reset();
}

void MixerOutput::SetPaused(Voice voice, bool paused) {
    if (IsStreaming(voice)) return paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    if (const auto channel = ChannelOf(voice)) (paused ? Mix_Pause : Mix_Resume)(*channel);
}

void MixerOutput::SetVolume(Voice voice, float volume) {
    if (IsStreaming(voice)) {
        Mix_VolumeMusic(ToMixerVolume(volume));
        return;
    }
    if (const auto channel = ChannelOf(voice)) Mix_Volume(*channel, ToMixerVolume(volume));
}

MixerOutput::VoiceState MixerOutput::State(Voice voice) const {
    if (IsStreaming(voice)) return Mix_PausedMusic() ? VoiceState::Paused : VoiceState::Playing;
    const auto channel = ChannelOf(voice);
    if (!channel) return VoiceState::Ended;
    return Mix_Paused(*channel) ? VoiceState::Paused : VoiceState::Playing;
}

bool MixerOutput::IsStreaming(Voice voice) const {
    return _streamVoice == voice && Mix_PlayingMusic();
}

std::optional<int> MixerOutput::ChannelOf(Voice voice) const {
    const auto channel = static_cast<int>(std::find(_voices.begin(), _voices.end(), voice) - _voices.begin());
    if (channel == kChannels || !Mix_Playing(channel)) return std::nullopt;
    return channel;
}

}  // namespace desktop
