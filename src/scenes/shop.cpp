/*
 * Builds the shop page with its product cards, the purchase confirmation and the two popups for a
 * shortage of lives or coins. FillCard draws a card's face and hands back its changeable parts,
 * which go to a ShopButtonManager on the page and to the popup's own script in the out-of-lives
 * dialog. Append stacks rows by letting the content's height grow, so the order of calls is the
 * order on screen. BuildShop makes the scroll area and its sections before the popups, because the
 * lives popup is wired to both. The caller receives references to the built objects in ShopParts.
 */
#include "scenes/shop.h"

#include "game/shop/shop_button_manager.h"
#include "game/shop/shop_panel.h"
#include "game/shop/shortage_popups.h"
#include "scenes/kit.h"
#include "scenes/wallet_hud.h"

namespace scenes {
namespace {

using engine::Bind;
using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

/// Long enough to read the popup and to tap its ad card.
constexpr int kRedirectSeconds = 10;

/// What a card says and shows. Its amount and its price come from the product table.
struct Offer {
    const char* name;
    // Handed to whichever script drives the card: ShopButtonManager on the page,
    // GetMoreLivesPanelUI in the popup.
    const char* productId;
    const char* picture;
    engine::Color accent;
    const char* unit;
    const char* description;
    // Chooses the price tag: a coin beside an empty price when true, a "Watch ad" caption
    // otherwise.
    bool costsCoins = false;
};

// Used both on the page and in the out-of-lives popup, so a change here reaches both.
constexpr Offer kLivesForAd{"Lives For Ad", "Product2", "lives_few", kit::kCoral, "lives", "A second wind,\nfor free"};
constexpr Offer kLivesForCoins{"Lives For Coins",          "Product4", "lives_many", kit::kCoral, "lives",
                               "Enough for\na long night", true};
constexpr Offer kCoinsForAd{"Coins For Ad", "Product3", "coins_pile",
                            kit::kAmber,    "coins",    "For hints, skips\nand lives"};

/// A picture in front of slowly turning rays.
void Showpiece(Object& parent, const std::string& icon, Vec2 anchorPoint, Vec2 offset, float size, engine::Color glow) {
    constexpr float kSecondsPerTurn = 40;
    // The rays are added before the icon so that they lie behind it, and are a quarter larger so
    // that they show around it: 400 for a picture of 320.
    Object& rays = kit::Picture(parent, "ui/rays", anchorPoint, offset, Vec2{size, size} * 1.25f, glow).Owner();
    // A whole turn ends at the angle it began with, so the loop restarts without a jump.
    kit::Loop(rays, kSecondsPerTurn, [](Object& object, float t) { object.rotation = -360 * t; });
    kit::Icon(parent, icon, anchorPoint, offset, size);
}

// The parts of a card that a script fills in or listens to. They are references into the card, so
// they are valid no longer than its objects are.
struct CardFace {
    engine::Button& button;
    engine::Text& quantity;
    engine::Text& price;
    engine::Text& description;
};

/// Fills `card` with one large button: the picture beside the amount, and the price below them.
CardFace FillCard(Object& card, const Offer& offer) {
    // The layout below is worked out from this size, so the card must have been given its size
    // before it comes here.
    const Vec2 size = card.sizeDelta;
    const engine::BoxStyle box{engine::Lerp(kit::kRaised, kit::kViolet, 0.16f), kit::kPanel, kit::kRadius, kit::kBorder,
                               engine::Lerp(kit::kLine, offer.accent, 0.35f)};
    Object& face = kit::Box(card, "Buy", box).Stretch();

    // The upper part is what the price tag and one gap leave. A shop card of 920 by 690 gives 690
    // - 150 - 32 = 508, so the picture gets a square of 508 on the left. It measures about 386
    // itself, and its rays about 483, which still fits.
    const float showHeight = size.y - kit::kButtonHeight - kit::kGap;
    const float pictureSize = showHeight * 0.76f;
    Showpiece(face, offer.picture, anchor::kTopLeft, {showHeight / 2, -showHeight / 2}, pictureSize, offer.accent);

    // The text column takes the remaining width, 920 - 508 - 32 = 380 on a shop card, and ends one
    // gap from the right edge.
    const float textWidth = size.x - showHeight - kit::kGap;
    // Here y counts upwards from the middle of the upper part. The quantity, at 95 with a height
    // of 190, covers 0 to 190; the unit, at -20 with a height of 76, covers -58 to 18.
    const auto line = [&](std::string name, std::string text, const engine::TextStyle& style, float y,
                          float height) -> engine::Text& {
        engine::Text& label = kit::Label(face, std::move(name), std::move(text), style);
        label.Owner().Place(anchor::kTopRight, {-kit::kGap - textWidth / 2, y - showHeight / 2}, {textWidth, height});
        return label;
    };
    engine::Text& quantity = line("Quantity", "", {.size = 150, .color = kit::kWhite}, 95, 190);
    line("Unit", offer.unit, kit::Colored(kit::kHeading, engine::Lerp(offer.accent, kit::kWhite, 0.25f)), -20, 76);
    engine::Text& description = line("Description", offer.description, kit::kCaption, -120, 104);

    engine::Button& tag = kit::Button(face, offer.costsCoins ? kit::ButtonSpec{"Price", kit::Primary, {}, "coin"}
                                                             : kit::ButtonSpec{"Watch ad", kit::Reward, {}, "ad"});
    // The tag looks like a button but leaves touches to the one added to the whole face below, so
    // that a tap anywhere on the card counts.
    tag.takesTouches = false;
    tag.Owner().Place(anchor::kBottom, {0, kit::kGap + kit::kButtonHeight / 2},
                      {size.x - 2 * kit::kGap, kit::kButtonHeight});
    engine::Text& price = *tag.Owner().GetInChildren<engine::Text>();
    if (offer.costsCoins) {
        // Clears the spec's caption, so that the word "Price" doesn't stand where the amount
        // belongs.
        price.SetText("");
        // The button's ink turns its icon into a dark disc, against which a golden coin stands out.
        Object& disc = *price.Owner().Parent()->FindChild("coin");
        disc.sizeDelta = {84, 84};
        // A coin of 72 on a disc of 84 leaves a dark rim of 6.
        kit::Icon(disc, "coin", anchor::kCenter, {}, 72);
    }
    return {face.Add<engine::Button>(), quantity, price, description};
}

/// Adds a row at the end of a scroll view's content.
Object& Append(Object& content, std::string name, float height) {
    // The old height is where the new row starts, so it is read before the height grows. In an
    // empty content of height 0, a heading of 100 has its centre at -50 and leaves the height at
    // 132; a card of 690 after it has its centre at -132 - 345 = -477 and leaves 854.
    const float top = content.sizeDelta.y;
    content.sizeDelta.y += height + kit::kGap;
    return content.AddChild(std::move(name)).Place(anchor::kTop, {0, -top - height / 2}, {kit::kDialogWidth, height});
}

// The returned row also marks where its section starts, for whatever scrolls to it.
Object& SectionHeading(Object& content, const std::string& title, const std::string& icon) {
    constexpr float kIconSize = 84;
    constexpr float kRuleStart = 310;
    Object& row = Append(content, title + " Section", kIconSize + kit::kGapSmall);
    kit::Icon(row, icon, anchor::kLeft, {kIconSize / 2, 0}, kIconSize);
    kit::Label(row, "Title", title, kit::Aligned(kit::kHeading, engine::Align::Left))
        .Owner()
        .Stretch({kIconSize + kit::kGapSmall, 0});
    // The rule runs from 310 to the right edge and is 920 - 310 = 610 long. The title starts at 84
    // + 16 = 100, so one wider than 210 would run into the rule.
    const float ruleLength = kit::kDialogWidth - kRuleStart;
    kit::Box(row, "Rule", {kit::kLine, kit::kLine, kit::kBorder})
        .Place(anchor::kRight, {-ruleLength / 2, 0}, {ruleLength, kit::kBorder});
    return row;
}

void ShopCard(Object& content, const Offer& offer) {
    constexpr float kHeight = 690;
    Object& card = Append(content, offer.name, kHeight);
    const CardFace face = FillCard(card, offer);
    auto& manager = card.Add<game::ShopButtonManager>();
    manager.productQuantityText = face.quantity;
    manager.productPriceText = face.price;
    manager.productContentText = face.description;
    manager.buyButton = face.button;
    manager.thisProductId = offer.productId;
}

// The controller sits on the shop page, while the panel it is given is a dialog on the other
// canvas. It is created first because the dialog's buttons are bound to it.
game::ConfirmPurchaseController& BuildConfirmation(Object& dialogs, Object& shopPanel) {
    using Controller = game::ConfirmPurchaseController;
    auto& controller = shopPanel.Add<Controller>();
    const kit::DialogPanel dialog = kit::Dialog(dialogs, "ConfirmPurchase", "Get more lives?");
    Showpiece(dialog.Row("Picture", 340), kLivesForCoins.picture, anchor::kCenter, {}, 320, kLivesForCoins.accent);
    controller.confirmPanel = dialog.root;
    controller.confirmText = kit::Paragraph(dialog, "");
    kit::ButtonRow(dialog, {
                               {"Cancel", kit::Quiet, Bind(controller, &Controller::ConfirmPurchasePanelCancelButton)},
                               {"Yes", kit::Primary, Bind(controller, &Controller::ConfirmPurchasePanelYesButton)},
                           });
    return controller;
}

// Returns the timer, which starts empty. Caption and timer both stretch over the row and are kept
// apart by their alignment alone.
engine::Text& NextLifeRow(const kit::DialogPanel& dialog) {
    constexpr float kIconSize = 64;
    Object& row = dialog.Row("NextLife", kit::kTouchSize);
    row.Add<engine::Image>(kit::kWellBox);
    kit::Icon(row, "clock", anchor::kLeft, {kit::kGap + kIconSize / 2, 0}, kIconSize, kit::kMist);
    kit::Label(row, "Caption", "Next life", kit::Aligned(kit::kBody, engine::Align::Left))
        .Owner()
        .Stretch({kit::kGap + kIconSize + kit::kGapSmall, 0});
    engine::Text& timer =
        kit::Label(row, "Timer", "", kit::Aligned(kit::Colored(kit::kHeading, kit::kAmber), engine::Align::Right));
    timer.Owner().Stretch({kit::kGap, 0});
    return timer;
}

struct Popup {
    Object& root;
    engine::Button& shopButton;
};

// Spreads the popup's work over several scripts on the dialog's root, among them one for the ad
// card and the timer, one for the countdown to the shop and one for closing. The shop button gets
// no action here.
Popup BuildGetMoreLives(Object& dialogs, Object& shopPanel, engine::ScrollView& scroll, Object& livesSection) {
    const kit::DialogPanel dialog = kit::Dialog(dialogs, "GetMoreLives", "Out of lives");
    auto& ui = dialog.root.Add<game::GetMoreLivesPanelUI>();
    ui.shopAdsScript = dialog.root.Add<game::ShopAds>();
    ui.nextLifeTimerText = NextLifeRow(dialog);
    // This card has no ShopButtonManager. Its description and the caption of its tag stay as
    // FillCard sets them.
    const CardFace card = FillCard(dialog.Row("WatchAd", 600), kLivesForAd);
    ui.adEnergiesQuantityText = card.quantity;
    ui.watchAdButton = card.button;
    ui.adEnergiesProductId = kLivesForAd.productId;

    engine::Button& shopButton =
        kit::FillingButton(dialog.Row("Buttons", kit::kButtonHeight), {"Shop", kit::Primary, {}, "shop"});
    engine::Text& countdown =
        kit::Label(*shopButton.Owner().FindChild("Face"), "Countdown", "", kit::Colored(kit::kBody, kit::Primary.ink));
    countdown.Owner().Place(anchor::kRight, {-kit::kGap - kit::kTouchSize / 2, 0}, {kit::kTouchSize, kit::kTouchSize});
    auto& redirect = dialog.root.Add<game::RedirectToShopPanel>();
    redirect.countDownTime = kRedirectSeconds;
    redirect.countdownTextForOkButton = countdown;
    redirect.shopPanel = shopPanel;
    redirect.shopScrollRect = scroll;
    // Despite the field's name, this is the heading row of the lives section and not a button.
    redirect.buttonToScrollTo = livesSection;

    auto& panel = dialog.root.Add<game::GetMoreLivesPanel>();
    kit::CloseButton(dialog, Bind(panel, &game::GetMoreLivesPanel::GetMoreLivesPanelCancelButton));
    return {dialog.root, shopButton};
}

Popup BuildNotEnoughCoins(Object& dialogs, Object& shopPanel) {
    const kit::DialogPanel dialog = kit::Dialog(dialogs, "NotEnoughCoins", "Not enough coins");
    Showpiece(dialog.Row("Picture", 340), kCoinsForAd.picture, anchor::kCenter, {}, 320, kCoinsForAd.accent);
    kit::Paragraph(dialog, "Win levels to earn more, or get some for free in the shop.");

    auto& panel = dialog.root.Add<game::NotEnoughCoinsPanel>();
    // Shared by the OK button and the close button, so that both ways out do the same.
    const kit::Action close = Bind(panel, &game::NotEnoughCoinsPanel::NotEnoughCoinsPanelCancelButton);
    Object& row = dialog.Row("Buttons", kit::kButtonHeight, kit::kGap + kit::kGapSmall);
    panel.shopPanel = shopPanel;
    // Made without an action. The scene's controller attaches one, or BindNotEnoughCoinsShopButton
    // does.
    panel.shopButton = kit::FillingButton(row, {"Shop", kit::Primary, {}, "shop"});
    panel.okButton = kit::FillingButton(row, {"OK", kit::Primary, close});
    kit::CloseButton(dialog, close);
    return {dialog.root, *panel.shopButton};
}

}  // namespace

ShopParts BuildShop(Object& root) {
    const kit::PagePanel page = kit::Page(engine::Canvas::AddTo(root, "ShopCanvas", kit::order::kShop), "Shop", "Shop");
    Object& dialogs = engine::Canvas::AddTo(root, "ShopDialogs", kit::order::kShopDialogs);

    // Bright tiles and titles would show through the usual veil.
    page.root.Require<engine::Image>().color = kit::kInk;
    page.root.Add<game::ShopAds>();
    page.root.Add<game::ShopManager>().confirmPurchaseController = BuildConfirmation(dialogs, page.root);
    auto& exit = page.root.Add<game::ShopPanelExit>();
    // Starts hidden, and hangs beside the page's body rather than in it, so it is not part of the
    // scrolled cards.
    exit.mainMenuHUD = WalletStrip(*page.body.Parent()).SetActive(false);
    page.back.onClick.Attach(Bind(exit, &game::ShopPanelExit::ShopPanelBackButton));

    engine::ScrollView& scroll = kit::ScrollArea(page.body, "Cards");
    Object& content = scroll.Content();
    Object& livesSection = SectionHeading(content, "Lives", "life");
    ShopCard(content, kLivesForAd);
    ShopCard(content, kLivesForCoins);
    Object& coinsSection = SectionHeading(content, "Coins", "coin");
    ShopCard(content, kCoinsForAd);
    // Comes on top of the gap the last Append left, for a bottom margin of 32 + 64 = 96. It has to
    // follow the last card, or the next row would start lower.
    content.sizeDelta.y += kit::kGapLarge;

    const Popup lives = BuildGetMoreLives(dialogs, page.root, scroll, livesSection);
    const Popup coins = BuildNotEnoughCoins(dialogs, page.root);
    return {page.root, scroll, livesSection, coinsSection, lives.root, coins.root, lives.shopButton, coins.shopButton};
}

void BindNotEnoughCoinsShopButton(const ShopParts& shop) {
    auto& panel = shop.notEnoughCoinsPanel.Require<game::NotEnoughCoinsPanel>();
    shop.notEnoughCoinsShopButton.onClick.Attach(
        Bind(panel, &game::NotEnoughCoinsPanel::NotEnoughCoinsPanelShopButton));
}

}  // namespace scenes
