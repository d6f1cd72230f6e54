#pragma once

#include <string>

#include "engine/text.h"
#include "engine/widgets.h"
#include "game/economy/inventory_item.h"

namespace game {

class InventoryController;

/// The look of an item's button: its picture, and a label and a colour for its state.
class ItemButtonUI : public engine::Component {
public:
    void RefreshButtonUI(const InventoryItem& item) const;

    engine::Ref<engine::Image> ButtonIconImage;
    /// Takes the colour of the state.
    engine::Ref<engine::Image> BuyButtonColorImage;
    engine::Ref<engine::Object> InUseTextObj;
    engine::Ref<engine::Text> InUseText;
    engine::Color OwnedColor;
    engine::Color InUseColor;
    std::string InUseTextString = "In Use";
    std::string OwnedTextString = "Select";
};

/// Selects its skin or theme when it is pressed. Its object also carries an `ItemButtonUI`.
class ItemButton : public engine::Component {
public:
    explicit ItemButton(engine::Button& button) : _button(button) {}

    void InitializeButton(SharedItem item, InventoryController& inventoryController);
    void UpdateUI() const;

private:
    void OnButtonPress() const;

    engine::Ref<engine::Button> _button;
    SharedItem _thisItem;
    engine::Ref<InventoryController> _inventoryController;
    engine::Ref<ItemButtonUI> _itemButtonUI;
};

}  // namespace game
