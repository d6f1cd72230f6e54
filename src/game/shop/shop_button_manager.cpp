/*
 * Turns a shop card into a working button for one product. When the card is created, it looks its
 * product up in the shared table, keeps a copy, fills in the texts and attaches a click handler. A
 * click leads to the ShopManager for coins or to the ShopAds for an ad. Each time the card is
 * enabled, and whenever lives are regained, a card that sells lives is greyed or restored.
 */
#include "game/shop/shop_button_manager.h"

#include <fmt/core.h>

#include "game/audio/sound_manager.h"
#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/ui_helpers.h"
#include "game/economy/energy_manager.h"
#include "game/shop/products.h"
#include "game/shop/shop_panel.h"

namespace game {
namespace {

using config::BenefitType;
using config::ProductData;
using config::UnlockType;

const config::Products& AllProductData() {
    struct Cache {
        config::Products products;
    };
    config::Products& products = engine::PerApp<Cache>().products;
    // An empty table isn't taken as final: the next call asks again. Once it holds products it is
    // never replaced here.
    if (products.empty()) products = RemoteConfigManager::Instance().GetAllProductsData();
    return products;
}

// Where the text or the count is missing, the text keeps what it showed before.
void ShowCount(const engine::Ref<engine::Text>& text, std::optional<int> count) {
    if (text && count) text->SetText(CountText(count));
}

}  // namespace

void ShopButtonManager::OnCreate() {
    ReportFailure([this] { SetAndUpdateShopDataUI(); });
}

void ShopButtonManager::OnEnable() {
    WhileEnabled(EnergyManager::EnergyRegainedEvent().Subscribe([this](int /*energies*/) { DisableButtonListener(); }));
    // Lives may have changed while the card was disabled and not listening, so the state is also
    // set once right away.
    DisableButtonListener();
}

void ShopButtonManager::SetAndUpdateShopDataUI() {
    // Find gives null both for an unknown id and for an entry whose data is null, and Contains
    // tells the two apart. Only the null entry is reported; an unknown id leaves the card as the
    // scene built it.
    const ProductData* product = AllProductData().Find(thisProductId);
    if (product) {
        // The copy is kept even if the product isn't a shop product, and DisableButtonListener
        // relies on it to know whether the card sells lives.
        _thisProductData = *product;
        if (IsShopProduct(*product)) CheckUnlockTypeAndAssignItsFunctionalities(*product);
    } else if (AllProductData().Contains(thisProductId)) {
        ReportNothingToSell();
        Report("Product data is null for the " + Owner().Name() + " button");
    }
}

void ShopButtonManager::ReportNothingToSell() const {
    Report(fmt::format("Can't find product for the button {} and id {}", Owner().Name(), thisProductId));
}

void ShopButtonManager::CheckUnlockTypeAndAssignItsFunctionalities(const ProductData& product) {
    const std::optional<UnlockType> unlock = product.Unlock ? product.Unlock->Type : std::nullopt;
    if (unlock == UnlockType::COINS) {
        SetUnlockPriceText(product);
        SetBenefitQuantityText(product);
        AddCoinPaymentListener(product);
    } else if (unlock == UnlockType::AD) {
        // No price is set for an ad, so the price text stays as it was.
        SetBenefitQuantityText(product);
        AddListenerForAd(product);
    } else {
        ReportNothingToSell();
    }
}

void ShopButtonManager::SetBenefitQuantityText(const ProductData& product) const {
    if (Grants(product, BenefitType::LIVES) || Grants(product, BenefitType::COINS)) {
        ShowCount(productQuantityText, BenefitCount(product));
    }
}

void ShopButtonManager::SetUnlockPriceText(const ProductData& product) const {
    ShowCount(productPriceText, UnlockCount(product));
}

void ShopButtonManager::AddCoinPaymentListener(const ProductData& product) {
    engine::Ref<ShopManager> shop;
    // The texts are already filled in at this point. Without a ShopManager above it, the card
    // shows its price but gets no click handler.
    if (!CustomExtensions::TryGetComponentInParent(*this, shop)) {
        return Report("Can't find ShopManager for " + Owner().Name());
    }
    // The handler holds its own copy of the product, so it doesn't depend on the reference passed
    // in, which ends with this call.
    buyButton->onClick.Attach([card = engine::Ref(this), shop, product] {
        card->AcknowledgeClick();
        shop->PurchaseLivesViaCoins(product);
    });
}

void ShopButtonManager::AddListenerForAd(const ProductData& product) {
    const bool paysCoins = Grants(product, BenefitType::COINS);
    if (!paysCoins && !Grants(product, BenefitType::LIVES)) return;
    const ShowAd show = paysCoins ? &ShopAds::ShowCoinAd : &ShopAds::ShowEnergiesAd;
    // GrantableCount turns a count of 0 or less into no count. A card with a count of 3 offers an
    // ad for 3, while one with 0 still answers the click with its sound but starts no ad.
    buyButton->onClick.Attach(engine::Bind(*this, &ShopButtonManager::WatchAd, show, GrantableCount(product)));
}

void ShopButtonManager::WatchAd(ShowAd show, std::optional<int> quantity) {
    AcknowledgeClick();
    const ShopAds* ads = GetShopAdComponent();
    if (ads && quantity) (ads->*show)(*quantity);
}

ShopAds* ShopButtonManager::GetShopAdComponent() {
    // The component is looked up on the first ad click and then remembered. A failed search isn't
    // remembered, so it is repeated and reported at each click.
    if (!_shopAds && !CustomExtensions::TryGetComponentInParent(*this, _shopAds)) {
        Report(fmt::format("Can't find ShopAds for {} and id: {}", Owner().Name(), thisProductId));
    }
    return _shopAds.Get();
}

void ShopButtonManager::AcknowledgeClick() const {
    using Events = Constants::FirebaseAnalyticsEvents;
    CustomFirebaseAnalytics::SetButtonEvent(Events::ITEM_CLICK_SHOP_PANEL, Events::SHOP_ITEM_PARAM_NAME,
                                            Underscored(Owner().Name()), Events::SCENE_PARAM_NAME,
                                            Squeezed(ActiveSceneName()));
    PlayButtonSound();
}

void ShopButtonManager::DisableButtonListener() const {
    // Cards that sell anything but lives, and cards whose product wasn't found, are left alone.
    if (_thisProductData && Grants(*_thisProductData, BenefitType::LIVES)) {
        UpdateButtonUIState(EnergyManager::Instance().IsEnergiesFull());
    }
}

void ShopButtonManager::UpdateButtonUIState(bool shouldDisable) const {
    if (!buyButton) return;
    buyButton->interactable = !shouldDisable;
    // The tint goes on the card itself and not on the button's object, which has its own tint
    // while pressed, so the two don't overwrite each other.
    Owner().look.tint = shouldDisable ? disabledColor : enabledColor;
}

}  // namespace game
