#pragma once

#include "engine/object.h"
#include "game/economy/inventory_item.h"

namespace game {

/// Starts the inventory once the ads layer has answered, and builds a button for each of its items.
class InventoryController : public engine::Component {
public:
    void SelectItem(const SharedItem& item) const;

    /// Only the lists of a run's first controller count.
    ItemList skinsItemList;
    engine::Ref<engine::Object> skinButtonParent;
    /// A template fills an object that is named after the item's id, and gives it an `ItemButton`.
    engine::Prefab skinButtonTemplate;
    ItemList themesItemList;
    engine::Ref<engine::Object> themeButtonParent;
    engine::Prefab themeButtonTemplate;

private:
    void OnFirstFrame() override;
    static engine::Routine StartUp(engine::Ref<InventoryController> controller, ItemList skins, ItemList themes);

    void InstantiateButtons();
    void InstantiateButtons(const std::vector<SharedItem>& items, ItemType type, engine::Object& parent,
                            const engine::Prefab& buttonTemplate);
    void RefreshSkinButtonsUI() const;
    void RefreshThemeButtonsUI() const;
};

/// The gears panel's back button, which works only while online.
class GearsPanelExit : public engine::Component {
public:
    void GearsPanelBackButton();
};

}  // namespace game
