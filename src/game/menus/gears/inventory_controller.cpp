/*
 * Brings up the inventory and its buttons in a fixed order: wait for the ads layer, initialize the
 * inventory, register the refresh callbacks, then build the buttons. The buttons come from the
 * items that the inventory returns, not from the controller's own lists. A press comes back
 * through SelectItem, which passes it on to the inventory, and the refresh callbacks redraw the
 * buttons under one container at a time.
 */
#include "game/menus/gears/inventory_controller.h"

#include "game/ads/ad_mob_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/connectivity.h"
#include "game/core/panel_manager.h"
#include "game/economy/inventory_manager.h"
#include "game/menus/gears/item_button.h"

namespace game {
namespace {

void RefreshButtons(const engine::Ref<engine::Object>& container) {
    if (!container) return;
    for (const auto& child : container->Children()) {
        // Children without an ItemButton are passed over, so a container may hold other objects
        // too.
        if (const auto* button = child->Get<ItemButton>()) button->UpdateUI();
    }
}

}  // namespace

void InventoryController::OnFirstFrame() {
    // The routine is the app's, so that a player who leaves the menu before the ads layer answers still gets a skin
    // and a theme.
    engine::App::Current().StartRoutine(StartUp(*this, skinsItemList, themesItemList));
}

// Static, with its lists by value, because it can outlive the controller: after a wait it may
// touch the controller only through the reference, once that has been checked.
engine::Routine InventoryController::StartUp(engine::Ref<InventoryController> controller, ItemList skins,
                                             ItemList themes) {
    while (!AdMobManager::Instance().IsAdMobInitialized()) co_await engine::NextFrame{};
    InventoryManager& inventory = InventoryManager::Instance();
    inventory.Initialize(std::move(skins), std::move(themes));
    // The inventory is set up by now, which needs no controller. The callbacks and buttons below
    // do, so they are dropped if it is gone.
    if (!controller) co_return;
    inventory.SetButtonUICallbacks(engine::Bind(*controller, &InventoryController::RefreshSkinButtonsUI),
                                   engine::Bind(*controller, &InventoryController::RefreshThemeButtonsUI));
    controller->InstantiateButtons();
}

void InventoryController::InstantiateButtons() {
    const InventoryManager& inventory = InventoryManager::Instance();
    InstantiateButtons(inventory.GetSkinItems(), ItemType::SKIN, *skinButtonParent, skinButtonTemplate);
    InstantiateButtons(inventory.GetThemeItems(), ItemType::THEME, *themeButtonParent, themeButtonTemplate);
}

void InventoryController::InstantiateButtons(const std::vector<SharedItem>& items, ItemType type,
                                             engine::Object& parent, const engine::Prefab& buttonTemplate) {
    for (const SharedItem& item : items) {
        parent.Instantiate(item->Id, buttonTemplate).Require<ItemButton>().InitializeButton(item, *this);
        // Until this line the button has been drawn without the type being set here, so the first
        // drawing must not depend on it.
        item->Type = type;
    }
}

void InventoryController::RefreshSkinButtonsUI() const {
    RefreshButtons(skinButtonParent);
}

void InventoryController::RefreshThemeButtonsUI() const {
    RefreshButtons(themeButtonParent);
}

void InventoryController::SelectItem(const SharedItem& item) const {
    InventoryManager::Instance().SelectItem(item);
}

void GearsPanelExit::GearsPanelBackButton() {
    if (!InternetConnection::Instance().HasInternetConnection()) return;
    PanelManager::CloseActivePanel();
    PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
}

}  // namespace game
