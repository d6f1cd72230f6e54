#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/playfield/level_file.h"

namespace authoring {

using Shot = scenes::LevelFile::Shot;

/// A level's file together with its record in the built-in configuration.
struct Level {
    /// Throws `scenes::LevelError` for a text that isn't a sound level.
    static Level FromText(int number, std::string text);
    static Level Load(int number, const std::filesystem::path& folder);

    /// Whether the moment of the shot matters.
    bool HasMovingParts() const;

    int number = 0;
    std::string id;
    std::string text;
    scenes::LevelFile file;
    int budget = 0;
    int allowanceSeconds = 0;
};

std::filesystem::path LevelPath(int number, const std::filesystem::path& folder);

/// The numbers of the levels named as in "l_ab", "7", "11-20" or "l_aa-l_aj", in order. No names mean every level.
std::vector<int> SelectLevels(const std::vector<std::string>& names);

/// A sound level's text with this solution in place of its own, and all else as it was.
std::string WithSolution(std::string text, const Shot& solution);

}  // namespace authoring
