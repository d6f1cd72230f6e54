#pragma once

#include "engine/object.h"

namespace game {
class GameOverPanel;
class WinnerPanel;
}  // namespace game

/// The two result panels. Each is built hidden, and still has to be given the timer and its confirmations.
namespace scenes::level_screen {

game::GameOverPanel& BuildGameOverPanel(engine::Object& canvas);
/// The celebration starts from `goal`. The panel's object also carries a `WinnerPanelButtons`.
game::WinnerPanel& BuildWinnerPanel(engine::Object& canvas, engine::Object& goal);

}  // namespace scenes::level_screen
