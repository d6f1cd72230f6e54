/*
 * Signal processing for making sounds offline: layering, fading, filtering, reverb, trimming,
 * looping and levelling. Times are given in seconds and turned into sample counts by one shared
 * rounding function. Functions that take a signal by value return a changed copy, while those that
 * take a non-const reference work in place. The reverb is built from ring-buffer delays and the
 * same one-pole smoothing that removes rumble.
 */
#include "sounds/dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {
namespace {

/// Rises smoothly from 0 to 1 as `position` goes from 0 to `length`.
float Ease(std::size_t position, std::size_t length) {
    // Half way gives 0.5. Callers stop at length - 1, so 1 itself is not reached, and a length of
    // zero is never divided by.
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * position / length));
}

/// The share of its distance from the input that a one-pole low-pass at `hz` covers in each sample.
double Smoothing(double hz) {
    // At 25 Hz the share is about 0.0036, a slow follower; at 4500 Hz it is about 0.47.
    return 1 - std::exp(-kTau * hz / kSampleRate);
}

// A ring buffer that starts out silent. Read the oldest sample before pushing, because the push
// overwrites it. The delay must round to at least one sample: 0.0313 s makes 1380.
class DelayLine {
public:
    explicit DelayLine(double seconds) : _samples(Samples(seconds)) {}

    double Oldest() const { return _samples[_next]; }

    void Push(double sample) {
        _samples[_next] = sample;
        if (++_next == _samples.size()) _next = 0;
    }

private:
    std::vector<double> _samples;
    std::size_t _next = 0;
};

/// Smears sharp attacks in time without changing their colour (a chain of all-pass filters).
void Diffuse(Signal& sound, double size) {
    constexpr double kFeedback = 0.6;
    for (const double seconds : {0.0047, 0.0079, 0.0127}) {
        DelayLine line(seconds * size);
        for (float& sample : sound) {
            // Both lines need the same old sample, so the push comes last. Feeding it back with
            // one sign and forward with the other is what keeps all frequencies equally loud.
            const double fed = sample + kFeedback * line.Oldest();
            sample = static_cast<float>(line.Oldest() - kFeedback * fed);
            line.Push(fed);
        }
    }
}

/// The mean square of the loudest tenth of a second.
double LoudestPower(const Signal& sound) {
    const std::size_t window = Samples(0.1);
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        energy += sound[i] * sound[i];
        // Drops the sample that leaves the window, so the sum slides along without being
        // recomputed. A sound shorter than the window is still divided by all 4410 samples and so
        // counts as quieter.
        if (i >= window) energy -= sound[i - window] * sound[i - window];
        most = std::max(most, energy);
    }
    return most / window;
}

}  // namespace

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

void Add(Signal& track, const Signal& sound, double at, double gain) {
    const std::size_t start = Samples(at);
    // Grows the track when the sound runs past its end, and never shortens it. The start time must
    // not be negative.
    track.resize(std::max(track.size(), start + sound.size()));
    for (std::size_t i = 0; i < sound.size(); ++i) track[start + i] += static_cast<float>(gain * sound[i]);
}

Signal Mix(const std::vector<Layer>& layers) {
    Signal track;
    for (const Layer& layer : layers) Add(track, layer.sound, layer.at, layer.gain);
    return track;
}

Signal Faded(Signal sound, double in, double out) {
    // Fades longer than the sound are cut to its length; where the two overlap, both apply.
    const std::size_t rise = std::min(Samples(in), sound.size());
    const std::size_t fall = std::min(Samples(out), sound.size());
    for (std::size_t i = 0; i < rise; ++i) sound[i] *= Ease(i, rise);
    for (std::size_t i = 0; i < fall; ++i) sound[sound.size() - 1 - i] *= Ease(i, fall);
    return sound;
}

Signal WithoutRumble(Signal sound) {
    const double smoothing = Smoothing(25);
    double rumble = 0;
    for (float& sample : sound) {
        // Follows only the slow drift, which is then subtracted, leaving the faster movement.
        rumble += smoothing * (sample - rumble);
        sample -= static_cast<float>(rumble);
    }
    return sound;
}

