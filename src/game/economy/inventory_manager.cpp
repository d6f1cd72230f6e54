/*
 * Keeps one equipped item on a shelf for skins and one for themes, and stores the states of both
 * lists. Initialize loads the states, settles on one item for each shelf and equips it through
 * UnlockSelected, the path that SelectItem also takes for a button press. That path updates the
 * states, runs the shelf's callbacks, checks for the achievement and then saves.
 */
#include "game/economy/inventory_manager.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/progress/achievement_rules.h"

namespace game {
namespace {

using Keys = Constants::PrefsKey;

constexpr auto kLogTag = "test";

SharedItem FirstIn(ItemState state, const ItemList& list) {
    const auto found = std::ranges::find(list.Items, state, &InventoryItem::State);
    return found == list.Items.end() ? nullptr : *found;
}

// Falls back from the first item in use to the first owned one, then to the first of the list, so
// only an empty list gives null. States 0, 1, 1 choose the second item.
SharedItem GetInUseItem(const ItemList& list) {
    if (auto inUse = FirstIn(ItemState::INUSE, list)) return inUse;
    if (auto owned = FirstIn(ItemState::OWNED, list)) return owned;
    return list.Items.empty() ? nullptr : list.Items.front();
}

/// Of several items stored as in use, only the chosen one stays so.
void UnlockAllItems(const ItemList& list, const SharedItem& chosen) {
    // Locked items become owned here as well: states 0, 2, 2 with the second item chosen turn into
    // 1, 2, 1.
    for (const auto& item : list.Items) item->State = item == chosen ? ItemState::INUSE : ItemState::OWNED;
}

bool IsUnlocked(const ItemList& list) {
    // all_of is true for an empty range, so without the first test a list with no items would
    // count as fully unlocked.
    return !list.Items.empty() && std::ranges::all_of(list.Items, [](const SharedItem& item) {
        return item->State == ItemState::OWNED || item->State == ItemState::INUSE;
    });
}

void LoadStates(ItemList& list, std::string_view key) {
    const std::string json = engine::Platform().preferences.GetString(key, "");
    ULogger::Log<InventoryManager>(kLogTag, json);
    list.SetList(json);
}

void SaveStates(const ItemList& list, std::string_view key) {
    const std::string json = list.GetJson();
    ULogger::Log<InventoryManager>(kLogTag, json);
    engine::Platform().preferences.SetString(key, json);
}

}  // namespace

void InventoryManager::Initialize(ItemList skinItemList, ItemList themesItemlist) {
    if (_isInitialized) return;
    // Set before the load, because loading ends in SaveAllItemsData, which does nothing while the
    // flag is false.
    _isInitialized = true;
    _skins.list = std::move(skinItemList);
    _themes.list = std::move(themesItemlist);
    LoadItemsData();
}

void InventoryManager::SetButtonUICallbacks(std::function<void()> refreshSkinButtonsCallback,
                                            std::function<void()> refreshThemeButtonsCallback) {
    _skins.refreshButtons = std::move(refreshSkinButtonsCallback);
    _themes.refreshButtons = std::move(refreshThemeButtonsCallback);
}

void InventoryManager::OnSkinChanged(ItemCallback callback) {
    _skins.Listen(std::move(callback), "On Skin changed is invoked...");
}

void InventoryManager::OnThemeChanged(ItemCallback callback) {
    _themes.Listen(std::move(callback), "On Theme changed is invoked...");
}

void InventoryManager::SelectItem(const SharedItem& item) {
    if (item->State == ItemState::OWNED) {
        UnlockSelected(item);
    } else if (item->State == ItemState::INUSE) {
        ULogger::Log("Already In Use...");
    } else {
        // Initialize leaves no listed item locked, so a locked one is reported and the selection
        // stays as it was.
        Report(fmt::format("Invalid item state, while selecting item {}...", item->Id));
    }
}

void InventoryManager::UnlockSelected(const SharedItem& item) {
    Shelf& shelf = item->Type == ItemType::SKIN ? _skins : _themes;
    // The old item is released before the new one is marked. In the other order, equipping the
    // item that is already selected, as LoadItemsData does, would leave it merely owned.
    if (shelf.selected) shelf.selected->State = ItemState::OWNED;
    shelf.selected = item;
    item->State = ItemState::INUSE;

    // The callbacks run once the states and the selection are final, so they can read either.
    shelf.UpdateUI();
    CheckAllInventoryItemsState();
    SaveAllItemsData();
}

std::vector<engine::Sprite> InventoryManager::GetCurrentSkinSprites() const {
    const SharedItem skin = FirstIn(ItemState::INUSE, _skins.list);
    if (!skin) {
        ULogger::LogWarning("No skin selected or in use!");
        return {};
    }
    ULogger::Log(kLogTag, "Selected Skin is not null.");
    return skin->SkinAnimationSprites;
}

void InventoryManager::Shelf::Listen(ItemCallback callback, std::string_view logLine) {
    // An empty callback is ignored, and the one set earlier keeps the slot.
    if (!callback) return;
    onChanged = std::move(callback);
    onChanged(selected);
    ULogger::Log<InventoryManager>(logLine);
}

void InventoryManager::Shelf::UpdateUI() const {
    if (refreshButtons) refreshButtons();
    if (onChanged) onChanged(selected);
}

void InventoryManager::LoadItemsData() {
    LoadStates(_skins.list, Keys::SKINS_KEY);
    LoadStates(_themes.list, Keys::THEMES_KEY);
    for (Shelf* shelf : {&_skins, &_themes}) {
        shelf->selected = GetInUseItem(shelf->list);
        UnlockAllItems(shelf->list, shelf->selected);
    }
    // Both shelves must be settled before this loop, because each UnlockSelected checks and saves
    // both lists. The braces copy the pointers, so `item` stays valid while the shelf's own
    // pointer is assigned.
    for (const SharedItem& item : {_skins.selected, _themes.selected}) {
        if (item) UnlockSelected(item);
    }
}

void InventoryManager::SaveAllItemsData() const {
    // Before Initialize the lists are empty, and saving them would overwrite the stored states.
    if (!_isInitialized) return;
    SaveStates(_skins.list, Keys::SKINS_KEY);
    SaveStates(_themes.list, Keys::THEMES_KEY);
}

// Runs each time an item is equipped, so the achievement is requested again each time while
// everything is unlocked.
void InventoryManager::CheckAllInventoryItemsState() const {
    if (!AreAllItemsUnlocked()) return;
    ULogger::LogWarning("All Skins And Themes are Unlocked on checking.");
    AllSkinsAndThemesAchievemetsManager::Instance().UnlockAllSkinsAndThemesAchivements();
}

bool InventoryManager::AreAllItemsUnlocked() const {
    return IsUnlocked(_skins.list) && IsUnlocked(_themes.list);
}

}  // namespace game
