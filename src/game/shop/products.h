#pragma once

#include <optional>
#include <string>

#include "game/config/remote_documents.h"

/// Questions about a product of the remote table, any part of which may be missing.
namespace game {

inline bool IsShopProduct(const config::ProductData& product) {
    return product.ProductType == config::ProductType::SHOP;
}

inline bool Grants(const config::ProductData& product, config::BenefitType type) {
    return product.Benefit && product.Benefit->Type == type;
}

inline std::optional<int> UnlockCount(const config::ProductData& product) {
    return product.Unlock ? product.Unlock->Count : std::nullopt;
}

inline std::optional<int> BenefitCount(const config::ProductData& product) {
    return product.Benefit ? product.Benefit->Count : std::nullopt;
}

/// The benefit count, unless granting it would give the player nothing or take something away.
inline std::optional<int> GrantableCount(const config::ProductData& product) {
    const std::optional<int> count = BenefitCount(product);
    return count > 0 ? count : std::nullopt;
}

/// In decimal; empty for no count.
inline std::string CountText(std::optional<int> count) {
    return count ? std::to_string(*count) : "";
}

}  // namespace game