// Returns the echoes alone, without the dry sound, so a caller who wants both has to mix them.
Signal Reverb(const Signal& sound, double seconds, double size) {
    constexpr std::array kPaths{0.0313, 0.0379, 0.0431, 0.0533, 0.0617, 0.0719, 0.0839, 0.0971};
    constexpr std::size_t kCount = kPaths.size();
    const double damping = Smoothing(4500);

    std::vector<DelayLine> lines;
    std::array<double, kCount> losses{};
    for (std::size_t i = 0; i < kCount; ++i) {
        lines.emplace_back(kPaths[i] * size);
        // Gain for one trip, set so that echoes fall to a thousandth (-60 dB) after the given
        // seconds. For 2 s at size 1, the first path makes about 64 trips and keeps about 0.90
        // each time.
        losses[i] = std::pow(0.001, kPaths[i] * size / seconds);
    }

    Signal wet = sound;
    wet.resize(sound.size() + Samples(1.5 * seconds));
    Diffuse(wet, size);

    // A feedback delay network: every path feeds all the others through a reflection that keeps the energy.
    std::array<double, kCount> echoes{};
    for (float& sample : wet) {
        double sum = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            // Each echo is also the state of its own low-pass, so high notes die away sooner than
            // low ones.
            echoes[i] += damping * (losses[i] * lines[i].Oldest() - echoes[i]);
            sum += echoes[i];
        }
        // A second loop, because the reflection needs the sum over all paths before any is fed.
        for (std::size_t i = 0; i < kCount; ++i) {
            lines[i].Push((i % 2 == 0 ? sample : -sample) + echoes[i] - 2 * sum / kCount);
        }
        sample = static_cast<float>(sum / std::sqrt(kCount));
    }
    return wet;
}

// Cuts the tail that stays below 0.2% of the peak. In pure silence the threshold is zero, nothing
// is below it, and the length stays.
Signal Trimmed(Signal sound) {
    float peak = 0;
    for (const float sample : sound) peak = std::max(peak, std::abs(sample));
    while (!sound.empty() && std::abs(sound.back()) < 0.002f * peak) sound.pop_back();
    return Faded(std::move(sound), 0, 0.03);
}

void CloseLoop(std::vector<Signal>& channels, double seconds) {
    const std::size_t length = Samples(seconds);
    for (Signal& channel : channels) {
        // Folds what rings on past the end back onto the beginning: in a loop of 4 s, sample
        // 180000 is added to sample 3600.
        for (std::size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
        channel.resize(length);
    }

    // Looking only backwards from the end keeps the attack of the first note whole.
    const auto offZero = [&](std::size_t i) {
        float sum = 0;
        for (const Signal& channel : channels) sum += std::abs(channel[i]);
        return sum;
    };
    std::size_t start = length - 1;
    // Searches the last 20 ms for the point where all channels together are closest to zero. The
    // min keeps the unsigned subtraction from wrapping in a shorter loop.
    for (std::size_t i = length - std::min(length, Samples(0.02)); i < length; ++i) {
        if (offZero(i) < offZero(start)) start = i;
    }
    for (Signal& channel : channels) {
        // All channels turn by the same amount, or left and right would drift apart.
        std::rotate(channel.begin(), channel.begin() + static_cast<std::ptrdiff_t>(start), channel.end());
    }
}

void SetLoudness(std::vector<Signal>& channels, double decibels) {
    double power = 0;
    for (const Signal& channel : channels) power = std::max(power, LoudestPower(channel));
    // The loudest channel sets one gain for all, which keeps the stereo balance. At -20 dB the
    // target is 0.1; a power of 0.04 is a level of 0.2, so the gain is 0.5.
    const auto gain = static_cast<float>(std::pow(10, decibels / 20) / std::sqrt(power));
    for (Signal& channel : channels) {
        for (float& sample : channel) sample *= gain;
    }
}

}  // namespace sounds
