/*
 * Builds the gears page with its two tabs: a grid of skins and a carousel of themes. The cards are
 * not made here. The inventory controller receives a parent and a template for each kind, and both
 * templates end in `FillItemCard`, which reads the name and the size of the card it is given.
 * These must therefore be set before the rest of the card is filled in. The tab bar likewise needs
 * its content object before a tab is added, because each tab creates its section in there.
 */
#include "game/menus/gears/item_button.h"
#include "game/menus/gears/tabs.h"
#include "game/menus/gears/theme_carousel.h"
#include "scenes/menus/pages.h"
#include "scenes/menus/wardrobe.h"

namespace scenes {
namespace {

using engine::Bind;
using engine::Object;
using engine::Vec2;
using game::ThemeSwipeContoller;
namespace anchor = engine::anchor;

/// The height of the strip above the sections that the tabs take.
constexpr float kTabStrip = 200;
constexpr float kStateHeight = 92;
// Two cards and the gap between them are exactly as wide as a dialog.
constexpr Vec2 kSkinCard{(kit::kDialogWidth - kit::kGap) / 2, 500};
constexpr Vec2 kThemeCard{kit::kDialogWidth, 1200};
constexpr float kSkinPicture = 284;
/// White, so that a tint gives it its colour.
constexpr engine::BoxStyle kTintedBox{{1, 1, 1, 1}, {0.86f, 0.86f, 0.9f, 1}, kit::kRadius};

/// Lights the dot of the carousel's page among its object's children.
class PageDots : public engine::Component {
public:
    explicit PageDots(ThemeSwipeContoller& carousel) : _carousel(carousel) {}

private:
    // Looks at the page anew in every frame, so the dots follow the carousel without being told of
    // a change.
    void OnLateFrame() override {
        int page = 0;
        for (const auto& dot : Owner().Children()) {
            // Pages count from 1, since `page` is raised before it is compared. The children
            // therefore have to be the dots alone, in the order of the pages.
            const bool current = ++page == _carousel->CurrentPage();
            dot->look = {.offset = {}, .scale = current ? 1 : 0.6f, .tint = current ? kit::kAmber : kit::kMist};
        }
    }

