#pragma once

#include <string_view>
#include <vector>

#include "sounds/clip.h"

namespace sounds {

/// The frequency of a note such as "A4", "C#5" or "Bb2". Throws `std::invalid_argument` for anything else.
double Hz(std::string_view note);

/// Frequencies that a sound glides through, evenly spaced over its length.
using Glide = std::vector<double>;

// Struck and plucked things. `ring` is the seconds they take to die away.

Signal MusicBox(double hz, double ring);
Signal Kalimba(double hz, double ring);
Signal Wood(double hz, double ring);
Signal Stone(double hz, double ring);
Signal Bass(double hz, double ring);

/// A warm held tone that swells and ebbs.
Signal Pad(double hz, double seconds);

/// A drop of water that slides up to `hz`.
Signal Bubble(double hz, double seconds);

/// One syllable of the ghost's voice.
struct Syllable {
    double seconds = 0;
    Glide pitch;
    /// The resonance of the mouth: about 400 Hz is "oo", 800 "oh" and 1300 "ah".
    Glide mouth{400};
    /// How far the pitch wavers, as a fraction of itself, and how many times a second.
    double waver = 0;
    double waverRate = 6;
};

Signal Voice(const Syllable& syllable);

/// A band of noise around `centre` that swells for `attack` seconds and then fades: a whoosh, or grit when short.
Signal Air(const Glide& centre, double seconds, double attack);

}  // namespace sounds
