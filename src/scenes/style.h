#pragma once

#include "engine/drawing.h"
#include "engine/text.h"

/// The look of every screen: one palette, one corner radius, one spacing scale. Sizes are in canvas units.
namespace scenes::kit {

constexpr engine::Color kInk = engine::Color::Rgb(0x0D1526);
constexpr engine::Color kPanel = engine::Color::Rgb(0x1A2842);
constexpr engine::Color kRaised = engine::Color::Rgb(0x273B5E);
constexpr engine::Color kLine = engine::Color::Rgb(0x3F5A85);
constexpr engine::Color kMist = engine::Color::Rgb(0xA9BCD8);
constexpr engine::Color kWhite = engine::Color::Rgb(0xF5F8FF);
constexpr engine::Color kAmber = engine::Color::Rgb(0xFFC44D);
constexpr engine::Color kEmber = engine::Color::Rgb(0xF59A2E);
constexpr engine::Color kMint = engine::Color::Rgb(0x7EE0C3);
constexpr engine::Color kCoral = engine::Color::Rgb(0xFF7D6E);
constexpr engine::Color kViolet = engine::Color::Rgb(0xA48CF0);
/// What a modal panel dims the screen with.
constexpr engine::Color kShade = engine::Color::Rgb(0x050912, 0.76f);

constexpr float kRadius = 44;
constexpr float kBorder = 4;

constexpr float kGapSmall = 16;
constexpr float kGap = 32;
constexpr float kGapLarge = 64;

/// No control is smaller than this on its shorter side.
constexpr float kTouchSize = 120;
constexpr float kButtonHeight = 150;
/// The width of a dialog, and of the content of a page.
constexpr float kDialogWidth = 920;
constexpr float kDialogPadding = 56;

constexpr engine::TextStyle kTitle{.size = 80, .color = kWhite};
constexpr engine::TextStyle kHeading{.size = 58, .color = kWhite};
constexpr engine::TextStyle kBody{.size = 48, .color = kWhite, .weight = engine::FontWeight::Medium};
constexpr engine::TextStyle kCaption{.size = 40, .color = kMist};

constexpr engine::TextStyle Colored(engine::TextStyle style, engine::Color color) {
    style.color = color;
    return style;
}

constexpr engine::TextStyle Aligned(engine::TextStyle style, engine::Align align) {
    style.align = align;
    return style;
}

constexpr engine::BoxStyle kDialogBox{engine::Lerp(kPanel, kRaised, 0.5f), kPanel, kRadius, kBorder, kLine};
/// Something that stands on a dialog or a page.
constexpr engine::BoxStyle kCardBox{kRaised, engine::Lerp(kRaised, kPanel, 0.35f), kRadius, kBorder, kLine};
/// Something sunk into a dialog or a page: a track, a read-out.
constexpr engine::BoxStyle kWellBox{kInk.WithAlpha(0.7f), kInk.WithAlpha(0.55f), kRadius};
/// Something that floats over a background: a piece of HUD.
constexpr engine::BoxStyle kGlassBox{kInk.WithAlpha(0.78f), kInk.WithAlpha(0.78f), kRadius, kBorder,
                                     kLine.WithAlpha(0.7f)};

struct ButtonStyle {
    engine::BoxStyle face;
    /// The edge that shows below the face.
    engine::Color lip;
    engine::Color ink;
};

/// The one thing a screen wants the player to do.
constexpr ButtonStyle Primary{{kAmber, kEmber, kRadius, kBorder, engine::Color::Rgb(0xFFE0A0)},
                              engine::Color::Rgb(0xA85A14),
                              engine::Color::Rgb(0x331A05)};
/// Something to be had by watching an ad.
constexpr ButtonStyle Reward{{kMint, engine::Color::Rgb(0x47BFA0), kRadius, kBorder, engine::Color::Rgb(0xBDF5E4)},
                             engine::Color::Rgb(0x1F7A66),
                             engine::Color::Rgb(0x062A24)};
constexpr ButtonStyle Quiet{
    {engine::Color::Rgb(0x3A5380), engine::Color::Rgb(0x2C426A), kRadius, kBorder, engine::Color::Rgb(0x5674A6)},
    engine::Color::Rgb(0x121C32),
    kWhite};

/// The canvases, from the back to the front. The world is drawn between the level's HUD and the screen.
namespace order {
constexpr int kBackground = -20;
/// Behind the world, so that it never hides the ghost or anything the ghost can hit.
constexpr int kLevelHud = -10;
constexpr int kScreen = 10;
constexpr int kPanels = 20;
constexpr int kShop = 30;
constexpr int kWallet = 32;
/// What dims the shop and the wallet too.
constexpr int kShopDialogs = 34;
constexpr int kDebug = 40;
constexpr int kNoInternet = 50;
constexpr int kCurtain = 60;
}  // namespace order

}  // namespace scenes::kit
