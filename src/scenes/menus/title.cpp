/*
 * Builds the main menu's picture as children of the given screen: a swarm of drifting glows, a
 * mascot that wears the skin in use, and the logo. The mascot starts with the icon of the first
 * authored skin, and WearSkin swaps it when the inventory manager reports a skin. Motion comes
 * from kit::Loop callbacks that write only an object's look, so the places given when the objects
 * are added stay untouched.
 */
#include "scenes/menus/title.h"

#include <array>

#include "game/economy/inventory_manager.h"
#include "scenes/kit.h"
#include "scenes/menus/wardrobe.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec2;
using kit::Wave;
namespace anchor = engine::anchor;

/// Makes the image on its object show the skin in use.
class WearSkin : public engine::Component {
private:
    void OnFirstFrame() override {
        game::InventoryManager::Instance().OnSkinChanged(engine::Bind(*this, &WearSkin::Wear));
    }
    void Wear(const game::SharedItem& skin) const {
        // A null item leaves the picture as it was. The image must already sit on the same object,
        // which is why AddMascot adds it before this component.
        if (skin) Owner().Require<engine::Image>().SetSprite(skin->Icon);
    }
};

void AddFireflies(Object& screen) {
    // From the top of the screen, clear of the logo and the buttons.
    constexpr std::array<Vec2, 9> kHomes{{{-420, -880},
                                          {400, -820},
                                          {-300, -1130},
                                          {330, -1060},
                                          {450, -1290},
                                          {-450, -1370},
                                          {250, -1420},
                                          {-430, -1650},
                                          {440, -1700}}};
    Object& swarm = screen.AddChild("Fireflies").Stretch();
    float phase = 0;
    for (const Vec2 home : kHomes) {
        Object& firefly = kit::Picture(swarm, "ui/glow", anchor::kTop, home, {90, 90}, kit::kAmber).Owner();
        kit::Picture(firefly, "ui/glow", anchor::kCenter, {}, {28, 28});
        // No two share a period or a phase, so that the swarm never falls into step.
        phase += 0.37f;
        // The phase grows by 0.37 for each firefly, so this argument runs from 11.74 for the first
        // to 17.66 for the ninth.
        kit::Loop(firefly, 11 + 2 * phase, [phase](Object& object, float t) {
            object.look.offset = {45 * Wave(t + phase), 35 * Wave(2 * t + 3 * phase)};
            object.look.tint.a = 0.65f + 0.35f * Wave(5 * t + phase);
        });
    }
}

void AddMascot(Object& screen) {
    constexpr float kSize = 560;
    Object& mascot = screen.AddChild("Mascot").Place(anchor::kTop, {0, -1110}, {kSize, kSize});
    Object& glow =
        kit::Picture(mascot, "ui/glow", anchor::kCenter, {}, Vec2{kSize, kSize} * 1.6f, kit::kMint.WithAlpha(0.35f))
            .Owner();
    kit::Loop(glow, 4.7f, [](Object& object, float t) { object.look.tint.a = 0.8f + 0.2f * Wave(t); });

    Object& figure = mascot.AddChild("Figure").Stretch();
    figure.Add<engine::Image>(AuthoredSkins().Items.front()->Icon);
    figure.Add<WearSkin>();
    // The figure bobs inside the mascot, so the glow behind it stays where it is.
    kit::Loop(figure, 3.2f, [](Object& object, float t) { object.look.offset.y = 22 * Wave(t); });
    kit::PopIn(mascot, 0.08f);
}

}  // namespace

void AddTitle(Object& screen) {
    constexpr Vec2 kLogo{900, 480};
    constexpr float kLogoTop = 300;
    AddFireflies(screen);
    AddMascot(screen);
    // The logo is placed by its centre, half its height below its top edge: -300 - 480 / 2 = -540.
    kit::PopIn(kit::Picture(screen, "ui/logo", anchor::kTop, {0, -kLogoTop - kLogo.y / 2}, kLogo).Owner());
}

}  // namespace scenes
