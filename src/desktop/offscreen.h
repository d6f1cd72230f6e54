#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/surface.h"

namespace desktop {

/// A surface in memory, drawn by the software renderer. It needs no display.
class Offscreen {
public:
    /// Only measuring is possible until the first `BeginFrame`, and costs no more than opening the fonts.
    explicit Offscreen(const std::filesystem::path& assetsFolder);
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen();

    platform::Surface& Surface();

    /// Clears the picture and makes it this many pixels wide, with the screen's proportions.
    void BeginFrame(int width);
    void SavePng(const std::filesystem::path& file);
    /// The colour of a pixel, counted from the upper-left corner, as 0xRRGGBB.
    std::uint32_t PixelAt(int x, int y);
    /// How many pictures and lines of text were rasterised so far.
    std::size_t RasterisationCount() const;

private:
    struct State;

    std::unique_ptr<State> _state;
};

}  // namespace desktop
