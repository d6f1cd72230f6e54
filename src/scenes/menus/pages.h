#pragma once

#include "game/menus/gears/inventory_controller.h"
#include "scenes/kit.h"

/// The main menu's two pages. Each starts hidden.
namespace scenes {

/// Builds "GearsPanel", and gives the controller the containers and templates of its item buttons.
kit::PagePanel BuildGearsPage(engine::Object& canvas, game::InventoryController& inventory);
/// Builds "SettingsPanel" and, on the canvas of the dialogs, "CreditsPanel".
kit::PagePanel BuildSettingsPage(engine::Object& canvas, engine::Object& dialogs);

}  // namespace scenes
