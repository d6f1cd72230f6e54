#pragma once

#include <functional>
#include <vector>

#include "engine/app.h"
#include "game/economy/inventory_item.h"

namespace game {

/// The skins and themes, all owned, and the one of each that is in use.
///
/// Each callback has one slot, which keeps it until the next one comes: it must bear being called after its owner is
/// gone.
class InventoryManager : public engine::Manager<InventoryManager> {
public:
    using ItemCallback = std::function<void(const SharedItem&)>;

    /// Applies the stored states and equips one item of each list. Only the first call counts.
    void Initialize(ItemList skinItemList, ItemList themesItemlist);

    void SetButtonUICallbacks(std::function<void()> refreshSkinButtonsCallback,
                              std::function<void()> refreshThemeButtonsCallback);
    /// These two also call the callback at once with the item in use, which is null before `Initialize`.
    void OnSkinChanged(ItemCallback callback);
    void OnThemeChanged(ItemCallback callback);

    /// The player pressed the item's button.
    void SelectItem(const SharedItem& item);
    /// Equips the item and stores both lists, without a flush.
    void UnlockSelected(const SharedItem& item);

    /// The frames of the skin in use; empty, with a warning, when there is none.
    std::vector<engine::Sprite> GetCurrentSkinSprites() const;
    /// Null before `Initialize`.
    SharedItem GetSelectedThemeItem() const { return _themes.selected; }

    const std::vector<SharedItem>& GetSkinItems() const { return _skins.list.Items; }
    const std::vector<SharedItem>& GetThemeItems() const { return _themes.list.Items; }
    int GetSkinsCount() const { return _skins.list.Count(); }
    int GetThemesCount() const { return _themes.list.Count(); }

private:
    /// What is kept for each type of item.
    struct Shelf {
        ItemList list;
        SharedItem selected;
        std::function<void()> refreshButtons;
        ItemCallback onChanged;

        void Listen(ItemCallback callback, std::string_view logLine);
        void UpdateUI() const;
    };

    void LoadItemsData();
    void SaveAllItemsData() const;
    void CheckAllInventoryItemsState() const;
    bool AreAllItemsUnlocked() const;

    Shelf _skins;
    Shelf _themes;
    bool _isInitialized = false;
};

}  // namespace game
