#pragma once

#include "engine/object.h"

namespace scenes {

/// Adds the main menu's living picture: the logo, the ghost in the skin in use ("Mascot") and some fireflies.
void AddTitle(engine::Object& screen);

}  // namespace scenes
