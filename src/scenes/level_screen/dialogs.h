#pragma once

#include "engine/object.h"

namespace game {
class GameUIManager;
class HintConfirmPurchasePanel;
}  // namespace game

/// The panels that go on the panel stack. Each is built hidden, on a canvas, over those built before it.
namespace scenes::level_screen {

/// "PausePanel", with "ConfirmRestart" and "ConfirmQuit".
void BuildPausePanels(engine::Object& canvas, game::GameUIManager& ui);
engine::Object& BuildConfirmHome(engine::Object& canvas, game::GameUIManager& ui);
engine::Object& BuildConfirmSkip(engine::Object& canvas, game::GameUIManager& ui);
game::HintConfirmPurchasePanel& BuildConfirmHint(engine::Object& canvas);

/// "BrokenLevel": shows in place of a level whose file can't be used, and leads back to level selection.
void BuildBrokenLevelNotice(engine::Object& root);

}  // namespace scenes::level_screen
