#pragma once

#include "engine/object.h"

namespace scenes {

/// Adds the picture behind everything else. It shows the theme in use, and the first theme until there is one.
void AddBackground(engine::Object& root);

}  // namespace scenes
