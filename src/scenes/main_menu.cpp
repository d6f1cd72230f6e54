/*
 * Puts together the main menu: title, play button and dock on one screen, the pages and dialogs on
 * canvases of their own, and the shop. `MainMenuUIManager` is the hub, since the buttons bind to
 * its handlers and its fields receive the panels that the builders return. It is therefore created
 * first, together with the inventory controller that the gears page fills. The gears page, the
 * settings page and the shop each blank out the menu's screen while they are shown, so that only
 * the background is left behind them.
 */
#include "game/menus/main_menu.h"
#include "game/core/analytics.h"
#include "game/levels/analytics_button_event.h"

#include "scenes/background.h"
#include "scenes/debug_menus.h"
#include "scenes/kit.h"
#include "scenes/menus/pages.h"
#include "scenes/menus/title.h"
#include "scenes/menus/wardrobe.h"
#include "scenes/screens.h"
#include "scenes/shop.h"
#include "scenes/wallet_hud.h"

namespace scenes {
namespace {

using engine::Bind;
using engine::Object;
using game::MainMenuUIManager;
namespace anchor = engine::anchor;

/// Keeps another object from being drawn while its own is shown.
class Conceals : public engine::Component {
public:
    explicit Conceals(Object& other) : _other(other) {}

private:
    // Only the drawing is switched off. The other object stays active, so its components go on
    // running.
    void OnEnable() override { _other->look.tint.a = 0; }
    // Goes back to full alpha, not to an earlier value. Concealers of the same object do not count
    // each other, so they have to be shown one at a time: closing one uncovers the object even if
    // a second is still open.
    void OnDisable() override { _other->look.tint.a = 1; }

