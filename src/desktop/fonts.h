#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "desktop/sdl.h"
#include "platform/surface.h"

namespace desktop {

/// The game's typeface in both weights.
class Fonts {
public:
    /// Throws when a font file is missing.
    explicit Fonts(const std::filesystem::path& folder);
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    /// The advance of one line in ems.
    float Measure(std::string_view text, platform::FontWeight weight);
    /// One line in white, `size` pixels to the em. Null for text that takes no room.
    Owned<SDL_Surface> Rasterise(std::string_view text, platform::FontWeight weight, float size);

private:
    class Face;

    std::array<std::unique_ptr<Face>, 2> _faces;
};

}  // namespace desktop
