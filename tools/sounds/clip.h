#pragma once

#include <string>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 44100;

/// One channel of samples; full scale is -1 to 1.
using Signal = std::vector<float>;

/// A finished sound: one channel, or left and right of equal length.
struct Clip {
    std::string name;
    std::vector<Signal> channels;
};

}  // namespace sounds
