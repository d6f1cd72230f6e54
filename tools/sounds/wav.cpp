/*
 * Builds a whole WAV file in memory, header first and then the samples, and writes it out in one
 * go.
 */
#include "sounds/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace sounds {
namespace {

/// WAV numbers are little-endian, whatever the machine is.
void Append16(std::string& bytes, std::size_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void Append32(std::string& bytes, std::size_t value) {
    Append16(bytes, value);
    Append16(bytes, value >> 16);
}

}  // namespace

std::string EncodeWav(const Clip& clip) {
    // Counts "WAVE" (4), the format chunk (8 + 16) and the data chunk's header (8).
    constexpr std::size_t kHeaderBytesAfterSize = 36;
    constexpr std::size_t kFormatBytes = 16;
    constexpr std::size_t kPcm = 1;
    constexpr std::size_t kBits = 16;
    // A clip without channels throws here. The first channel sets the length, so the others must
    // be at least as long.
    const std::size_t frames = clip.channels.at(0).size();
    const std::size_t frameBytes = clip.channels.size() * kBits / 8;

    std::string bytes = "RIFF";
    Append32(bytes, kHeaderBytesAfterSize + frames * frameBytes);
    bytes += "WAVEfmt ";
    Append32(bytes, kFormatBytes);
    Append16(bytes, kPcm);
    Append16(bytes, clip.channels.size());
    Append32(bytes, kSampleRate);
    Append32(bytes, kSampleRate * frameBytes);
    Append16(bytes, frameBytes);
    Append16(bytes, kBits);
    bytes += "data";
    Append32(bytes, frames * frameBytes);
    for (std::size_t i = 0; i < frames; ++i) {
        for (const Signal& channel : clip.channels) {
            // Clamping comes before scaling so that the result fits 16 bits. -1 becomes -32767,
            // stored as the bytes 01 80.
            Append16(bytes, static_cast<std::uint16_t>(std::lround(std::clamp(channel[i], -1.0f, 1.0f) * INT16_MAX)));
        }
    }
    return bytes;
}

void WriteWav(const Clip& clip, const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / (clip.name + ".wav");
    std::ofstream file(path, std::ios::binary);
    file << EncodeWav(clip);
    // Closing flushes the buffer, so the check below also catches a write that fails only at the
    // end.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace sounds
