#pragma once

#include <string>

#include "game/economy/inventory_item.h"

/// The game's skins and themes. Their states are stored by position, so a new one goes at the end of its list.
namespace scenes {

/// Fresh lists, with the first item in use.
game::ItemList AuthoredSkins();
game::ItemList AuthoredThemes();

/// What players call a skin or a theme; the id itself for one that isn't ours.
std::string NameOfItem(const std::string& id);

}  // namespace scenes
