#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scenes.h"

namespace scenes {

/// Gives the text of a level's file by the level's id. Throws when there is none.
using LevelSource = std::function<std::string(const std::string& levelId)>;

/// Reads `<id>.json` from a folder.
LevelSource LevelsInFolder(std::filesystem::path folder);

/// Every scene of the game in build order: the splash, the main menu, level selection and the levels.
std::vector<engine::SceneDefinition> BuildList(const LevelSource& levels);

/// The built-in documents by their remote keys: what a back end serves when it has no configuration of its own.
std::map<std::string, std::string> BuiltInRemoteValues();

}  // namespace scenes
