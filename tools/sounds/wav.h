#pragma once

#include <filesystem>
#include <string>

#include "sounds/clip.h"

namespace sounds {

/// The bytes of a 16-bit PCM WAV file. Samples beyond full scale are clamped.
std::string EncodeWav(const Clip& clip);

/// Writes `NAME.wav` into `folder`. Throws `std::runtime_error` when it cannot.
void WriteWav(const Clip& clip, const std::filesystem::path& folder);

}  // namespace sounds
