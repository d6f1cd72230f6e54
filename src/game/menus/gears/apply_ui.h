#pragma once

#include "engine/object.h"
#include "game/economy/inventory_item.h"

namespace game {

/// Makes the image on its object show the theme in use: the menu picture in the menus, the level picture elsewhere.
/// Only the one that came last follows later changes.
class ApplyUI : public engine::Component {
public:
    /// The theme's picture for the active scene; empty where it has none.
    static engine::Sprite PictureOf(const InventoryItem& theme);

private:
    void OnFirstFrame() override { ApplyTheme(); }
    void ApplyTheme();
    void Show(const SharedItem& theme) const;
};

}  // namespace game
