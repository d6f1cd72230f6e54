#pragma once

#include <string>

#include "engine/object.h"
#include "scenes/build_list.h"

/// Each fills the root of one scene.
namespace scenes {

void BuildSplash(engine::Object& root);
void BuildMainMenu(engine::Object& root);
void BuildLevelSelection(engine::Object& root);
void BuildLevel(engine::Object& root, const std::string& levelId, const LevelSource& levels);

}  // namespace scenes
