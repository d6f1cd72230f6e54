#pragma once

#include <cstdint>

namespace engine {

/// Random numbers that repeat for a seed on every platform (SplitMix64).
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    /// From 0 up to but not including `count`, which must be positive.
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next() >> 40) / (1 << 24); }

private:
    std::uint64_t Next() {
        std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return bits ^ (bits >> 31);
    }

    std::uint64_t _state;
};

}  // namespace engine
