/*
 * Ties one inventory item to one button. InitializeButton must run first, as it stores the item
 * and the controller, draws the button and attaches the press handler. A press goes to the
 * controller and is then logged to analytics; the new look comes separately, when the controller's
 * refresh methods call UpdateUI.
 */
#include "game/menus/gears/item_button.h"

#include <fmt/core.h>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/menus/gears/inventory_controller.h"

namespace game {

void ItemButtonUI::RefreshButtonUI(const InventoryItem& item) const {
    const bool inUse = item.State == ItemState::INUSE;
    const bool known = inUse || item.State == ItemState::OWNED;
    ButtonIconImage->SetSprite(item.Icon);
    // A state other than in use or owned hides the label, clears its text and logs a warning. The
    // colour is not touched then, so it stays as it was last set.
    InUseTextObj->SetActive(known);
    if (known) {
        InUseText->SetText(inUse ? InUseTextString : OwnedTextString);
        BuyButtonColorImage->color = inUse ? InUseColor : OwnedColor;
    } else {
        InUseText->SetText("");
        ULogger::LogWarning("Unhandled item state: " + (item.State == ItemState::LOCKED
                                                            ? "LOCKED"
                                                            : std::to_string(static_cast<int>(item.State))));
    }
}

void ItemButton::InitializeButton(SharedItem item, InventoryController& inventoryController) {
    _thisItem = std::move(item);
    _inventoryController = inventoryController;
    // The ItemButtonUI must already be on the same object, because the next line uses it
    // unchecked.
    _itemButtonUI = Owner().Get<ItemButtonUI>();
    _itemButtonUI->RefreshButtonUI(*_thisItem);
    _button->onClick.Attach(engine::Bind(*this, &ItemButton::OnButtonPress));
}

void ItemButton::UpdateUI() const {
    if (!_itemButtonUI) {
        return Report(
            fmt::format("Item Button UI is null when button UI of button Id {} is trying to update", _thisItem->Id));
    }
    _itemButtonUI->RefreshButtonUI(*_thisItem);
}

void ItemButton::OnButtonPress() const {
    using Events = Constants::FirebaseAnalyticsEvents;
    if (!_inventoryController) {
        return Report(
            fmt::format("Item Button or Inventory Controller is null when button Id {} is pressed", _thisItem->Id));
    }
    // Nothing is redrawn in this method, since a selection can change the look of other buttons as
    // well as this one.
    _inventoryController->SelectItem(_thisItem);
    CustomFirebaseAnalytics::SetButtonEvent(Events::ITEM_CLICK_INVENTORY_PANEL, Events::INVENTORY_ITEM_PARAM_NAME,
                                            Squeezed(_thisItem->Id));
}

}  // namespace game
