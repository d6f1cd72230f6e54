/*
 * Puts together the level selection: a scrolling board of level tiles between a header and a large
 * play button, with the wallet, the legal gate and the shop beside them. No tile is made here. The
 * panel is handed a template that furnishes one tile and a function that lights one up, and both
 * work on the fields of the tile's `LevelButtonUIManager`, so a tile has to be furnished before it
 * can be lit up. The panel is added before the other parts because the buttons bind to it and its
 * fields are filled from what the builders return.
 */
#include "game/menus/level_selection.h"

#include "game/menus/rich_text_link_handler.h"
#include "game/shop/shortage_popups.h"
#include "scenes/background.h"
#include "scenes/kit.h"
#include "scenes/screens.h"
#include "scenes/shop.h"
#include "scenes/wallet_hud.h"

namespace scenes {
namespace {

using engine::Bind;
using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

// Four columns take 4 * 196 + 3 * 28 = 868 units, which has to fit between the borders of the
// board.
constexpr engine::Grid::Layout kGrid{
    .columns = 4, .cellSize = {196, 212}, .spacing = {28, 30}, .paddingTop = kit::kGap, .paddingBottom = kit::kGap};
constexpr Vec2 kPlaySize{620, 180};
// The play button's height with a large gap above and below it. The board ends where this strip
// begins.
constexpr float kFooter = kPlaySize.y + 2 * kit::kGapLarge;

constexpr float kTileLip = 10;
constexpr int kStars = 3;

/// Sunken with a padlock while the level is locked; raised, with its number and its stars, once it is open.
class LevelTile {
public:
    // Furnishes an object that the caller has made. Both looks are built on every tile and handed
    // to the manager, and nothing here chooses between them.
    void operator()(Object& tile) const {
        tile.Add<engine::Button>();
        tile.Add<game::LevelSelectionButton>();
        auto& ui = tile.Add<game::LevelButtonUIManager>();

        Object& lock = kit::Box(tile, "Lock", kLockedBox).Stretch();
        lock.AddChild("Padlock")
            .Place(anchor::kCenter, {}, {84, 84})
            .Add<engine::Image>(_padlock, kit::kMist.WithAlpha(0.6f));
        // This is the image of the whole sunken box, not that of the padlock inside it.
        ui.lockImage = lock.Require<engine::Image>();

        Object& open = kit::Box(tile, "Open", {kit::Quiet.lip, kit::Quiet.lip, kit::kRadius}).Stretch();
        // Insets of 5 at the top and the bottom, moved up by 5, leave 0 above and 10 below, so a
        // lip of 10 shows under the face.
        Object& face = kit::Box(open, "Face", kit::Quiet.face).Stretch({0, kTileLip / 2});
        face.position.y = kTileLip / 2;
        ui.openFace = open;
        // The number belongs to the tile and not to the open box, whereas the stars sit on the
        // face and come and go with it.
        ui.levelNumberText = kit::Label(tile, "Number", "", kit::kTitle);
        ui.levelNumberText->Owner().Place(anchor::kTop, {0, -70}, {kGrid.cellSize.x - kit::kGap, 104});

        Object& well = kit::Box(face, "Stars", kit::kWellBox).Place(anchor::kBottom, {0, 46}, {168, 60});
        for (int index = 0; index < kStars; ++index) {
            // The offsets are -50, 0 and 50, counted from the middle star. Each star is added
            // after its frame, at the same spot, so that it covers it, and an index means the same
            // star in both lists.
            const Vec2 offset{static_cast<float>(index - 1) * 50, 1};
            ui.starsOutline.emplace_back(Star(well, "Frame", _emptyStar, offset));
            ui.starsImages.emplace_back(Star(well, "Star", _star, offset));
        }
    }

private:
    static constexpr engine::BoxStyle kLockedBox{kit::kPanel.WithAlpha(0.75f), kit::kPanel.WithAlpha(0.9f),
                                                 kit::kRadius, kit::kBorder, kit::kRaised};

    static Object& Star(Object& well, std::string name, const engine::Sprite& sprite, Vec2 offset) {
        Object& star = well.AddChild(std::move(name)).Place(anchor::kCenter, offset, {52, 52});
        star.Add<engine::Image>(sprite);
        return star;
    }

