#pragma once

#include <cstddef>
#include <numbers>
#include <vector>

#include "sounds/clip.h"

namespace sounds {

inline constexpr double kTau = 2 * std::numbers::pi;

/// The number of samples in `seconds`.
std::size_t Samples(double seconds);

/// Adds `sound` to `track` from `at` seconds on, lengthening the track as needed.
void Add(Signal& track, const Signal& sound, double at = 0, double gain = 1);

/// One ingredient of a mix, starting `at` seconds in.
struct Layer {
    Signal sound;
    double at = 0;
    double gain = 1;
};

Signal Mix(const std::vector<Layer>& layers);

/// Eases the start in and the end out, each over the given seconds, so that both ends are exactly zero.
Signal Faded(Signal sound, double in, double out);

/// Removes DC and the rumble below hearing.
Signal WithoutRumble(Signal sound);

/// The echoes alone that a soft-walled space gives back; they fall by 60 dB in `seconds`.
/// `size` scales the space (about 1), and two sizes give unrelated echoes for left and right.
Signal Reverb(const Signal& sound, double seconds, double size = 1);

/// Cuts off the end that is too quiet to hear, with a fade.
Signal Trimmed(Signal sound);

/// Makes a loop `seconds` long. What rings on past the end is laid over the start, so there is no seam, and the loop
/// is turned by a few milliseconds to begin near zero, so that starting it does not click.
void CloseLoop(std::vector<Signal>& channels, double seconds);

/// Scales the channels so that their loudest tenth of a second has an RMS level of `decibels` (0 is full scale).
void SetLoudness(std::vector<Signal>& channels, double decibels);

}  // namespace sounds
