#include "sounds/music.h"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "sounds/dsp.h"
#include "sounds/instruments.h"

namespace sounds {
namespace {

constexpr double kBeatSeconds = 60.0 / 96;
constexpr int kBeatsInBar = 3;
constexpr double kBarSeconds = kBeatsInBar * kBeatSeconds;
constexpr double kLoudness = -22;

/// What the kalimba picks on each half beat: a note of the chord (0 is the lowest), or nothing.
using Picking = std::array<int, 2 * kBeatsInBar>;
constexpr int kRest = -1;
constexpr Picking kSway{kRest, kRest, 1, kRest, 2, kRest};
constexpr Picking kRipple{kRest, 0, 1, 2, 1, kRest};
constexpr Picking kClimb{kRest, 0, 1, kRest, 2, kRest};

struct Bar {
    std::string_view bass;
    std::array<std::string_view, 3> chord;
    Picking picking;
    /// Notes of one beat each, unless a colon gives the beats.
    std::string_view melody;
    /// The note a far-off ghost hums through the bar, if any.
    std::string_view hum = "";
};

constexpr auto kScore = std::to_array<Bar>({
    // The tune, ending on a question.
    {"D3", {"A3", "D4", "F4"}, kSway, "A4 D5 F5"},
    {"D3", {"B3", "D4", "G4"}, kSway, "E5:1.5 D5:0.5 B4"},
    {"Bb2", {"Bb3", "D4", "F4"}, kSway, "D5 F5 A5"},
    {"F2", {"A3", "C4", "F4"}, kSway, "G5:1.5 F5:0.5 C5"},
    {"G2", {"Bb3", "D4", "G4"}, kSway, "Bb4 D5 G5"},
    {"A2", {"A3", "D4", "F4"}, kSway, "F5:1.5 E5:0.5 D5"},
    {"G2", {"Bb3", "D4", "G4"}, kSway, "E5 G5:0.5 F5:0.5 E5:0.5 D5:0.5"},
    {"A2", {"A3", "C#4", "G4"}, kRipple, "C#5 E5:2"},
    // Its answer climbs higher and comes home.
    {"D3", {"A3", "D4", "F4"}, kRipple, "A4 D5 F5:0.5 A5:0.5"},
    {"D3", {"B3", "D4", "G4"}, kRipple, "B5:1.5 A5:0.5 G5"},
    {"Bb2", {"Bb3", "D4", "F4"}, kRipple, "F5 A5 D6"},
    {"F2", {"A3", "C4", "F4"}, kRipple, "C6:1.5 A5:0.5 F5"},
    {"G2", {"Bb3", "D4", "G4"}, kRipple, "G5 Bb5:0.5 A5:0.5 G5"},
    {"A2", {"A3", "D4", "F4"}, kRipple, "F5:1.5 E5:0.5 D5"},
    {"A2", {"A3", "C#4", "G4"}, kSway, "E5 A4 C#5"},
    {"D3", {"A3", "D4", "F4"}, kRipple, "D5:3"},
    // The bridge warms to F major, until an eerie E flat leads back to the start.
    {"Bb2", {"Bb3", "D4", "F4"}, kClimb, "F5:2 D5:0.5 F5:0.5", "Bb4"},
    {"Bb2", {"C4", "E4", "G4"}, kClimb, "G5:2 E5:0.5 G5:0.5", "C5"},
    {"A2", {"A3", "C4", "F4"}, kClimb, "A5:1.5 C6:0.5 A5", "C5"},
    {"D3", {"A3", "D4", "F4"}, kRipple, "F5:2 D5", "A4"},
    {"G2", {"Bb3", "D4", "G4"}, kClimb, "Bb5:1.5 A5:0.5 G5", "D5"},
    {"G2", {"Bb3", "Eb4", "G4"}, kClimb, "G5 Eb5 Bb4", "Bb4"},
    {"A2", {"A3", "D4", "E4"}, kClimb, "D5:2 E5", "A4"},
    {"A2", {"A3", "C#4", "E4"}, kSway, "C#5:3", "G4"},
});

/// The stereo mix as it is being played.
class Stage {
public:
    /// `pan` runs from -1 (left) to 1 (right).
    void Play(const Signal& sound, double at, double gain, double pan) {
        const double angle = (pan + 1) * kTau / 8;
        Add(_left, sound, at, gain * std::cos(angle));
        Add(_right, sound, at, gain * std::sin(angle));
    }

    /// The channels with their reverb. Each side's echoes come from the other, which widens the space.
    std::vector<Signal> Finish() const { return {Side(_left, _right, 1), Side(_right, _left, 1.13)}; }

private:
    static Signal Side(Signal near, const Signal& far, double size) {
        Add(near, Reverb(far, 2.8, size), 0, 0.3);
        return WithoutRumble(std::move(near));
    }

    Signal _left;
    Signal _right;
};

void PlayMelody(Stage& stage, const Bar& bar, double at) {
    std::istringstream notes{std::string(bar.melody)};
    double beat = 0;
    for (std::string note; notes >> note;) {
        const std::size_t colon = note.find(':');
        const double beats = colon == std::string::npos ? 1 : std::stod(note.substr(colon + 1));
        const double accent = beat == 0 ? 1 : (beats < 1 ? 0.7 : 0.85);
        stage.Play(MusicBox(Hz(note.substr(0, colon)), 1.6 + 0.7 * beats), at + beat * kBeatSeconds, accent, 0.15);
        beat += beats;
    }
    if (beat != kBeatsInBar) throw std::logic_error("the melody does not fill its bar: " + std::string(bar.melody));
}

void PlayAccompaniment(Stage& stage, const Bar& bar, double at) {
    stage.Play(Bass(Hz(bar.bass), 4), at, 0.5, 0);

    for (std::size_t step = 0; step < bar.picking.size(); ++step) {
        const int pick = bar.picking[step];
        if (pick == kRest) continue;
        stage.Play(Kalimba(Hz(bar.chord.at(static_cast<std::size_t>(pick))), 1.5), at + step * kBeatSeconds / 2,
                   step % 2 == 0 ? 0.42 : 0.32, -0.55 + 0.2 * pick);
    }

    // Two pads a hair apart in pitch, one on each side, drift slowly against each other.
    for (const std::string_view note : bar.chord) {
        for (const double side : {-1.0, 1.0}) {
            stage.Play(Pad(Hz(note) * (1 + 0.002 * side), 1.35 * kBarSeconds), at, 0.075, 0.85 * side);
        }
    }

    if (!bar.hum.empty()) {
        const Signal hum = Voice({1.1 * kBarSeconds, {Hz(bar.hum)}, {450, 850, 450}, 0.009, 5});
        stage.Play(Faded(hum, 0.6, 0), at, 0.14, 0.5);
    }
}

}  // namespace

Clip Music() {
    Stage stage;
    for (std::size_t i = 0; i < kScore.size(); ++i) {
        PlayMelody(stage, kScore[i], i * kBarSeconds);
        PlayAccompaniment(stage, kScore[i], i * kBarSeconds);
    }
    Clip clip{"music", stage.Finish()};
    CloseLoop(clip.channels, kScore.size() * kBarSeconds);
    SetLoudness(clip.channels, kLoudness);
    return clip;
}

}  // namespace sounds