    engine::Ref<ThemeSwipeContoller> _carousel;
};

/// Makes a card the button of the item that it is named after: from the top its picture, its name and its state.
void FillItemCard(Object& card, float pictureSize, float pictureMargin, const engine::TextStyle& nameStyle) {
    // The size comes from the card, so the template must have set it by now.
    const Vec2 size = card.sizeDelta;
    card.Add<engine::Image>(kit::kCardBox);
    Object& picture =
        card.AddChild("Picture").Place(anchor::kTop, {0, -pictureMargin - pictureSize / 2}, {pictureSize, pictureSize});
    Object& state = kit::Box(card, "State", kTintedBox)
                        .Place(anchor::kBottom, {0, kit::kGap + kStateHeight / 2},
                               {kSkinCard.x - 2 * kit::kGapLarge, kStateHeight});
    const float nameBottom = kit::kGap + kStateHeight;
    // The name gets whatever height is left between the picture and the state. For a theme the
    // gaps cancel out and 1108 - kDialogWidth remains, so a wider dialog squeezes the name.
    const float nameHeight = size.y - pictureMargin - pictureSize - nameBottom;
    // The card's own name is the key under which the displayed name is looked up, so it has to be
    // the item's.
    kit::Label(card, "Name", NameOfItem(card.Name()), nameStyle)
        .Owner()
        .Place(anchor::kBottom, {0, nameBottom + nameHeight / 2}, {size.x - 2 * kit::kGap, nameHeight});
    engine::Text& label = kit::Label(state, "Label", "", {.size = kit::kBody.size, .color = kit::kInk});

    auto& look = card.Add<game::ItemButtonUI>();
    // The picture starts without a sprite and the state without a text. Both are handed over to be
    // filled in for the item.
    look.ButtonIconImage = picture.Add<engine::Image>(engine::Sprite{});
    look.BuyButtonColorImage = state.Require<engine::Image>();
    look.InUseTextObj = label.Owner();
    look.InUseText = label;
    look.OwnedColor = kit::kMist;
    look.InUseColor = kit::kAmber;
    // Added last, when the card's look is complete. The inner call comes first, because the item
    // button takes the plain button as its argument.
    card.Add<game::ItemButton>(card.Add<engine::Button>());
}

void BuildSkins(Object& section, game::InventoryController& inventory) {
    inventory.skinButtonParent = kit::HangingGrid(section, "Grid", {2, kSkinCard, {kit::kGap, kit::kGap}});
    inventory.skinButtonTemplate = [](Object& card) {
        // Comes before the filling, which measures the card by this.
        card.sizeDelta = kSkinCard;
        FillItemCard(card, kSkinPicture, kit::kGapSmall / 2, kit::kHeading);
    };
}

void AddPageDots(Object& bar, ThemeSwipeContoller& carousel, int pages) {
    constexpr float kDot = 40;
    constexpr float kStride = 64;
    Object& dots = bar.AddChild("Dots");
    for (int page = 0; page < pages; ++page) {
        // Centres the row for any number of pages: three dots lie at -64, 0 and 64, four at -96,
        // -32, 32 and 96. Without pages there are no dots.
        const float x = kStride * (static_cast<float>(page) - static_cast<float>(pages - 1) / 2);
        kit::Box(dots, std::to_string(page + 1), kTintedBox).Place(anchor::kCenter, {x, 0}, {kDot, kDot});
    }
    dots.Add<PageDots>(carousel);
}

void BuildThemes(Object& section, game::InventoryController& inventory) {
    // The window is as wide as the canvas, not as the card, so a card that slides away is cut off
    // only at the edge of the canvas.
    Object& window = section.AddChild("Carousel")
                         .Place(anchor::kTop, {0, -kThemeCard.y / 2}, {engine::Canvas::kSize.x, kThemeCard.y});
    window.clipsChildren = true;
    Object& strip = window.AddChild("Strip");
    auto& carousel = window.Add<ThemeSwipeContoller>(strip, engine::Ease::OutCubic);
    inventory.themeButtonParent = strip;
    // The step is copied when the page is built, so the template does not depend on the carousel
    // later on. A card must already be a child of the strip, as its index there decides its place:
    // card 0 lies in the middle, card 2 two steps away.
    inventory.themeButtonTemplate = [step = carousel.pageStep](Object& card) {
        card.Place(anchor::kCenter, -step * static_cast<float>(card.SiblingIndex()), kThemeCard);
        FillItemCard(card, kThemeCard.x - 2 * kit::kGap, kit::kGap, kit::kTitle);
    };

    constexpr float kArrow = kit::kButtonHeight;
    Object& bar = kit::Box(section, "Paging", kit::kGlassBox)
                      .Place(anchor::kTop, {0, -kThemeCard.y - kit::kGap - kArrow / 2}, {kit::kDialogWidth, kArrow});
    kit::IconButton(bar, {"Previous", kit::Quiet, Bind(carousel, &ThemeSwipeContoller::PreviousPage), "arrow_left"},
                    anchor::kLeft, {kArrow / 2, 0}, kArrow);
    kit::IconButton(bar, {"Next", kit::Quiet, Bind(carousel, &ThemeSwipeContoller::NextPage), "arrow_right"},
                    anchor::kRight, {-kArrow / 2, 0}, kArrow);
    // The number of dots is fixed here, so the list of themes must be complete before the page is
    // built.
    AddPageDots(bar, carousel, inventory.themesItemList.Count());
}

/// Adds a tab to the left (-1) or the right (1) of the bar's middle, and returns its section.
Object& AddTab(game::TabButtonsParent& bar, const std::string& name, const std::string& header, const std::string& icon,
               float side) {
    constexpr Vec2 kTab{kSkinCard.x - 40, kit::kTouchSize};
    constexpr float kIcon = 72;
    Object& tab =
        kit::Box(bar.Owner(), name, kTintedBox).Place(anchor::kCenter, {side * (kSkinCard.x + kit::kGap) / 2, 0}, kTab);
    kit::Icon(tab, icon, anchor::kLeft, {kit::kGap + kIcon / 2, 0}, kIcon, kit::kWhite);
    kit::Label(tab, "Label", name, kit::kHeading).Owner().Stretch({kIcon, 0}).position.x =
        kIcon / 2 + kit::kGapSmall / 2;
    // The button and its section are appended in the same call, so both have the same index among
    // their kind.
    bar.tabButtonsList.emplace_back(tab.Add<game::TabButton>(bar, header));
    return bar.TabContentTransform->AddChild(name + "Section").Stretch();
}

}  // namespace

kit::PagePanel BuildGearsPage(Object& canvas, game::InventoryController& inventory) {
    // The title stays empty because the tabs own it: it is passed to them below, and each tab
    // brings its own header.
    const kit::PagePanel page = kit::Page(canvas, "GearsPanel", "");
    page.back.onClick.Attach(
        Bind(page.back.Owner().Add<game::GearsPanelExit>(), &game::GearsPanelExit::GearsPanelBackButton));

    // An inset of half the strip at both ends, moved down by the same half, frees the whole 200 at
    // the top and nothing at the bottom.
    Object& sections = page.body.AddChild("Sections").Stretch({0, kTabStrip / 2});
    sections.position.y = -kTabStrip / 2;
    Object& bar = page.body.AddChild("Tabs").Place(anchor::kTop, {0, kit::kGapSmall - kTabStrip / 2},
                                                   {kit::kDialogWidth, kit::kTouchSize});
    auto& tabs = bar.Add<game::TabButtonsParent>();
    tabs.idleImageColor = kit::kRaised;
    tabs.hoverImageColor = kit::kLine;
    tabs.clickedImageColor = engine::Lerp(kit::kViolet, kit::kInk, 0.38f);
    tabs.gearHeaderText = page.title;
    tabs.TabContentTransform = sections;

    // Skins are added first and so become the first tab and the first section.
    BuildSkins(AddTab(tabs, "Skins", "Pick a ghost", "skin", -1), inventory);
    BuildThemes(AddTab(tabs, "Themes", "Pick a place", "theme", 1), inventory);
    return page;
}

}  // namespace scenes
