/*
 * Turns note names into frequencies and synthesises mono signals sample by sample. The struck
 * sounds are tables of partials that `Strike` sums through `AddSine`, while `Pad` layers undamped
 * sines directly. `Bubble` and `Voice` advance a running phase so that their pitch can move, and
 * `Air` filters noise. Each generator sizes its signal with `Samples` and ends in `Faded`, so that
 * it starts and stops at zero and can be mixed in without a click.
 */
#include "sounds/instruments.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "sounds/dsp.h"

namespace sounds {
namespace {

/// One way in which a body vibrates. Its frequency and its ring are multiples of the note's.
struct Partial {
    double ratio;
    double gain;
    double ring;
};

/// Adds a sine that is multiplied by `decay` at every sample. The recurrence spares a call to `sin` for each.
void AddSine(Signal& sound, double hz, double gain, double decay = 1) {
    const double step = kTau * hz / kSampleRate;
    // Each sample follows from the two before it: x[n+1] = 2d·cos(step)·x[n] - d²·x[n-1]. The
    // starting pair must be samples 0 and 1 of the damped sine, hence 0 and gain·d·sin(step).
    const double pull = 2 * decay * std::cos(step);
    double now = 0;
    double next = gain * decay * std::sin(step);
    for (float& sample : sound) {
        // Both values are tested because a sine passes through zero while it is still loud.
        if (std::abs(now) + std::abs(next) < 1e-9) break;
        sample += static_cast<float>(now);
        const double after = pull * next - decay * decay * now;
        now = next;
        next = after;
    }
}

Signal Strike(double hz, double ring, double attack, std::initializer_list<Partial> partials) {
    constexpr double kShrillHz = 9000;
    Signal sound(Samples(ring));
    for (const Partial& partial : partials) {
        // For C7 (2093 Hz) on the music box, the partial at 4 (8372 Hz) stays and the one at 6.27
        // (about 13100 Hz) is dropped.
        if (hz * partial.ratio > kShrillHz) continue;
        // The factor brings a partial down to 0.001 of its gain, or -60 dB, after `ring *
        // partial.ring` seconds: with 0.5 and 0.3, after 0.15 s.
        AddSine(sound, hz * partial.ratio, partial.gain, std::pow(0.001, 1 / (ring * partial.ring * kSampleRate)));
    }
    return Faded(std::move(sound), attack, ring / 5);
}

/// The frequency at `progress` (0 to 1), eased so that the glide rests on each of its points.
double At(const Glide& glide, double progress) {
    // The glide needs at least one point. With three, progress 0.75 gives position 1.5, halfway
    // between the second and third. With one, both indices are 0 and the pitch is constant.
    const double position = progress * static_cast<double>(glide.size() - 1);
    const auto from = static_cast<std::size_t>(position);
    const std::size_t to = std::min(from + 1, glide.size() - 1);
    const double t = position - static_cast<double>(from);
    return std::lerp(glide[from], glide[to], t * t * (3 - 2 * t));
}

}  // namespace

double Hz(std::string_view note) {
    // A letter's index is its distance from C in semitones; the dots hold the places of the
    // altered notes.
    constexpr std::string_view kOctave = "C.D.EF.G.A.B";
    const bool altered = note.size() == 3 && (note[1] == '#' || note[1] == 'b');
    // The length is tested first, so an empty string throws before any character is read.
    if ((note.size() != 2 && !altered) || note[0] < 'A' || note[0] > 'G' || note.back() < '0' || note.back() > '9') {
        throw std::invalid_argument("not a note: " + std::string(note));
    }
    // "A4" gives 9 + 48 = 57, the reference below, and "Bb2" gives 11 + 24 - 1 = 34, or about
    // 116.5 Hz.
    int semitone = static_cast<int>(kOctave.find(note[0])) + 12 * (note.back() - '0');
    if (altered) semitone += note[1] == '#' ? 1 : -1;
    constexpr int kSemitoneOfA4 = 57;
    return 440 * std::exp2((semitone - kSemitoneOfA4) / 12.0);
}

Signal MusicBox(double hz, double ring) {
    // The partials at 1 and 1.003 beat slowly against each other, 1.3 times a second at 440 Hz.
    return Strike(hz, ring, 0.003,
                  {{1, 0.85, 1}, {1.003, 0.15, 1}, {2, 0.2, 0.55}, {3, 0.07, 0.3}, {4, 0.04, 0.2}, {6.27, 0.05, 0.07}});
}

Signal Kalimba(double hz, double ring) {
    return Strike(hz, ring, 0.004, {{1, 1, 1}, {2, 0.18, 0.5}, {3, 0.06, 0.3}, {5.9, 0.08, 0.1}});
}

Signal Wood(double hz, double ring) {
    return Strike(hz, ring, 0.003, {{1, 1, 1}, {2, 0.22, 0.6}, {3.98, 0.25, 0.3}, {9.2, 0.04, 0.12}});
}

Signal Stone(double hz, double ring) {
    return Strike(hz, ring, 0.002,
                  {{0.5, 0.4, 0.8}, {1, 1, 1}, {2.32, 0.4, 0.4}, {3.87, 0.25, 0.22}, {6.1, 0.1, 0.12}});
}

Signal Bass(double hz, double ring) {
    // The overtones carry the line on small speakers.
    return Strike(hz, ring, 0.018, {{1, 1, 1}, {2, 0.5, 0.7}, {3, 0.2, 0.5}, {4, 0.08, 0.35}});
}

Signal Pad(double hz, double seconds) {
    Signal sound(Samples(seconds));
    AddSine(sound, hz, 1);
    AddSine(sound, hz * 2.003, 0.25);
    AddSine(sound, hz * 2.996, 0.1);
    AddSine(sound, hz * 4.002, 0.03);
    return Faded(std::move(sound), 0.3 * seconds, 0.4 * seconds);
}

Signal Bubble(double hz, double seconds) {
    Signal sound(Samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double progress = static_cast<double>(i) / sound.size();
        sound[i] = static_cast<float>(std::sin(phase) * std::exp(-2.5 * progress));
        // The pitch starts at half of `hz` and has covered 97% of the rise by the midpoint.
        phase += kTau * hz * (1 - 0.5 * std::exp(-7 * progress)) / kSampleRate;
    }
    return Faded(std::move(sound), 0.006, seconds / 2);
}

Signal Voice(const Syllable& syllable) {
    constexpr int kHarmonics = 6;
    constexpr double kMouthWidthHz = 260;
    Signal sound(Samples(syllable.seconds));
    double phase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double progress = static_cast<double>(i) / sound.size();
        // `seconds * progress` is the elapsed time, which makes `waverRate` a true rate per second
        // whatever the syllable's length.
        const double waver = syllable.waver * std::sin(kTau * syllable.waverRate * syllable.seconds * progress);
        const double hz = At(syllable.pitch, progress) * (1 + waver);
        const double mouth = At(syllable.mouth, progress);
        double sample = std::sin(phase);
        for (int harmonic = 2; harmonic <= kHarmonics; ++harmonic) {
            // A harmonic at the mouth's resonance keeps its full 1/harmonic level, and one 260 Hz
            // away gets half of it. The fundamental is left unweighted, so the pitch stays clear
            // for any mouth.
            const double distance = (harmonic * hz - mouth) / kMouthWidthHz;
            sample += std::sin(harmonic * phase) / (harmonic * (1 + distance * distance));
        }
        sound[i] = static_cast<float>(sample);
        // Summing the steps keeps the wave continuous while `hz` changes; multiplying `hz` by the
        // time would make the phase jump.
        phase += kTau * hz / kSampleRate;
    }
    return Faded(std::move(sound), 0.12 * syllable.seconds, 0.45 * syllable.seconds);
}

Signal Air(const Glide& centre, double seconds, double attack) {
    constexpr double kDamping = 0.6;
    // The standard fixes this engine's sequence but not its distributions', so the scaling is done by hand.
    std::mt19937 random(static_cast<std::mt19937::result_type>(centre.front()));
    Signal sound(Samples(seconds));
    double low = 0;
    double band = 0;
    double soft = 0;
    double softer = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double noise = 2.0 * static_cast<double>(random()) / std::mt19937::max() - 1;
        const double hz = At(centre, static_cast<double>(i) / sound.size());
        const double tuning = 2 * std::sin(std::numbers::pi * hz / kSampleRate);
        // A state-variable filter: `band` uses the `low` just updated, so the order of these two
        // lines matters. The two smoothing stages after it take off more of the hiss above the
        // centre.
        low += tuning * band;
        band += tuning * (noise - low - kDamping * band);
        soft += tuning * (band - soft);
        softer += tuning * (soft - softer);
        // A higher band lets more of the noise through; this evens the level out.
        sound[i] = static_cast<float>(softer / std::sqrt(tuning));
    }
    // The fade out takes up all the time after the attack, so `attack` must not exceed `seconds`.
    return Faded(std::move(sound), attack, seconds - attack);
}

}  // namespace sounds
