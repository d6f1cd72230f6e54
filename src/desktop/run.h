#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "desktop/disk_writer.h"
#include "engine/scenes.h"

namespace desktop {

/// What the desktop needs to know of the game.
struct Game {
    std::function<std::vector<engine::SceneDefinition>(const std::filesystem::path& assetsFolder)> buildList;
    /// What the back end serves when it is given no file.
    std::function<std::map<std::string, std::string>()> builtInRemoteValues;
};

/// Plays the game in a window, with its data folder on `disk`, until it quits, and ends the process with the exit code:
/// 1 also when the quit could not save. Returns the exit code when there is nothing to play, such as for a refused
/// start: a failure is one line on the standard error, which a refused start shows in a box as well where there is a
/// display.
int Run(std::span<const char* const> arguments, const Game& game, Disk& disk = Disk::Real());

}  // namespace desktop
