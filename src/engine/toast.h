#pragma once

#include <string>

#include "engine/math.h"

namespace engine {

/// Shows a message at the bottom centre of the screen for some real seconds, in place of the one that was showing.
/// It lies in front of everything, system screens included, survives scene loads and takes no touches.
void ShowToast(const std::string& message, float seconds, Color background);

}  // namespace engine
