#pragma once

#include <string>

namespace game {

/// Spends a life and starts a level. Offline, or with no life left, it spends nothing, the player is told why, and the
/// answer is false.
bool PayAndEnterLevel(const std::string& levelId);

}  // namespace game
