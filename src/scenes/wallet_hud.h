#pragma once

#include "engine/object.h"
#include "scenes/shop.h"

/// The coin and lives HUD: an object "Wallet" with the read-outs "Lives" and "Coins", `kit::kHudStrip` high.
namespace scenes {

/// Adds the HUD to a menu scene, in front of its pages and of the shop.
void AddWalletHud(engine::Object& root);
/// The same, and a tap on a read-out opens the shop at its section.
void AddWalletHud(engine::Object& root, const ShopParts& shop);

/// Builds the HUD along the top of `parent`, and returns it.
engine::Object& WalletStrip(engine::Object& parent);

}  // namespace scenes
