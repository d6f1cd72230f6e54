/*
 * Checks the parts that meet the machine: local time, the command line, the opening of an address
 * by another program, the locale, and sound through SDL's mixer. Environment variables, set for a
 * scope, choose the zone, the locale and the sound driver while the code under test runs. The
 * sound tests end their output in an inner scope before they quit SDL. For the looping test the
 * mixed sound goes to a file, where a gap shows as samples of zero.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <thread>

#include "desktop/files.h"
#include "desktop/linux_device.h"
#include "desktop/mixer_output.h"
#include "desktop/options.h"
#include "desktop/system_clock.h"
#include "setting.h"
#include "support/rig.h"
#include "temp_folder.h"

namespace desktop {
namespace {

using namespace std::chrono;
using testing::HasSubstr;

TEST(SystemClock, TextIsLocalAndReadsBackThroughTheRepeatedHour) {
    // Made before either zone is set, so the test fails if the zone is read once at construction.
    const SystemClock clock;
    // 00:30 UTC on the day the zone below leaves summer time, which it does at 01:00 UTC. Local
    // 02:30 therefore comes twice, an hour apart, and the offset alone tells the two apart.
    const auto first = sys_days{2026y / 10 / 25} + 30min;
    std::string inBerlin;
    {
        const Setting zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        // The 999 ms are cut off and not rounded up to 02:30:01.
        inBerlin = clock.Format(first + 999ms);
        EXPECT_EQ(inBerlin, "2026-10-25 02:30:00 +02:00");
        EXPECT_EQ(clock.Format(first + 1h), "2026-10-25 02:30:00 +01:00");
        EXPECT_EQ(clock.Parse(clock.Format(first + 1h)), first + 1h);
    }
    // In this notation a positive offset lies west of Greenwich, so local time is 3 h 30 min
    // behind UTC: 00:30 becomes 21:00 of the day before.
    const Setting zone("TZ", "NST3:30");
    // The text carries its own offset, so it gives the same moment in another zone.
    EXPECT_EQ(clock.Parse(inBerlin), first);
    EXPECT_EQ(clock.Format(first), "2026-10-24 21:00:00 -03:30");
    EXPECT_EQ(clock.Parse(clock.Format(first)), first);
}

TEST(SystemClock, RefusesWhatIsNotAPlausibleMoment) {
    // Some texts have the wrong shape, as those without an offset or with a space at the end.
    // Others have the right shape, but a day, hour, minute, offset or year out of range.
    for (const char* text :
         {"", "yesterday", "2026-10-25 02:30:00", "2026-10-25 02:30:00 +01:00 ", "2026-02-30 02:30:00 +01:00",
          "2026-10-25 24:30:00 +01:00", "2026-10-25 02:60:00 +01:00", "2026-10-25 02:30:00 +99:00",
          "0001-01-01 00:00:00 +00:00", "9999-01-01 00:00:00 +00:00", "2026-10-25 -2:30:00 +01:00"}) {
        EXPECT_FALSE(SystemClock().Parse(text)) << text;
    }
}

std::optional<Options> Parse(std::vector<const char*> arguments, std::ostream& out = std::cout) {
    arguments.insert(arguments.begin(), "mire-lantern");
    return ParseOptions(arguments, out);
}

TEST(Options, AreReadWithTheirDefaults) {
    const Options plain = Parse({}).value();
    EXPECT_FALSE(plain.dataFolder || plain.remoteConfig);
    EXPECT_TRUE(MachineNetwork(plain.network).IsReachable());

    // Covers both ways to give a value: as the next argument, and after an equals sign.
    const Options given = Parse({"--data-dir", "my saves", "--remote-config=absent.json", "--network", "off"}).value();
    EXPECT_EQ(given.dataFolder, "my saves");
    EXPECT_EQ(given.remoteConfig, "absent.json");
    EXPECT_FALSE(MachineNetwork(given.network).IsReachable());
    EXPECT_EQ(Parse({"--network", "system"}).value().network, NetworkMode::System);
}

TEST(Options, HelpAndVersionStartNoGameAndMistakesAreRefused) {
    std::ostringstream out;
    // A result without options means that no game is to start, and the text goes to the stream
    // that was handed in.
    EXPECT_FALSE(Parse({"--version"}, out));
    EXPECT_THAT(out.str(), testing::MatchesRegex("Mire Lantern [0-9.]+\n"));
    EXPECT_FALSE(Parse({"--help"}, out));
    EXPECT_THAT(out.str(), HasSubstr("--network on|off|system"));
    // Each is given alone, so `--data-dir` is a mistake here for want of its value.
    for (const char* mistake : {"--fast", "--network=maybe", "--data-dir", "stray"}) {
        EXPECT_THROW(Parse({mistake}), std::invalid_argument) << mistake;
    }
}

TEST(LinuxDevice, AnAddressReachesTheOpenerAsOneArgumentAndNeverAsAnOption) {
    const TempFolder folder;
    // The script puts each argument in brackets in a log beside itself, so the log shows how many
    // arguments came and where each began and ended.
    const auto opener = folder.Write("opener", "#!/bin/sh\nprintf '[%s]' \"$@\" >>\"$0.log\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    support::FakeLog log;
    LinuxDevice device(log, opener);
    // The empty text and the one that looks like an option must not reach the opener. The last
    // holds a space, a semicolon and a `$(id)` that a shell would act on.
    for (const char* url : {"", "--manual", "https://example.com/?a=$(id) b;c"}) device.OpenUrl(url);
    while (wait(nullptr) > 0) continue;
    // The children were waited for, so the log is complete. Its single pair of brackets shows that
    // one address got through, and unsplit.
    EXPECT_EQ(ReadFile(folder / "opener.log"), "[https://example.com/?a=$(id) b;c]");

    LinuxDevice(log, folder / "absent").OpenUrl("https://example.com");
    EXPECT_EQ(log.Count("cannot open https://example.com"), 1);
}

TEST(LinuxDevice, TheCultureFollowsTheLocale) {
    support::FakeLog log;
    // The encoding and the modifier are dropped, so `de_AT.UTF-8@euro` gives `de-AT`. The `C`
    // locale names no language and falls back to `en-US`, while a language without a country
    // leaves the region empty.
    for (const auto& [locale, culture, region] :
         {std::array{"de_AT.UTF-8@euro", "de-AT", "AT"}, {"C.UTF-8", "en-US", "US"}, {"eo", "eo", ""}}) {
        const Setting setting("LC_ALL", locale);
        const LinuxDevice device(log);
        EXPECT_EQ(device.Info().culture, culture);
        EXPECT_EQ(device.Info().region, region);
    }
}

TEST(MixerOutput, AnEndedVoiceHasNoHoldOnTheNextOneOfItsChannel) {
    using State = MixerOutput::VoiceState;
    const Setting driver("SDL_AUDIODRIVER", "dummy");
    {
        MixerOutput audio(support::AssetsFolder() / "sounds");
        SDL_Delay(2);  // The mixer marks a pause with its tick, so it can't pause at tick 0.
        const auto first = audio.Play("lock", 1, true);
        audio.SetPaused(first, true);
        EXPECT_EQ(audio.State(first), State::Paused);
        audio.Stop(first);

        const auto second = audio.Play("lock", 1, true);
        // `first` has ended, and its mixer channel may now serve `second`. Calls with the old
        // voice must leave the new one playing.
        audio.SetPaused(first, true);
        audio.Stop(first);
        EXPECT_EQ(audio.State(first), State::Ended);
        EXPECT_EQ(audio.State(second), State::Playing);
        EXPECT_THROW(audio.Play("absent", 1, false), std::runtime_error);

        audio.Close();
        audio.Open();
        // Opening again does not bring back a voice from before the close, while new sounds play.
        EXPECT_EQ(audio.State(second), State::Ended);
        EXPECT_EQ(audio.State(audio.Play("lock", 1, true)), State::Playing);
    }
    SDL_Quit();
}

/// What the heap holds, in bytes, the blocks it maps on their own included.
std::size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

TEST(MixerOutput, TheMusicPlaysFromItsFileBesideEveryEffect) {
    using State = MixerOutput::VoiceState;
    const Setting driver("SDL_AUDIODRIVER", "dummy");
    {
        MixerOutput audio(support::AssetsFolder() / "sounds");
        SDL_Delay(2);
        // Read once the output is open, so that the difference is what playing the music adds.
        const std::size_t heap = HeapInUse();
        const auto music = audio.Play("music", 0.5f, true);
        EXPECT_LT(HeapInUse() - heap, std::size_t{1} << 20) << "decoded whole, it takes over 7 MB";
        // More voices at once than the 8 channels that SDL_mixer starts with, so the channels have
        // to grow.
        std::vector<MixerOutput::Voice> effects(32);
        for (auto& effect : effects) effect = audio.Play("lock", 1, true);
        EXPECT_EQ(audio.State(music), State::Playing);
        EXPECT_EQ(audio.State(effects.back()), State::Playing);

        audio.SetVolume(music, 0.25f);
        // -1 asks for the volume without changing it. A quarter of SDL_mixer's 128 is 32.
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
        audio.SetPaused(music, true);
        EXPECT_EQ(audio.State(music), State::Paused);
        EXPECT_EQ(audio.State(effects.front()), State::Playing);
        audio.SetPaused(music, false);
        audio.Stop(effects.front());
        EXPECT_EQ(audio.State(music), State::Playing);

        audio.Stop(music);
        EXPECT_EQ(audio.State(music), State::Ended);
        EXPECT_EQ(audio.State(effects.back()), State::Playing);
        const auto again = audio.Play("music", 0.5f, false);
        EXPECT_EQ(audio.State(again), State::Playing);
        audio.Close();
        EXPECT_EQ(audio.State(again), State::Ended);
    }
    SDL_Quit();
}

/// The sound of a `MixerOutput` written to a file by SDL's disk driver, as fast as the mixer makes it, in place of a
/// device; and a folder with a tone in `music.wav`, long enough to play from its file.
class Recording {
public:
    /// The tone's frames. Each is stereo at 16 bits, so the file is just over the size above which a clip streams.
    static constexpr std::size_t kToneFrames = 270'000;

    Recording() {
        // A square wave, loud at every frame, so that a frame of silence shows.
        std::string samples;
        for (std::size_t frame = 0; frame < kToneFrames; ++frame) {
            // The sign changes every 50 frames, so the level is -8000 or 8000 and never 0.
            const std::int16_t level = frame / 50 % 2 ? 8000 : -8000;
            for (int channel = 0; channel < 2; ++channel) samples.append(reinterpret_cast<const char*>(&level), 2);
        }
        const auto word = [](std::uint32_t value, int bytes) {
            // Takes the first bytes in memory, which are the low ones on a little-endian machine,
            // the order that a WAV file has.
            return std::string(reinterpret_cast<char*>(&value), bytes);
        };
        // The first size leaves out the 8 bytes before its end, hence 36 plus the samples. A frame
        // has 2 channels of 2 bytes, so 4 bytes, and a second has 44100 * 4.
        folder.Write("music.wav", "RIFF" + word(36 + samples.size(), 4) + "WAVEfmt " + word(16, 4) + word(1, 2) +
                                      word(2, 2) + word(44100, 4) + word(44100 * 4, 4) + word(4, 2) + word(16, 2) +
                                      "data" + word(samples.size(), 4) + samples);
    }

    /// The left channel from the first loud frame on, once the mixer has made `frames` from there; none if it has
    /// not within a minute.
    std::vector<std::int16_t> Heard(std::size_t frames) const {
        const auto deadline = steady_clock::now() + 60s;
        for (; steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
            // The mixer is still adding to the file, so each try reads it anew. A frame takes 4
            // bytes, the left channel its first 2, and the division drops a frame that is not yet
            // whole.
            const std::string raw = ReadFile(output);
            std::vector<std::int16_t> left(raw.size() / 4);
            for (std::size_t frame = 0; frame < left.size(); ++frame) std::memcpy(&left[frame], &raw[frame * 4], 2);
            // The mixer also writes the silence before the music begins, which must not count as a
            // gap.
            const auto start = std::ranges::find_if(left, [](std::int16_t level) { return level != 0; });
            if (left.end() - start >= static_cast<std::ptrdiff_t>(frames)) return {start, start + frames};
        }
        return {};
    }

    /// Whether the frames from `first` to `last` are all as loud as the tone.
    static bool IsLoud(const std::vector<std::int16_t>& heard, std::size_t first, std::size_t last) {
        // `last` is left out, and `heard` must reach that far. Half the tone's level as the bound
        // lets a small change in mixing pass, but no silence.
        return std::all_of(heard.begin() + first, heard.begin() + last,
                           [](int level) { return std::abs(level) > 4000; });
    }

    TempFolder folder;
    std::filesystem::path output = folder / "heard.raw";

private:
    // The settings come after `output`, whose path one of them uses. They must stand before a
    // `MixerOutput` is made, so a test declares its recording first.
    Setting _driver{"SDL_AUDIODRIVER", "disk"};
    Setting _file{"SDL_DISKAUDIOFILE", output.c_str()};
    Setting _noWait{"SDL_DISKAUDIODELAY", "0"};
};

TEST(MixerOutput, LoopedMusicPlaysOnWithoutAGapAndMusicThatEndsIsToldAsEnded) {
    using State = MixerOutput::VoiceState;
    constexpr std::size_t kTone = Recording::kToneFrames;
    // In which the tone would have begun again.
    constexpr std::size_t kSecond = 44100;
    {
        const Recording recording;
        MixerOutput audio(recording.folder.path);
        const auto looped = audio.Play("music", 1, true);
        // Three lengths of the tone take in two joins of the loop, at frames 270,000 and 540,000.
        const std::vector<std::int16_t> heard = recording.Heard(3 * kTone);
        ASSERT_EQ(heard.size(), 3 * kTone) << "the music was not heard";
        EXPECT_TRUE(Recording::IsLoud(heard, 0, 3 * kTone)) << "the looped music fell silent";
        EXPECT_EQ(audio.State(looped), State::Playing);
    }
    {
        const Recording recording;
        MixerOutput audio(recording.folder.path);
        const auto once = audio.Play("music", 1, false);
        const std::vector<std::int16_t> heard = recording.Heard(kTone + kSecond);
        ASSERT_EQ(heard.size(), kTone + kSecond) << "the music was not heard";
        EXPECT_TRUE(Recording::IsLoud(heard, 0, kTone));
        // The whole second after the tone must be exact zeros, so even one stray sample fails the
        // test.
        EXPECT_EQ(std::count(heard.begin() + kTone, heard.end(), 0), kSecond) << "the music played again";
        EXPECT_EQ(audio.State(once), State::Ended);
    }
    SDL_Quit();
}

TEST(MixerOutput, IsSilentWithoutADevice) {
    // SDL knows no driver of this name, so the device can't open. Playing must still give a voice,
    // one that has already ended, and setting its volume must still return.
    const Setting driver("SDL_AUDIODRIVER", "none-such");
    {
        MixerOutput audio(support::AssetsFolder() / "sounds");
        const auto voice = audio.Play("lock", 1, true);
        audio.SetVolume(voice, 0.5f);
        EXPECT_EQ(audio.State(voice), MixerOutput::VoiceState::Ended);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace desktop
