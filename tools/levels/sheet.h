#pragma once

#include <filesystem>
#include <span>

#include "levels/level.h"

namespace authoring {

struct SheetStyle {
    int cellWidth = 200;
    int columns = 10;
    /// Draws the path of each stored solution, and the ground that movers and rotators cover.
    bool solutions = true;
};

/// Draws the levels side by side, in as many rows as they take, and saves the picture as a PNG.
void SaveSheet(std::span<const Level> levels, const SheetStyle& style, const std::filesystem::path& file);

}  // namespace authoring
