/*
 * Puts one of a theme's pictures on the image of its own object. ApplyTheme hands Show to the
 * inventory as the callback for theme changes, and PictureOf chooses by scene.
 */
#include "game/menus/gears/apply_ui.h"

#include "engine/widgets.h"
#include "game/core/ui_helpers.h"
#include "game/economy/inventory_manager.h"

namespace game {
namespace {

constexpr std::size_t kLevelPicture = 0;
constexpr std::size_t kMenuPicture = 1;

}  // namespace

engine::Sprite ApplyUI::PictureOf(const InventoryItem& theme) {
    const std::size_t index = IsInMenus() ? kMenuPicture : kLevelPicture;
    // A theme with a single picture has no index 1, so in the menus this gives an empty sprite and
    // Show leaves the image as it was.
    return index < theme.ThemeSprites.size() ? theme.ThemeSprites[index] : engine::Sprite{};
}

void ApplyUI::ApplyTheme() {
    InventoryManager::Instance().OnThemeChanged(engine::Bind(*this, &ApplyUI::Show));
}

void ApplyUI::Show(const SharedItem& theme) const {
    auto* image = Owner().Get<engine::Image>();
    if (!image || !theme) return;
    if (const engine::Sprite picture = PictureOf(*theme)) image->SetSprite(picture);
}

}  // namespace game
