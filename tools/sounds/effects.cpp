#include "sounds/effects.h"

#include <array>

#include "sounds/dsp.h"
#include "sounds/instruments.h"

// Pitches come from D, F, G, A and C: the music's key without its semitones, so any two effects agree.

namespace sounds {
namespace {

using Note = std::string_view;
using Instrument = Signal (*)(double hz, double length);

/// The notes one after another, `gap` seconds apart.
Signal Run(Instrument instrument, const std::vector<Note>& notes, double gap, double length) {
    Signal track;
    for (std::size_t i = 0; i < notes.size(); ++i) Add(track, instrument(Hz(notes[i]), length), gap * i);
    return track;
}

/// Sets a sound out in the marsh, with an echo that lasts `seconds`.
Signal Echoing(Signal sound, double seconds) {
    Add(sound, Reverb(sound, seconds), 0, 0.3);
    return sound;
}

Signal Button(Note note) {
    return Mix({{Bubble(Hz(note), 0.07)}, {Kalimba(Hz(note), 0.22), 0.014, 0.6}});
}

Signal Start() {
    return Echoing(Mix({{Run(Kalimba, {"D5", "F5", "A5"}, 0.065, 0.45)}, {MusicBox(Hz("D6"), 0.8), 0.195, 0.8}}), 0.8);
}

Signal Exit() {
    return Echoing(Run(Kalimba, {"A4", "D4"}, 0.09, 0.4), 0.5);
}

/// Two dull knocks on a door that stays shut.
Signal Lock() {
    const Signal knock = Mix({{Wood(Hz("D4"), 0.16)}, {Stone(Hz("G4"), 0.08), 0, 0.5}});
    return Mix({{knock}, {knock, 0.105, 0.8}});
}

/// "Uh-oh."
Signal Shortage() {
    return Echoing(Mix({{Voice({0.13, {Hz("G4"), Hz("A4"), Hz("A4")}, {1100}})},
                        {Voice({0.3, {Hz("F4"), Hz("F4"), Hz("F4"), Hz("D4")}, {900, 500}, 0.008}), 0.17}}),
                   0.5);
}

/// A band being stretched from `low` up to `high`. It is short, because letting go cuts it off.
Signal Drag(Note low, Note high) {
    return Mix({{Voice({0.28, {Hz(low), Hz(high)}, {500, 1100}, 0.018, 24})}, {Air({500, 1300}, 0.26, 0.14), 0, 0.2}});
}

/// The band twangs on the note where its drag ended, and the ghost flies off: "whee!"
Signal Release(Note low, Note high) {
    return Echoing(Mix({{Kalimba(Hz(low), 0.22)},
                        {Voice({0.26, {Hz(low), Hz(high), Hz(high)}, {700, 1700}, 0.008}), 0.025, 0.65},
                        {Air({900, 2200, 800}, 0.32, 0.05), 0, 0.45}}),
                   0.45);
}

/// A run up to a sparkling F major chord, while the ghost cheers.
Signal Win(const std::vector<Note>& run, Note cheer) {
    constexpr double kGap = 0.085;
    const double top = kGap * run.size();
    return Echoing(
        Mix({{Run(MusicBox, run, kGap, 0.8), 0, 0.8},
             {Run(Kalimba, {"F3", "C4", "A4"}, 0.015, 1.5), top, 0.4},
             {Run(MusicBox, {"F6", "A6", "C7"}, 0.1, 1.2), top, 0.4},
             {Voice({0.55, {Hz(cheer) * 0.75, Hz(cheer), Hz(cheer), Hz(cheer), Hz(cheer)}, {900, 1400}, 0.012}),
              top - kGap, 0.35}}),
        1.3);
}

/// "Boop." It comes a moment after the knock of the obstacle, so that both are heard.
Signal Bounce(Note from, Note to, const Glide& mouth) {
    return Mix({{Voice({0.14, {Hz(from), Hz(to), Hz(to)}, mouth}), 0.015}});
}

/// A sigh down the scale: sorry, never scolding.
Signal GameOver() {
    return Echoing(Mix({{Voice({0.24, {Hz("A4")}, {600, 1100, 600}})},
                        {Voice({0.24, {Hz("G4")}, {550, 1000, 550}}), 0.25},
                        {Voice({0.8, {Hz("F4"), Hz("F4"), Hz("D4"), Hz("D4")}, {600, 1000, 600, 400}, 0.016}), 0.5},
                        {Run(Kalimba, {"A5", "G5", "F5"}, 0.25, 0.7), 0, 0.3},
                        {Run(Kalimba, {"D3", "A3"}, 0.03, 1.3), 0.85, 0.5}}),
                   1.1);
}

Signal StoneHit(Note note) {
    return Mix({{Stone(Hz(note), 0.36)}, {Air({4 * Hz(note)}, 0.035, 0.002), 0, 0.3}});
}

Signal BorderHit(Note note) {
    return Mix({{Wood(Hz(note), 0.32)}, {Air({3 * Hz(note), Hz(note)}, 0.07, 0.004), 0, 0.25}});
}

/// A crack, and then the pieces tumbling down.
Signal BrickBreak(Note note, const std::vector<Note>& pieces) {
    Signal track = Mix({{Stone(Hz(note), 0.24), 0, 0.8}, {Air({6 * Hz(note), 700}, 0.18, 0.003), 0, 0.6}});
    double at = 0.05;
    double gap = 0.035;
    double gain = 0.65;
    for (const Note piece : pieces) {
        Add(track, Mix({{Stone(Hz(piece), 0.14)}, {Air({2 * Hz(piece)}, 0.03, 0.002), 0, 0.5}}), at, gain);
        at += gap;
        gap *= 1.22;
        gain *= 0.76;
    }
    return track;
}

/// A spring and a gust.
Signal Pusher() {
    return Echoing(Mix({{Bubble(Hz("D4"), 0.1), 0, 0.8},
                        {Voice({0.3, {Hz("D4"), Hz("D5"), Hz("A5")}, {700, 1500}, 0.05, 19}), 0.01, 0.6},
                        {Air({500, 2600}, 0.36, 0.09), 0, 0.6}}),
                   0.45);
}

/// Slow, thick bubbles, unevenly spaced so that the repeat is hard to notice.
Clip Jelly(double loudness) {
    struct Blob {
        Note note;
        double at;
        double gain;
    };
    constexpr double kSeconds = 2;
    constexpr auto kBlobs = std::to_array<Blob>({{"D4", 0, 1},
                                                 {"A4", 0.11, 0.6},
                                                 {"F4", 0.27, 0.85},
                                                 {"C5", 0.36, 0.4},
                                                 {"C4", 0.52, 0.95},
                                                 {"G4", 0.68, 0.7},
                                                 {"D4", 0.79, 0.8},
                                                 {"D5", 0.95, 0.35},
                                                 {"F4", 1.06, 0.9},
                                                 {"A3", 1.23, 0.9},
                                                 {"A4", 1.33, 0.55},
                                                 {"G4", 1.5, 0.75},
                                                 {"C4", 1.61, 0.8},
                                                 {"F4", 1.78, 0.65}});
    Signal track;
    for (const Blob& blob : kBlobs) {
        const double hz = Hz(blob.note);
        Add(track, Mix({{Bubble(hz, 0.19)}, {Bubble(2 * hz, 0.12), 0, 0.25}}), blob.at, blob.gain);
    }
    Clip clip{"jelly", {WithoutRumble(Echoing(track, 0.5))}};
    CloseLoop(clip.channels, kSeconds);
    SetLoudness(clip.channels, loudness);
    return clip;
}

Clip OneShot(std::string name, double loudness, Signal sound) {
    // The padding gives the filter room to settle.
    sound.resize(sound.size() + Samples(0.05));
    Clip clip{std::move(name), {Trimmed(WithoutRumble(std::move(sound)))}};
    SetLoudness(clip.channels, loudness);
    return clip;
}

}  // namespace

std::vector<Clip> Effects() {
    // A bounce, an obstacle and the music sound together, so their loudness leaves headroom for one another.
    return {
        OneShot("button_1", -17, Button("D5")),
        OneShot("button_2", -17, Button("F5")),
        OneShot("button_3", -17, Button("G5")),
        OneShot("start", -14, Start()),
        OneShot("exit", -15, Exit()),
        OneShot("lock", -17, Lock()),
        OneShot("shortage", -14, Shortage()),
        OneShot("drag_1", -17, Drag("D4", "A4")),
        OneShot("drag_2", -17, Drag("F4", "C5")),
        OneShot("drag_3", -17, Drag("C4", "G4")),
        OneShot("release_1", -15, Release("A4", "F5")),
        OneShot("release_2", -15, Release("C5", "G5")),
        OneShot("release_3", -15, Release("G4", "D5")),
        OneShot("win_1", -14, Win({"F4", "A4", "C5", "F5", "A5"}, "C5")),
        OneShot("win_2", -14, Win({"C5", "D5", "F5", "D5", "G5", "A5"}, "F5")),
        OneShot("bounce_1", -17.5, Bounce("A4", "D5", {1200, 600})),
        OneShot("bounce_2", -17.5, Bounce("C5", "F5", {700, 1400})),
        OneShot("bounce_3", -17.5, Bounce("F5", "C5", {1400, 900, 500})),
        OneShot("game_over", -14, GameOver()),
        OneShot("stone_1", -18, StoneHit("F4")),
        OneShot("stone_2", -18, StoneHit("G4")),
        OneShot("stone_3", -18, StoneHit("A4")),
        OneShot("border_1", -17, BorderHit("A3")),
        OneShot("border_2", -17, BorderHit("D4")),
        OneShot("brick_1", -18, BrickBreak("D4", {"D6", "A5", "C6", "F5", "G5", "D5"})),
        OneShot("brick_2", -18, BrickBreak("F4", {"C6", "F6", "G5", "A5", "D5", "F5"})),
        OneShot("pusher", -16, Pusher()),
        Jelly(-16),
    };
}

}  // namespace sounds
