#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/animation.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "scenes/style.h"

/// The pieces that screens are built from. Most return something whose object still has to be placed.
namespace scenes::kit {

using Action = std::function<void()>;

/// Adds a canvas and returns the part of it that lies in the safe area.
engine::Object& SafeCanvas(engine::Object& root, std::string name, int order);

/// Art by its path in the art folder, at `offset` from the parent's `anchor`.
engine::Image& Picture(engine::Object& parent, const std::string& art, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size, engine::Color tint = {});
/// A square picture from the icons folder.
engine::Image& Icon(engine::Object& parent, const std::string& icon, engine::Vec2 anchor, engine::Vec2 offset,
                    float size, engine::Color tint = {});
/// Text that fills its parent until it is placed otherwise.
engine::Text& Label(engine::Object& parent, std::string name, std::string text, const engine::TextStyle& style);
engine::Object& Box(engine::Object& parent, std::string name, const engine::BoxStyle& style);

struct ButtonSpec {
    /// Also the object's name. Not shown on a button made by `IconButton`.
    std::string label;
    ButtonStyle style;
    Action action{};
    std::string icon{};
};

/// A button with a label, and an icon before it if one is given. Its children are "Face" and, in that, "Label".
engine::Button& Button(engine::Object& parent, const ButtonSpec& spec, float textSize = kHeading.size);
/// A square button that shows only its icon. Its children are "Face" and, in that, the icon.
engine::Button& IconButton(engine::Object& parent, const ButtonSpec& spec, engine::Vec2 anchor, engine::Vec2 offset,
                           float size = kTouchSize);
/// A button as large as `parent`.
engine::Button& FillingButton(engine::Object& parent, const ButtonSpec& spec);
/// The image of a button that was made with this icon.
engine::Image& IconOf(const engine::Object& button, const std::string& icon);

/// A grid of a dialog's width that hangs from the top of `parent`.
engine::Object& HangingGrid(engine::Object& parent, std::string name, const engine::Grid::Layout& layout);

/// A bar that fills up to its value. It takes no touches.
engine::Slider& Bar(engine::Object& parent, std::string name, engine::Vec2 size, engine::Color color);
/// A bar with a knob for the player to drag, `kTouchSize` high.
engine::Slider& Slider(engine::Object& parent, std::string name, float width);
/// A short, thick track whose knob stands at one end or the other. It takes no touches itself.
engine::Slider& Switch(engine::Object& parent, std::string name);

/// A scroll view that fills its parent, with a thumb at its right edge that shows how far it is scrolled.
engine::ScrollView& ScrollArea(engine::Object& parent, std::string name);

/// Makes an object spring up each time it is shown, also while game time is frozen.
void PopIn(engine::Object& object, float delay = 0);
/// Poses an object through a cycle from 0 to 1, over and over.
engine::Animator& Loop(engine::Object& object, float seconds, std::function<void(engine::Object&, float t)> pose,
                       engine::Animator::Clock clock = engine::Animator::Clock::Unscaled);
/// A sine wave from -1 to 1 that goes round once as `t` goes from 0 to 1.
float Wave(float t);

/// A hidden panel that dims the whole screen and takes every touch. `parent` must cover the canvas.
engine::Object& Modal(engine::Object& parent, std::string name);

/// A modal panel with a card in the middle that grows with the rows put into it.
struct DialogPanel {
    /// What to show and hide, and to put the panel's components on.
    engine::Object& root;
    engine::Object& card;

    /// Adds a row below the others, `gap` away from them.
    engine::Object& Row(std::string name, float height, float gap = kGap) const;
};

DialogPanel Dialog(engine::Object& parent, std::string name, std::string title);
/// Adds a row of body text with room for this many lines.
engine::Text& Paragraph(const DialogPanel& dialog, std::string text, int lines = 2);
/// Adds a row of buttons of equal width, and returns the row.
engine::Object& ButtonRow(const DialogPanel& dialog, std::initializer_list<ButtonSpec> buttons);
/// Puts a cross, named "Close", on the card's corner.
engine::Button& CloseButton(const DialogPanel& dialog, Action action);

/// A modal panel that fills the screen, with a back button, named "Back", and a title. The strip above them is left
/// free for the coin and lives HUD.
struct PagePanel {
    engine::Object& root;
    engine::Text& title;
    engine::Button& back;
    /// The room below the title, as wide as the screen.
    engine::Object& body;
};

/// The height of the strip at the top of a menu that the coin and lives HUD takes.
constexpr float kHudStrip = 180;
/// The middle of a page's title and back button, from the top, and the height of everything above its body.
constexpr float kTitleY = -kHudStrip - kGapSmall - kTouchSize / 2;
constexpr float kHeader = kHudStrip + kGapSmall + kTouchSize + kGap;

PagePanel Page(engine::Object& parent, std::string name, std::string title);

}  // namespace scenes::kit
