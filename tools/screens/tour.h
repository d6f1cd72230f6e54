#pragma once

#include <functional>
#include <string>

#include "support/player.h"

namespace screens {

/// Called with the game standing at one screen, which has finished popping in.
using Visitor = std::function<void(const std::string& name, support::Player& player)>;

/// Plays to every screen and panel of the game, the desktop's system screens, and each theme and skin.
void Tour(const Visitor& visit);

}  // namespace screens
