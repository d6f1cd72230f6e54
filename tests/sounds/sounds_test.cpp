/*
 * Checks the synthesised effects and music by measuring their samples, since nobody listens during
 * a test. Small helpers reduce a signal to numbers: its peak, its level in decibels, the levels of
 * short windows along it, and its largest sudden jump. The tests hold clips to limits on these,
 * first effects and music apart, then both together as they would be mixed. The last tests cover
 * note names and the bytes of a WAV file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <span>
#include <stdexcept>

#include "sounds/effects.h"
#include "sounds/instruments.h"
#include "sounds/music.h"
#include "sounds/wav.h"

namespace sounds {
namespace {

using Stretch = std::span<const float>;

// Whole samples only: at 44100 samples a second this is 44, not 44.1, so the 100 ms window below
// holds 4400 samples.
constexpr std::size_t kMillisecond = kSampleRate / 1000;

double Peak(Stretch samples) {
    double peak = 0;
    for (const double sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// The mean square relative to full scale: a constant 0.1 gives -20. Silence gives minus infinity,
// and an empty stretch divides zero by zero, so callers pass at least one sample.
double Decibels(Stretch samples) {
    return 10 * std::log10(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) / samples.size());
}

/// The level of each tenth of a second, every 20 ms.
std::vector<double> Levels(Signal samples) {
    constexpr std::size_t kWindow = 100 * kMillisecond;
    // Pads a short clip with silence to one full window, so the result has at least one entry and
    // taking its maximum or minimum is valid. The padding counts: a steady 50 ms sound reads 3 dB
    // lower than it would if it filled the window.
    samples.resize(std::max(samples.size(), kWindow));
    std::vector<double> levels;
    for (std::size_t i = 0; i + kWindow <= samples.size(); i += kWindow / 5) {
        levels.push_back(Decibels(Stretch(samples).subspan(i, kWindow)));
    }
    return levels;
}

/// The largest jump in a sound that has no noise in it. Differencing again and again wipes out the tones,
/// and leaves a jump at 35 times its height.
double LargestJump(Signal samples) {
    constexpr std::size_t kPasses = 8;
    // Each pass shrinks a 440 Hz tone to about 0.06 of its height. The first pass turns a step
    // into a single spike, and the other seven spread it by the binomial coefficients 1, 7, 21,
    // 35, 35, 21, 7, 1, hence the 35. Above a sixth of the sample rate a tone grows instead, so
    // bright sounds read as jumps.
    for (std::size_t i = 0; i < kPasses; ++i) std::adjacent_difference(samples.begin(), samples.end(), samples.begin());
    // Every pass leaves one more sample at the start that lacks a full history, so the first eight
    // are dropped. The signal must be at least that long.
    return Peak(Stretch(samples).subspan(kPasses)) / 35;
}

// Playing the loop twice in a row puts the seam in the middle, where LargestJump can see it. The
// jump from silence into the first sample is not part of that signal and needs its own check.
void ExpectSeamless(const Signal& loop) {
    Signal twice = loop;
    twice.insert(twice.end(), loop.begin(), loop.end());
    EXPECT_LT(LargestJump(twice), 0.0003) << "the loop clicks";
    EXPECT_LT(std::abs(loop.front()), 0.002) << "starting the loop clicks";
}

TEST(Effects, AreTheClipsTheGamePlays) {
    // A multiset, so that a name used twice fails the comparison instead of merging with its twin.
    std::multiset<std::string> names;
    std::set<Signal> sounds;
    for (const Clip& clip : Effects()) {
        names.insert(clip.name);
        ASSERT_EQ(clip.channels.size(), 1u) << clip.name;
        EXPECT_TRUE(sounds.insert(clip.channels[0]).second) << clip.name << " repeats another clip";
    }
    const std::multiset<std::string> expected{"button_1",  "button_2", "button_3", "start",    "exit",      "lock",
                                              "shortage",  "drag_1",   "drag_2",   "drag_3",   "release_1", "release_2",
                                              "release_3", "win_1",    "win_2",    "bounce_1", "bounce_2",  "bounce_3",
                                              "game_over", "stone_1",  "stone_2",  "stone_3",  "border_1",  "border_2",
                                              "brick_1",   "brick_2",  "jelly",    "pusher"};
    EXPECT_EQ(names, expected);
}

TEST(Effects, AreCleanPromptAndEvenlyLoud) {
    for (const Clip& clip : Effects()) {
        SCOPED_TRACE(clip.name);
        const Signal& samples = clip.channels[0];
        EXPECT_LT(Peak(samples), 0.7);
        EXPECT_NEAR(std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size(), 0, 1e-4) << "DC";
        // The loudest tenth of a second counts, not the average, so a long fading tail doesn't
        // make a clip seem quiet. The range is -19 to -13 dB.
        EXPECT_NEAR(std::ranges::max(Levels(samples)), -16, 3);
        EXPECT_GT(Peak(Stretch(samples).first(40 * kMillisecond)), 0.05) << "it lags behind what it answers";
        // This clip is held to the rules of a loop: it may be loud at its ends as long as they
        // meet. The others must start near zero and have faded out by their last millisecond.
        if (clip.name == "jelly") {
            ExpectSeamless(samples);
        } else {
            EXPECT_LT(Peak(Stretch(samples).first(4)), 0.002);
            EXPECT_LT(Peak(Stretch(samples).last(kMillisecond)), 0.0001);
        }
    }
}

TEST(Effects, ComeOutTheSameEveryTime) {
    // Builds the effects twice and compares the samples exactly, so unseeded randomness or state
    // left over from the first run would fail here.
    EXPECT_TRUE(std::ranges::equal(Effects(), Effects(), {}, &Clip::channels, &Clip::channels));
}

TEST(Music, IsASteadyStereoLoopWithoutASeam) {
    const Clip music = Music();
    EXPECT_EQ(music.name, "music");
    ASSERT_EQ(music.channels.size(), 2u);
    ASSERT_EQ(music.channels[0].size(), music.channels[1].size());
    EXPECT_TRUE(music.channels[0] != music.channels[1]);
    EXPECT_NEAR(Decibels(music.channels[0]), Decibels(music.channels[1]), 1);
    for (const Signal& samples : music.channels) {
        EXPECT_GE(samples.size(), 35u * kSampleRate);
        EXPECT_NEAR(std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size(), 0, 1e-4) << "DC";
        EXPECT_NEAR(Decibels(samples), -29, 3);
        // The average above could hide a gap, so the quietest tenth of a second has a floor of its
        // own.
        EXPECT_GT(std::ranges::min(Levels(samples)), -45) << "it drops out";
        ExpectSeamless(samples);
    }
}

TEST(Mix, EffectsStandAboveTheMusicAndACollisionCannotClip) {
    double musicPeak = 0;
    double musicLevel = -100;
    // The range is a member of the temporary clip, which keeps the whole clip alive for the loop.
    // Reaching the channels through a function that returns a reference might not.
    for (const Signal& samples : Music().channels) {
        musicPeak = std::max(musicPeak, Peak(samples));
        musicLevel = std::max(musicLevel, std::ranges::max(Levels(samples)));
    }

    double bouncePeak = 0;
    double obstaclePeak = 0;
    for (const Clip& clip : Effects()) {
        const Signal& samples = clip.channels[0];
        EXPECT_GT(std::ranges::max(Levels(samples)), musicLevel + 3) << clip.name;
        if (clip.name.starts_with("bounce")) bouncePeak = std::max(bouncePeak, Peak(samples));
        for (const char* obstacle : {"stone", "border", "brick", "jelly", "pusher"}) {
            if (clip.name.starts_with(obstacle)) obstaclePeak = std::max(obstaclePeak, Peak(samples));
        }
    }
    // Takes the worst case, in which a bounce, an obstacle's sound and the music peak on the same
    // sample. While the sum stays below 1, those three at full volume fit the range.
    EXPECT_LT(bouncePeak + obstaclePeak + musicPeak, 1);
}

TEST(Notes, HaveConcertPitch) {
    EXPECT_NEAR(Hz("A4"), 440, 0.01);
    // Four semitones above A4, so 440 times 2^(4/12). Bb2 lies 23 semitones below A4.
    EXPECT_NEAR(Hz("C#5"), 554.37, 0.01);
    EXPECT_NEAR(Hz("Bb2"), 116.54, 0.01);
    // In turn: nothing at all, no octave, an unknown letter, a sharp without an octave, an unknown
    // accidental and a character too many.
    for (const char* typo : {"", "A", "H4", "A#", "Ax4", "A44"}) EXPECT_THROW(Hz(typo), std::invalid_argument) << typo;
}

TEST(Wav, HoldsAHeaderAndInterleavedClampedSamples) {
    using namespace std::string_literals;
    // The suffix on the last literal makes the expected value a std::string of full length. As a
    // plain C string it would end at the first zero byte, right after the fifth character. Samples
    // alternate between the channels frame by frame, and 2.0 and -2.0 are there to be clamped.
    EXPECT_EQ(EncodeWav({"pair", {{0.25f, 2.0f}, {-0.25f, -2.0f}}}),
              "RIFF\x2C\0\0\0WAVE"
              "fmt \x10\0\0\0\x01\0\x02\0"  // PCM, two channels
              "\x44\xAC\0\0\x10\xB1\x02\0"  // 44100 frames and 176400 bytes a second
              "\x04\0\x10\0"                // four bytes a frame, 16 bits a sample
              "data\x08\0\0\0"
              "\0\x20\0\xE0\xFF\x7F\x01\x80"s);
}

TEST(Wav, ReportsAFileItCannotWrite) {
    // A device file can't have anything beneath it, so creating this path fails whatever rights
    // the test runs with.
    EXPECT_THROW(WriteWav({"blip", {{0.0f}}}, "/dev/null/sounds"), std::runtime_error);
}

}  // namespace
}  // namespace sounds
