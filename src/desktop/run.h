#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/scenes.h"

namespace desktop {

/// What the desktop needs to know of the game.
struct Game {
    std::function<std::vector<engine::SceneDefinition>(const std::filesystem::path& assetsFolder)> buildList;
    /// What the back end serves when it is given no file.
    std::function<std::map<std::string, std::string>()> builtInRemoteValues;
};

/// Plays the game in a window until it quits, and returns the exit code: 1 also when the quit could not save. A failure
/// is one line on the standard error, which a refused start shows in a box as well where there is a display.
int Run(std::span<const char* const> arguments, const Game& game);

}  // namespace desktop
