#pragma once

#include "engine/object.h"

/// Each adds a button to the bottom-left corner that unfolds a debug menu. A release build shows neither.
namespace scenes {

void AddMainMenuDebugMenu(engine::Object& root);
void AddLevelDebugMenu(engine::Object& root, engine::Object& gameOverPanel, engine::Object& winnerPanel);

}  // namespace scenes
