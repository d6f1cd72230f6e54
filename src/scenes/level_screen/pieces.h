#pragma once

#include <functional>
#include <string>

#include "scenes/kit.h"

/// What the level screen's parts share, beyond the kit.
namespace scenes::level_screen {

/// Calls `pose` as the object is shown and then late in every frame, with the real seconds for which it has shown.
/// For its first `moving` seconds the pose is motion, and the screen is drawn at the display's rate; a pose that only
/// follows the game's state, or that is a loop for ever, moves for 0.
void WhileShown(engine::Object& object, float moving, std::function<void(float seconds)> pose);
/// How far `seconds` is through the stretch that begins at `start`: 0 before it, 1 after it.
float Progress(float seconds, float start, float length);
/// Makes `object` jump each time the text changes.
void JumpOnChange(engine::Object& object, engine::Text& text);
/// Where any object, of the world or of a canvas, appears in the space of `frame`.
engine::Vec2 PlaceIn(const engine::Object& frame, const engine::Object& object);

/// Sparkles that fly out from the middle of `parent`, `delay` seconds after it is shown.
void SparkleBurst(engine::Object& parent, float delay, float radius, int count);

/// The frames of a skin, in their order.
enum class Mood { Happy, Normal, Sad };
/// The ghost in the skin that the player wears.
engine::Object& GhostPortrait(engine::Object& parent, Mood mood, float size);

/// Adds a row that is one button.
engine::Button& WideButton(const kit::DialogPanel& dialog, const kit::ButtonSpec& spec);
/// Makes the dialog close up when a row, which stands `kit::kGap` below the one before, is hidden.
void CloseUpWithout(const kit::DialogPanel& dialog, engine::Object& row);
/// Adds the last row of a result panel, with "Home" and "Levels" at its left end, and returns the row.
engine::Object& ExitRow(const kit::DialogPanel& dialog, kit::Action home, kit::Action levels);

/// A dark pill, named "Amount", with an icon and a number. Returns the number; its parent is the pill.
engine::Text& Amount(engine::Object& parent, const std::string& icon, engine::Vec2 anchor, engine::Vec2 offset,
                     engine::Vec2 size);
/// Pins a tag to a button's corner which says that it costs a life, unless lives are unlimited.
void CostsALife(engine::Object& button);
/// Pins a tag with a price in coins to a button's corner. It shows while the price is above 0.
void CostsCoins(engine::Object& button, std::function<int()> price, float inset = 0);
/// The room that the tag of `CostsALife` takes.
constexpr float kLifeTagRoom = 140;

/// Sends a button event, with the level, at each press.
void CountPresses(engine::Object& button, const std::string& eventName);

}  // namespace scenes::level_screen
