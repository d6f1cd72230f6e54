#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/random.h"

/// What the seeded tests of the whole game share. docs/testing.md lists their settings.
namespace soak {

/// The number in an environment variable, which lengthens a run.
inline int Setting(const char* name, int usual) {
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : usual;
}

class Dice : public engine::Random {
public:
    /// Each round of a test has dice of its own, so a failing one can be told by its number and MIRE_SEED.
    explicit Dice(int round)
        : Random(static_cast<std::uint64_t>(Setting("MIRE_SEED", 1)) << 32 | static_cast<std::uint32_t>(round)) {}

    bool OneIn(int count) { return Below(count) == 0; }
    std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Below(static_cast<int>(count))); }

    template <class Range>
    auto Pick(const Range& range) {
        return *std::next(std::begin(range), static_cast<std::ptrdiff_t>(Index(std::size(range))));
    }
    template <class T>
    T Pick(std::initializer_list<T> values) {
        return Pick<std::initializer_list<T>>(values);
    }
};

}  // namespace soak