    // Shared by all the tiles.
    engine::Sprite _padlock = engine::Sprite::Asset("icons/padlock");
    engine::Sprite _emptyStar = engine::Sprite::Asset("icons/star_empty");
    engine::Sprite _star = engine::Sprite::Asset("icons/star");
};

/// Lights a tile up in the lantern's colours, inside a ring that breathes.
void Highlight(Object& tile) {
    constexpr float kRingMargin = 11;
    const auto& ui = tile.Require<game::LevelButtonUIManager>();
    ui.openFace->Add<engine::Image>(engine::BoxStyle{kit::Primary.lip, kit::Primary.lip, kit::kRadius});
    ui.openFace->FindChild("Face")->Add<engine::Image>(kit::Primary.face);
    ui.levelNumberText->SetColor(kit::Primary.ink);

    const engine::Color clear = kit::kAmber.WithAlpha(0);
    // The ring stands 11 outside the tile on every side, and its radius grows by the same 11, so
    // that its corners run parallel to the tile's.
    Object& ring = kit::Box(tile, "Highlight", {clear, clear, kit::kRadius + kRingMargin, 5, kit::kAmber})
                       .Stretch({-kRingMargin, -kRingMargin});
    kit::Loop(ring, 1.6f, [](Object& object, float t) { object.look.tint.a = 0.65f + 0.35f * kit::Wave(t); });
}

/// A tick box, and a label beside it that can be tapped as well.
engine::Toggle& TickRow(const kit::DialogPanel& dialog, const std::string& name, std::string text,
                        kit::Action onLabel) {
    constexpr Vec2 kBoxSize{88, 88};
    constexpr float kCorner = kit::kRadius / 2;
    Object& row = dialog.Row(name + "Row", kit::kTouchSize, kit::kGapSmall);
    // The area that takes touches is centred on the visible box, whose left edge lines up with
    // that of the row.
    Object& box = row.AddChild(name).Place(anchor::kLeft, {kBoxSize.x / 2, 0}, {kit::kTouchSize, kit::kTouchSize});
    kit::Box(box, "Box", {kit::kInk, kit::kInk, kCorner, kit::kBorder, kit::kMist})
        .Place(anchor::kCenter, {}, kBoxSize);
    engine::BoxStyle ticked = kit::Reward.face;
    ticked.radius = kCorner;
    Object& tick = kit::Box(box, "Tick", ticked).Place(anchor::kCenter, {}, kBoxSize);
    kit::Icon(tick, "check", anchor::kCenter, {}, 60, kit::Reward.ink);

    Object& label = kit::Label(row, name + "Label", std::move(text), kit::Aligned(kit::kBody, engine::Align::Left))
                        .Owner()
                        .Stretch({kit::kTouchSize / 2, 0});
    // Together with the insets above, this leaves the width of the touch area free on the left and
    // nothing on the right.
    label.position.x = kit::kTouchSize / 2;
    label.Add<engine::Button>().onClick.Attach(std::move(onLabel));
    return box.Add<engine::Toggle>(tick);
}

// Two components share the dialog: one gets the three toggles and the accept button, the other the
// sentence with the links. The manager that is returned sits on the canvas, above the dialog's
// root, so that hiding the root does not deactivate it.
game::LegalInformationManager& BuildLegalGate(Object& root) {
    using Ticks = game::ToggleSyncManager;
    Object& canvas = engine::Canvas::AddTo(root, "LegalCanvas", kit::order::kShopDialogs);
    const kit::DialogPanel dialog = kit::Dialog(canvas, "Legal", "Before you play");
    kit::Icon(dialog.Row("Picture", 170), "privacy", anchor::kCenter, {}, 160, kit::kMint);

    auto& ticks = dialog.root.Add<Ticks>();
    ticks.termsToggle = TickRow(dialog, "Terms", "I accept the Terms of Service", Bind(ticks, &Ticks::TermsTextButton));
    ticks.privacyToggle =
        TickRow(dialog, "Privacy", "I accept the Privacy Policy", Bind(ticks, &Ticks::PrivacyTextButton));
    ticks.ageToggle = TickRow(dialog, "Age", "I am at least 18 years old", Bind(ticks, &Ticks::AgeTextButton));

    Object& sentence = dialog.Row("Links", kit::kTouchSize);
    auto& policy = dialog.root.Add<game::PrivacyPolicyPanel>();
    policy.bottomText = sentence.Add<engine::Text>("", engine::TextStyle{.size = 36, .color = kit::kMist});
    policy.linkHighlightColor = kit::kAmber;
    sentence.Add<game::RichTextLinkHandler>();

    // The button gets no action here. It is the only one in its row, so the search among the
    // children finds it, and it is handed over for the component to use.
    ticks.acceptButton = kit::ButtonRow(dialog, {{"Accept", kit::Primary}}).GetInChildren<engine::Button>();
    kit::CloseButton(dialog, Bind(ticks, &Ticks::CloseButton));
    return canvas.Add<game::LegalInformationManager>();
}

void BuildHeader(Object& screen) {
    auto& back = screen.Add<game::LevelSelectionBackButton>();
    kit::IconButton(
        screen,
        {"Back", kit::Quiet, Bind(back, &game::LevelSelectionBackButton::LevelSelectionPanelBackButton), "back"},
        anchor::kTop, {(kit::kTouchSize - kit::kDialogWidth) / 2, kit::kTitleY});
    kit::Label(screen, "Title", "Levels", kit::kTitle)
        .Owner()
        .Place(anchor::kTop, {0, kit::kTitleY}, {kit::kDialogWidth / 2, kit::kTouchSize});
}

void BuildGrid(Object& screen, game::LevelSelectionPanel& panel) {
    constexpr float kSide = 56;
    Object& board = kit::Box(screen, "Board", kit::kGlassBox).Stretch({kSide, (kit::kHeader + kFooter) / 2});
    // Equal insets of half the sum, moved up by half the difference, leave exactly the header free
    // at the top and the footer at the bottom.
    board.position.y = (kFooter - kit::kHeader) / 2;
    engine::ScrollView& scroll = kit::ScrollArea(board, "Levels");
    // Keeps the scrolling tiles off the board's border.
    scroll.Viewport().Stretch({kit::kBorder, kit::kBorder});

    panel.scrollRect = scroll;
    // The tiles' parent is the scrolled content itself, which also carries the grid that lays them
    // out.
    panel.contentRect = panel.levlSelectionButtonParent = scroll.Content();
    panel.gridLayoutGroup = scroll.Content().Add<engine::Grid>(kGrid);
    panel.levelSelectionButtonTemplate = LevelTile{};
    panel.lastUnlockedHighlight = Highlight;
}

}  // namespace

void BuildLevelSelection(Object& root) {
    using Panel = game::LevelSelectionPanel;
    AddBackground(root);
    Object& screen = kit::SafeCanvas(root, "Screen", kit::order::kScreen);
    auto& panel = screen.Add<Panel>();
    BuildHeader(screen);
    BuildGrid(screen, panel);
    kit::Button(screen, {"Play", kit::Primary, Bind(panel, &Panel::LevelSelectionPlayButton), "play"})
        .Owner()
        .Place(anchor::kBottom, {0, kFooter / 2}, kPlaySize);
    AddWalletHud(root);
    panel.legalInformationManager = BuildLegalGate(root);

    const ShopParts shop = BuildShop(root);
    panel.shopPanel = shop.shopPanel;
    panel.livesShopStartObject = shop.livesShopStartObject;
    // The way from the lives popup to the shop goes through this screen's panel. The button of the
    // coins popup is bound by the shared helper on the next line instead.
    shop.getMoreLivesShopButton.onClick.Attach(Bind(panel, &Panel::GetMoreLivesPanelGoToShopButton));
    BindNotEnoughCoinsShopButton(shop);
    auto& shortages = screen.Add<game::EnableEnergyAndCoinsPanel>();
    shortages.getMoreLivesPanel = shop.getMoreLivesPanel;
    shortages.notEnoughCoinsPanel = shop.notEnoughCoinsPanel;
}

}  // namespace scenes
