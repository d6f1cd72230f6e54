#pragma once

#include <functional>
#include <string>

#include "engine/text.h"

/// The look of the desktop's own screens: light and plain, so that nobody takes them for a part of the game.
namespace desktop::style {

constexpr auto kPaper = engine::Color::Rgb(0xFAFBFC);
constexpr auto kWell = engine::Color::Rgb(0xE8EBF0);
constexpr auto kInk = engine::Color::Rgb(0x1D2330);
constexpr auto kFaint = engine::Color::Rgb(0x5C6575);
constexpr auto kAccent = engine::Color::Rgb(0x2563D9);

constexpr float kSheetWidth = 940;
/// From the edge of a sheet to what is on it.
constexpr float kPadding = 60;
constexpr float kInnerWidth = kSheetWidth - 2 * kPadding;
constexpr float kButtonHeight = 132;

constexpr engine::TextStyle kTitle{60, kInk};
constexpr engine::TextStyle kBody{44, kFaint, engine::FontWeight::Medium};

struct Action {
    /// Of the button's object.
    std::string name;
    std::string label;
    std::function<void()> run;
};

/// Dims the game and lays a sheet over its middle.
engine::Object& Sheet(engine::Object& canvas, float height);
/// A line or a paragraph as wide as the sheet allows, with its middle `depth` below the sheet's top.
engine::Text& Paragraph(engine::Object& sheet, std::string name, std::string text, const engine::TextStyle& look,
                        float depth, float height);
/// An icon of the art folder on a disc. The caller places it.
engine::Object& Badge(engine::Object& parent, const std::string& icon, bool lit);
/// A button along the sheet's bottom edge; `row` counts upwards from 0.
void BottomButton(engine::Object& sheet, const Action& action, bool primary, int row = 0);

struct Question {
    /// Of the system screen.
    std::string name;
    std::string icon;
    std::string title;
    std::string body;
    Action accept;
    Action refuse;
    std::function<void()> onBack;
};

/// Puts a dialog over the game. The chosen action runs once it has closed.
void Ask(const Question& question);

/// The badge and the title at the top of a sheet.
void Heading(engine::Object& sheet, const std::string& icon, std::string title);

}  // namespace desktop::style
