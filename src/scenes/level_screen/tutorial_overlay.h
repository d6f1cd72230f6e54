#pragma once

#include <string>

#include "engine/object.h"

namespace scenes::level_screen {

/// Builds "Tutorial", hidden: a hand that pulls the ghost for a shot towards `shotDegrees`, and a sentence that keeps
/// clear of the ghost and the goal. It takes no touches.
engine::Object& BuildTutorialOverlay(engine::Object& root, const std::string& sentence, float shotDegrees,
                                     engine::Object& ghost, engine::Object& goal);

}  // namespace scenes::level_screen
