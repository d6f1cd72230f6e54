/*
 * Supplies the building blocks that the level screen's panels share: timed poses, sparkles,
 * portraits, button rows and price tags. Nearly all that changes after building goes through
 * WhileShown, which attaches a component that calls a function late in the frame with the time
 * since its object was shown. State is thus polled, not pushed: tags, texts and row heights follow
 * the game without being told of a change. Where a pose hides something, it is attached to an
 * object that stays shown, because a hidden object's pose would not run to bring it back.
 */
#include "scenes/level_screen/pieces.h"

#include <algorithm>
#include <array>

#include "engine/app.h"
#include "game/economy/energy_manager.h"
#include "game/economy/inventory_manager.h"
#include "game/levels/analytics_button_event.h"

namespace scenes::level_screen {
namespace {

using engine::Ease;
using engine::Eased;
using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

constexpr float kTagHeight = 64;

// Runs one pose function for the object it sits on. An object can carry several of these, each
// with its own clock, and the references that a pose captures have to stay valid as long as the
// object does.
class Poser : public engine::Component {
public:
    Poser(float moving, std::function<void(float)> pose) : _moving(moving), _pose(std::move(pose)) {}

private:
    // Restarts the clock whenever the object is shown, so an intro plays again, and poses at 0 at
    // once so that no stale pose is seen first.
    void OnEnable() override { _pose(_seconds = 0); }
    void OnLateFrame() override {
        // The frame that reaches the end of the motion still moves things to their rest.
        if (_seconds < _moving) engine::App::Current().NoteMotion();
        // Unscaled time keeps the poses running whatever the speed of game time.
        _pose(_seconds += engine::App::Current().time.UnscaledDelta());
    }