    engine::Ref<Object> _other;
};

/// Lets a page stand on the bare background in place of the menu, so that the theme shows through it.
Object& InPlaceOf(Object& screen, const kit::PagePanel& page) {
    // The page's own image has to let the background through, or concealing the menu would reveal
    // nothing.
    page.root.Require<engine::Image>().color.a = 0.55f;
    page.root.Add<Conceals>(screen);
    return page.root;
}

/// The menu's handlers send no events of their own.
engine::Button& Counted(engine::Button& button, const std::string& name) {
    auto& counter = button.Owner().Add<game::AnalyticsButtonEvent>();
    button.onClick.Attach(
        Bind(counter, &game::AnalyticsButtonEvent::SetButtonEvent, game::Underscored(name) + "_mainmenu"));
    return button;
}

void AddPlayButton(Object& screen, MainMenuUIManager& ui) {
    constexpr engine::Vec2 kSize{640, 210};
    constexpr float kTextSize = 100;
    Object& stand = screen.AddChild("PlayStand").Place(anchor::kBottom, {0, 640}, kSize);
    // Added before the button so that it lies behind it. Both hang from the stand and so pop in as
    // one.
    Object& glow =
        kit::Picture(stand, "ui/glow", anchor::kCenter, {}, {1080, 540}, kit::kAmber.WithAlpha(0.4f)).Owner();
    // The pulse works on the tint of the object, and the picture keeps its own alpha of 0.4.
    kit::Loop(glow, 2.4f, [](Object& object, float t) { object.look.tint.a = 0.7f + 0.3f * kit::Wave(t); });
    Counted(
        kit::Button(stand, {"Play", kit::Primary, Bind(ui, &MainMenuUIManager::MainMenuPlayButton), "play"}, kTextSize),
        "Play")
        .Owner()
        .Stretch();
    kit::PopIn(stand, 0.16f);
}

void AddDock(Object& screen, MainMenuUIManager& ui) {
    constexpr float kStride = 196;
    constexpr float kButton = 144;
    constexpr engine::TextStyle kLabel{.size = 34, .color = kit::kWhite};
    Object& dock = kit::Box(screen, "Dock", kit::kGlassBox).Place(anchor::kBottom, {0, 290}, {1032, 250});
    // Five places, 196 apart and centred: -392, -196, 0, 196 and 392. A different number of
    // buttons needs a different start.
    float x = -2 * kStride;
    // Each call moves `x` on by one place, so the order of the calls is the order from left to
    // right.
    const auto add = [&](const char* name, const char* label, const char* icon, void (MainMenuUIManager::*handler)()) {
        // The button covers heights from -47 to 97 and the caption those from -105 to -55, which
        // leaves 8 between them.
        Counted(kit::IconButton(dock, {name, kit::Quiet, Bind(ui, handler), icon}, anchor::kCenter, {x, 25}, kButton),
                name);
        kit::Label(dock, "Caption", label, kLabel).Owner().Place(anchor::kCenter, {x, -80}, {kStride, 50});
        x += kStride;
    };
    add("Gears", "Gears", "gears", &MainMenuUIManager::MainMenuGearsButton);
    add("OpenShop", "Shop", "shop", &MainMenuUIManager::MainMenuShopButton);
    add("Achievements", "Trophies", "trophy", &MainMenuUIManager::MainmenuAchievementsButton);
    add("Leaderboard", "Scores", "leaderboard", &MainMenuUIManager::MainmenuLeaderboardButton);
    add("Settings", "Settings", "settings", &MainMenuUIManager::MainMenuSettingsButton);
    kit::PopIn(dock, 0.24f);
}

Object& BuildLeaderboardPanel(Object& canvas) {
    using game::LeaderboardPanel;
    const kit::DialogPanel dialog = kit::Dialog(canvas, "LeaderboardPanel", "Leaderboards");
    auto& panel = dialog.root.Add<LeaderboardPanel>();
    const auto add = [&](const char* label, const char* icon, void (LeaderboardPanel::*handler)()) {
        const Object& row = kit::ButtonRow(dialog, {{label, kit::Quiet, Bind(panel, handler)}});
        // The button is found by its label, which doubles as the name of its object. The icon goes
        // on the face inside it, beside the text.
        kit::Icon(*row.FindChild(label)->FindChild("Face"), icon, anchor::kLeft, {90, 0}, 92);
    };
    add("Stars earned", "star", &LeaderboardPanel::LeaderboardPanelStarCountButton);
    add("Lives spent", "life", &LeaderboardPanel::LeaderboardPanelEnergyConsumedButton);
    add("Bounces made", "bounce", &LeaderboardPanel::LeaderboardPanelBounceCountButton);
    kit::CloseButton(dialog, Bind(panel, &LeaderboardPanel::LeaderboardPanelExitButton));
    return dialog.root;
}

// Returns the root for the back button's component, which is the one that gets to know this
// dialog.
Object& BuildConfirmQuit(Object& canvas) {
    using game::ConfirmQuitPanel;
    const kit::DialogPanel dialog = kit::Dialog(canvas, "ConfirmQuit", "Leave the marsh?");
    auto& panel = dialog.root.Add<ConfirmQuitPanel>();
    kit::Paragraph(dialog, "Your lantern will stay lit until you come back.");
    kit::ButtonRow(dialog, {
                               {"Cancel", kit::Quiet, Bind(panel, &ConfirmQuitPanel::ConfirmQuitPanelCancelButton)},
                               {"Quit", kit::Primary, Bind(panel, &ConfirmQuitPanel::ConfirmQuitPanelYesButton)},
                           });
    return dialog.root;
}

// The handlers for both shortage popups belong to the menu's manager, so the manager needs the
// shop's panel, its scroll view and the object at which the lives begin.
void ConnectShop(const ShopParts& shop, MainMenuUIManager& ui) {
    ui.shopPanel = shop.shopPanel;
    ui.scrollRect = shop.scrollRect;
    ui.livesShopStartObject = shop.livesShopStartObject;
    ui.getMoreLivesPanel = shop.getMoreLivesPanel;
    ui.notEnoughCoinsPanel = shop.notEnoughCoinsPanel;
    shop.getMoreLivesShopButton.onClick.Attach(Bind(ui, &MainMenuUIManager::GetMoreLivesPanelGoToShopButton));
    shop.notEnoughCoinsShopButton.onClick.Attach(Bind(ui, &MainMenuUIManager::NotEnoughCoinsPanelShopButton));
}

}  // namespace

void BuildMainMenu(Object& root) {
    // Always active, so that the inventory starts whether or not the gears page is ever opened.
    Object& controllers = root.AddChild("MainMenu");
    auto& ui = controllers.Add<MainMenuUIManager>();
    auto& inventory = controllers.Add<game::InventoryController>();
    // Both lists have to be filled before the gears page is built, because it counts the themes to
    // make a dot for each.
    inventory.skinsItemList = AuthoredSkins();
    inventory.themesItemList = AuthoredThemes();

    AddBackground(root);
    Object& screen = kit::SafeCanvas(root, "Menu", kit::order::kScreen);
    AddTitle(screen);
    AddPlayButton(screen, ui);
    AddDock(screen, ui);

    Object& pages = engine::Canvas::AddTo(root, "Pages", kit::order::kPanels);
    // A separate canvas with an order of its own. The credits, which are opened from the settings
    // page, are built on it too.
    Object& dialogs = engine::Canvas::AddTo(root, "Dialogs", kit::order::kShopDialogs);
    ui.gearsPanel = InPlaceOf(screen, BuildGearsPage(pages, inventory));
    ui.settingsPanel = InPlaceOf(screen, BuildSettingsPage(pages, dialogs));
    ui.leaderboardContentPanel = BuildLeaderboardPanel(dialogs);
    controllers.Add<game::MainMenuBackButton>(BuildConfirmQuit(dialogs));

    const ShopParts shop = BuildShop(root);
    // The shop covers the menu just as the two pages do, but keeps its own look.
    shop.shopPanel.Add<Conceals>(screen);
    ConnectShop(shop, ui);
    AddWalletHud(root, shop);
    AddMainMenuDebugMenu(root);
}

}  // namespace scenes
