#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing.h"

namespace game {

struct AdUnit;

enum class ItemType { SKIN, THEME };

/// Stored as its number.
enum class ItemState { LOCKED = 0, OWNED = 1, INUSE = 2 };

/// A skin or a theme. Only its state is stored; the main menu authors the rest.
struct InventoryItem {
    std::string Id{};
    ItemType Type = ItemType::SKIN;
    /// The picture on its button.
    engine::Sprite Icon{};
    /// A skin's frames, for the ghost's moods.
    std::vector<engine::Sprite> SkinAnimationSprites{};
    /// A theme's backgrounds: first the levels', then the menus'.
    std::vector<engine::Sprite> ThemeSprites{};
    engine::Color Color{1, 1, 1, 1};
    int Price = 0;
    std::shared_ptr<const game::AdUnit> AdUnit{};
    ItemState State = ItemState::LOCKED;
};

/// Items are shared, so that they outlive the main menu and everyone sees a change of state at once.
using SharedItem = std::shared_ptr<InventoryItem>;

/// The skins or the themes, in the order in which their states are stored. A copy shares the items.
struct ItemList {
    int Count() const { return static_cast<int>(Items.size()); }
    /// The states in their stored form: {"States":[2,1,1]}.
    std::string GetJson() const;
    /// Applies stored states, as far as there are both states and items. An unreadable text is reported.
    void SetList(std::string_view json);

    /// None is null.
    std::vector<SharedItem> Items;
};

}  // namespace game