    float _moving;
    std::function<void(float)> _pose;
    float _seconds = 0;
};

engine::Text& Tag(Object& button, const std::string& icon, float width, float inset) {
    // The offset goes to the tag's middle, so half the width is added to leave its right edge
    // kGapSmall plus inset away from the button's right edge.
    return Amount(button, icon, anchor::kTopRight, {-kit::kGapSmall - inset - width / 2, -kit::kGapSmall / 2},
                  {width, kTagHeight});
}

}  // namespace

void WhileShown(Object& object, float moving, std::function<void(float)> pose) {
    object.Add<Poser>(moving, std::move(pose));
}

// The length divides, so it must be above 0. For example, 0.85 in a stretch that starts at 0.7 and
// lasts 0.3 gives 0.5.
float Progress(float seconds, float start, float length) {
    return std::clamp((seconds - start) / length, 0.f, 1.f);
}

void JumpOnChange(Object& object, engine::Text& text) {
    constexpr float kSeconds = 0.3f;
    // Each change starts a jump of its own.
    WhileShown(object, 0, [&object, &text, shown = std::string(), changedAt = -kSeconds](float seconds) mutable {
        // Text found at second 0 is recorded without a jump. The initial changedAt of -0.3 makes
        // Progress return 1 in the first pose, so the object opens at its normal size.
        if (text.GetText() != shown && seconds > 0) changedAt = seconds;
        shown = text.GetText();
        // The pose is registered with 0 moving seconds, so it has to report its own motion while a
        // jump lasts.
        if (seconds - changedAt < kSeconds) engine::App::Current().NoteMotion();
        object.look.scale = engine::Lerp(1.5f, 1, Eased(Ease::OutCubic, Progress(seconds, changedAt, kSeconds)));
    });
}

Vec2 PlaceIn(const Object& frame, const Object& object) {
    // Goes through screen space, the one space that world and canvas objects share. The result is
    // a position for a child placed at the middle of the frame.
    return frame.ToScreen().Inverse()(object.ToScreen().origin);
}

void SparkleBurst(Object& parent, float delay, float radius, int count) {
    constexpr float kSeconds = 0.7f;
    constexpr std::array kColors{kit::kAmber, kit::kWhite, kit::kMint};
    Object& burst = parent.AddChild("Sparkles");
    for (int i = 0; i < count; ++i) {
        const float size = i % 2 == 0 ? 64 : 44;
        kit::Icon(burst, "sparkle", anchor::kCenter, {}, size, kColors[static_cast<std::size_t>(i) % kColors.size()]);
    }
    // Attached to the parent because the burst itself is inactive outside its 0.7 seconds. The
    // moving time includes the delay, since it counts from when the parent is shown.
    WhileShown(parent, delay + kSeconds, [&burst, delay, radius, count](float seconds) {
        const float t = Progress(seconds, delay, kSeconds);
        if (!burst.SetActive(t > 0 && t < 1).IsActive()) return;
        for (int i = 0; i < count; ++i) {
            // Sparkles are found by index, so the burst must hold nothing else.
            Object& sparkle = *burst.Children()[static_cast<std::size_t>(i)];
            const Vec2 direction = Vec2::FromDegrees(90 + 360 * static_cast<float>(i) / static_cast<float>(count));
            // Odd sparkles are smaller and fly 0.7 as far, which makes two rings. Halfway through,
            // an even one is at 0.875 of the radius and has shrunk to 0.75.
            sparkle.position = direction * radius * (i % 2 == 0 ? 1 : 0.7f) * Eased(Ease::OutCubic, t);
            sparkle.look.scale = 1 - Eased(Ease::InQuad, t);
        }
    });
}

Object& GhostPortrait(Object& parent, Mood mood, float size) {
    Object& portrait = parent.AddChild("Portrait").Place(anchor::kCenter, {}, {size, size});
    const std::vector<engine::Sprite> frames = game::InventoryManager::Instance().GetCurrentSkinSprites();
    const auto frame = static_cast<std::size_t>(mood);
    const char* firstSkin = mood == Mood::Sad ? "skins/skin_1_sad" : "skins/skin_1_happy";
    // The mood is the index into the skin's frames. A skin with too few frames falls back to the
    // first skin, where Normal shares the happy picture.
    portrait.Add<engine::Image>(frame < frames.size() ? frames[frame] : engine::Sprite::Asset(firstSkin));
    return portrait;
}

engine::Button& WideButton(const kit::DialogPanel& dialog, const kit::ButtonSpec& spec) {
    return kit::FillingButton(dialog.Row("Row", kit::kButtonHeight), spec);
}

void CloseUpWithout(const kit::DialogPanel& dialog, Object& row) {
    // Of a row that is one button, it is the button that gets hidden.
    const Object& slot = row.Parent() == &dialog.card ? row : *row.Parent();
    WhileShown(dialog.card, 0, [&card = dialog.card, &row, &slot, closed = false](float /*seconds*/) mutable {
        // Acts once: closed is set only when the row is first found hidden, and a row shown again
        // later does not get its room back.
        if (row.IsActive() || std::exchange(closed, true)) return;
        const float room = slot.sizeDelta.y + kit::kGap;
        // Moves whatever was added to the card after the slot, so decorations that should stay put
        // must be added before the rows.
        for (std::size_t i = slot.SiblingIndex() + 1; i < card.Children().size(); ++i) {
            card.Children()[i]->position.y += room;
        }
        card.sizeDelta.y -= room;
    });
}

Object& ExitRow(const kit::DialogPanel& dialog, kit::Action home, kit::Action levels) {
    constexpr float kSize = kit::kButtonHeight;
    Object& row = dialog.Row("Exits", kSize);
    kit::IconButton(row, {"Home", kit::Quiet, std::move(home), "home"}, anchor::kLeft, {kSize / 2, 0}, kSize);
    // Levels has its middle at one and a half buttons plus a gap, which leaves exactly kGap
    // between the two squares.
    kit::IconButton(row, {"Levels", kit::Quiet, std::move(levels), "levels"}, anchor::kLeft,
                    {kSize * 1.5f + kit::kGap, 0}, kSize);
    return row;
}

engine::Text& Amount(Object& parent, const std::string& icon, Vec2 anchorPoint, Vec2 offset, Vec2 size) {
    const engine::BoxStyle style{kit::kInk, kit::kInk, size.y / 2, kit::kBorder, kit::kLine};
    Object& pill = kit::Box(parent, "Amount", style).Place(anchorPoint, offset, size);
    kit::Icon(pill, icon, anchor::kLeft, {size.y * 0.55f, 0}, size.y * 0.78f);
    engine::Text& number = kit::Label(pill, "Number", "", {.size = size.y * 0.62f, .color = kit::kWhite});
    // The box is narrowed and shifted right to clear the icon. For a 360 by 124 pill the icon ends
    // near 117 from the left and the number's box runs from 124 to about 323. The width must
    // exceed 1.3 times the height.
    number.Owner().Place(anchor::kCenter, {size.y * 0.35f, 0}, {size.x - size.y * 1.3f, size.y});
    return number;
}

void CostsALife(Object& button) {
    // Narrower than kLifeTagRoom by half a small gap, which is the space left before a coin tag
    // inset by kLifeTagRoom. This only shows the cost; nothing is charged here.
    engine::Text& number = Tag(button, "life", kLifeTagRoom - kit::kGapSmall / 2, 0);
    number.SetText("-1");
    WhileShown(button, 0, [&tag = *number.Owner().Parent()](float /*seconds*/) {
        tag.SetActive(!game::EnergyManager::Instance().IsUnlimitedEnergyActive());
    });
}

void CostsCoins(Object& button, std::function<int()> price, float inset) {
    // The price is asked for again in each frame, so the function should be cheap and free of side
    // effects. The tag itself is created once, in the capture.
    WhileShown(button, 0, [&number = Tag(button, "coin", 184, inset), price = std::move(price)](float /*seconds*/) {
        const int coins = price();
        number.Owner().Parent()->SetActive(coins > 0);
        number.SetText(std::to_string(-coins));
    });
}

void CountPresses(Object& button, const std::string& eventName) {
    auto& counter = button.Add<game::AnalyticsButtonEvent>();
    // The name is captured by value because the caller's string may be gone by the time of a
    // press.
    button.Require<engine::Button>().onClick.Attach(
        [&counter, eventName] { counter.SetButtonEventForLevel(eventName); });
}

}  // namespace scenes::level_screen
