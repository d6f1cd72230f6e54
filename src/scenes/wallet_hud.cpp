/*
 * Builds the strip that shows lives and coins, for the menus and for the shop page. WalletStrip
 * makes the two read-outs and hands their texts and icons to MainMenuHUDUI. AddWalletHud puts a
 * strip on a canvas of its own and, when given a shop, turns both read-outs into shortcuts to its
 * sections, so BuildShop has to run first.
 */
#include "scenes/wallet_hud.h"

#include "game/menus/main_menu_hud.h"
#include "scenes/kit.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

// Two read-outs and the gap between them fill the strip: (920 - 32) / 2 = 444 each.
constexpr Vec2 kReadOutSize{(kit::kDialogWidth - kit::kGap) / 2, kit::kTouchSize};
constexpr float kIconSize = 96;
constexpr Vec2 kIconOffset{kit::kGapSmall + kIconSize / 2, 0};

/// `side` is -1 for the left half of the strip and 1 for the right.
engine::Text& ReadOut(Object& strip, std::string name, float side) {
    Object& box =
        kit::Box(strip, std::move(name), kit::kGlassBox)
            .Place(anchor::kBottom, {side * (kReadOutSize.x + kit::kGap) / 2, kReadOutSize.y / 2 + kit::kGapSmall},
                   kReadOutSize);
    engine::Text& amount = kit::Label(box, "Amount", "", kit::kHeading);
    // The text starts at 96 + 16 = 112, just where the icon ends: its centre is at 64 and half its
    // width is 48.
    amount.Owner().Stretch({kIconSize + kit::kGapSmall, kit::kGapSmall});
    return amount;
}

Object& IconBeside(const engine::Text& amount, const std::string& icon) {
    return kit::Icon(*amount.Owner().Parent(), icon, anchor::kLeft, kIconOffset, kIconSize).Owner();
}

/// Makes a whole read-out a button, and says so with a plus.
void MakeShortcut(Object& readOut, kit::Action action) {
    constexpr float kPlusSize = 76;
    readOut.Add<engine::Button>().onClick.Attach(std::move(action));
    engine::BoxStyle badge = kit::Reward.face;
    // Half the size makes the badge a full circle. The style is a copy, so the shared one keeps
    // its radius.
    badge.radius = kPlusSize / 2;
    Object& plus =
        kit::Box(readOut, "Plus", badge).Place(anchor::kRight, {-kit::kTouchSize / 2, 0}, {kPlusSize, kPlusSize});
    kit::Icon(plus, "plus", anchor::kCenter, {}, kPlusSize * 0.6f, kit::Reward.ink);
}

Object& MenuWallet(Object& root) {
    return WalletStrip(kit::SafeCanvas(root, "WalletCanvas", kit::order::kWallet));
}

}  // namespace

Object& WalletStrip(Object& parent) {
    Object& strip =
        parent.AddChild("Wallet").Place(anchor::kTop, {0, -kit::kHudStrip / 2}, {kit::kDialogWidth, kit::kHudStrip});
    auto& hud = strip.Add<game::MainMenuHUDUI>();
    hud.livesText = ReadOut(strip, "Lives", -1);
    hud.limitedIndicator = IconBeside(*hud.livesText, "life");
    // Lies exactly over the limited icon, so the two must not be active together; this one starts
    // hidden.
    hud.unlimitedIndicator = IconBeside(*hud.livesText, "life_unlimited").SetActive(false);
    hud.coinsText = ReadOut(strip, "Coins", 1);
    IconBeside(*hud.coinsText, "coin");
    return strip;
}

void AddWalletHud(Object& root) {
    MenuWallet(root);
}

void AddWalletHud(Object& root, const ShopParts& shop) {
    Object& strip = MenuWallet(root);
    auto& buttons = strip.Add<game::MainMenuHUDButtons>();
    buttons.shopPanel = shop.shopPanel;
    buttons.scrollRect = shop.scrollRect;
    buttons.livesShopStartObject = shop.livesShopStartObject;
    buttons.coinsShopStartObject = shop.coinsShopStartObject;
    // Found by the names given in WalletStrip, so renaming a read-out there means changing it here
    // too.
    MakeShortcut(*strip.FindChild("Lives"), Bind(buttons, &game::MainMenuHUDButtons::HUDLivesButton));
    MakeShortcut(*strip.FindChild("Coins"), Bind(buttons, &game::MainMenuHUDButtons::HUDCoinsButton));
}

}  // namespace scenes
