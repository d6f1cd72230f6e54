#pragma once

#include "engine/object.h"

namespace game {
class GameUIManager;
class TimerStarScript;
}  // namespace game

namespace scenes::level_screen {

/// The height of the strip at the top of a level that the HUD takes.
constexpr float kHudHeight = 255;

/// Builds the HUD and the bounce intro, and returns the level's timer.
game::TimerStarScript& BuildHud(engine::Object& root, game::GameUIManager& ui);

}  // namespace scenes::level_screen
