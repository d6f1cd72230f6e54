/*
 * Builds the two panels that end an attempt: the game over dialog and the winner screen with its
 * intro. Both stack rows on a card from the shared pieces, bind the buttons to the panel
 * components and hand those components the objects they work with. Texts and layout then follow
 * the game's state through poses. The winner screen also runs on one timetable, the constants
 * below, counted from when its root is shown; the cover, ghost, card and stars share it, so
 * changing one time shifts how they meet. Children are added in drawing order, later ones on top.
 */
#include "scenes/level_screen/results.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "game/level_screen/game_over_panel.h"
#include "game/level_screen/level_actions.h"
#include "game/level_screen/speedometer.h"
#include "game/level_screen/winner_panel.h"
#include "game/levels/bounce_count.h"
#include "scenes/level_screen/meter.h"
#include "scenes/level_screen/pieces.h"

namespace scenes::level_screen {
namespace {

using engine::Bind;
using engine::Ease;
using engine::Eased;
using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

constexpr float kPortraitSize = 400;
/// From the middle of the card's top edge to the ghost that sits on it.
constexpr Vec2 kPerch{0, 70};

// A win, in seconds: the lantern flares in full view and lets the ghost out, then the card lands under the ghost and
// the stars and coins come one by one.
constexpr float kRiseAt = 0.2f;
constexpr float kDimAt = 0.55f;
constexpr float kCardAt = 0.7f;
// The moment at which the shade is fully dark, the glow is gone, the ghost has reached its perch
// and the first star starts.
constexpr float kLandedAt = 1;
constexpr float kStarInterval = 0.26f;
// Falls just after the second star starts at 1.26 and before the third at 1.52.
constexpr float kCoinsAt = 1.3f;

/// Gives `card` its plate, over what it already holds, and the room for a ghost on top.
kit::DialogPanel ResultCard(Object& root, Object& card) {
    // The height starts as the top and bottom padding alone, with no rows yet.
    card.Place(anchor::kCenter, {0, -100}, {kit::kDialogWidth, 2 * kit::kDialogPadding});
    kit::Box(card, "Plate", kit::kDialogBox).Stretch();
    return {root, card};
}

/// Adds a title and a line below it, both of which may depend on how the attempt went.
void Heading(const kit::DialogPanel& dialog, engine::Color color, std::function<std::string()> title,
             std::function<std::string()> caption) {
    auto& titleText = dialog.Row("Title", 120, 40).Add<engine::Text>("", engine::TextStyle{.size = 96, .color = color});
    auto& captionText = dialog.Row("Caption", 56, 0).Add<engine::Text>("", kit::Colored(kit::kBody, kit::kMist));
    // The functions run again in each frame while the card is shown, so they can read results that
    // are set long after the panel is built.
    WhileShown(dialog.card, 0,
               [&titleText, &captionText, title = std::move(title), caption = std::move(caption)](float /*seconds*/) {
                   titleText.SetText(title());
                   captionText.SetText(caption());
               });
}

/// Fills what `ExitRow` has left of its row with the retry button.
void RetryBeside(Object& exits, const kit::ButtonStyle& style, kit::Action retry) {
    // Takes off two square buttons and two gaps: one gap lies between Home and Levels, the other
    // between Levels and Retry.
    const float width = exits.sizeDelta.x - 2 * (kit::kButtonHeight + kit::kGap);
    Object& button = kit::Button(exits, {"Retry", style, std::move(retry), "retry"}).Owner();
    CostsALife(button.Place(anchor::kRight, {-width / 2, 0}, {width, kit::kButtonHeight}));
}

void Offers(const kit::DialogPanel& dialog, game::GameOverPanel& panel) {
    using Panel = game::GameOverPanel;
    panel.hintButton = WideButton(dialog, {"Hint", kit::Quiet, Bind(panel, &Panel::GameOverPanelHintButton), "hint"});
    Object& hint = panel.hintButton->Owner();
    // A hint already bought has price 0, which hides the tag.
    CostsCoins(hint, [] { return game::HintConfirmPurchasePanel::IsHintPurchased() ? 0 : game::HintPrice(); });
    CountPresses(hint, "hint_game_over_panel");
    CloseUpWithout(dialog, hint);

    panel.skipButton = WideButton(dialog, {"Skip", kit::Quiet, Bind(panel, &Panel::GameOverPanelSkipButton), "skip"});
    Object& skip = panel.skipButton->Owner();
    CostsALife(skip);
    // The inset places the price to the left of the life tag, so the two do not overlap.
    CostsCoins(skip, game::SkipPrice, kLifeTagRoom);
    CountPresses(skip, "skip_game_over_panel");
    // The hint and skip rows close up independently. If both are hidden, the exits move up twice
    // and the card shrinks twice, in whichever order it happens.
    CloseUpWithout(dialog, skip);
}

/// A cover that takes every touch at once, but dims the level only after the lantern has had its moment.
Object& WinnerCover(Object& canvas, Object& goal) {
    // Starts inactive, so the clocks of the poses below begin when the panel is shown and not when
    // the level is built.
    Object& root = canvas.AddChild("Winner").SetActive(false).Stretch();
    root.Add<engine::Control>();
    auto& shade = root.Add<engine::Image>(kit::kShade);

    Object& flare = root.AddChild("Flare");
    Object& glow = kit::Picture(flare, "ui/glow", anchor::kCenter, {}, {760, 760}, kit::kAmber).Owner();
    SparkleBurst(flare, 0, 380, 14);
    WhileShown(root, kLandedAt, [&root, &shade, &flare, &glow, goal = engine::Ref(goal)](float seconds) {
        shade.color.a = kit::kShade.a * Progress(seconds, kDimAt, kLandedAt - kDimAt);
        // The goal's place is looked up anew in each frame, which keeps the flare on the lantern
        // if the view or the canvas changes.
        flare.position = PlaceIn(root, *goal);
        glow.SetActive(seconds < kLandedAt);
        glow.look.scale = Eased(Ease::OutCubic, Progress(seconds, 0, kDimAt));
        // The glow grows until 0.55 but already fades from 0.2, going from 0.7 to nothing at 1
        // second; at 0.6 it is at 0.35.
        glow.look.tint.a = 0.7f * (1 - Progress(seconds, kRiseAt, kLandedAt - kRiseAt));
    });
    return root;
}

void Rays(Object& card) {
    Object& rays = kit::Picture(card, "ui/rays", anchor::kTop, kPerch, {1200, 1200}, kit::kAmber).Owner();
    kit::Loop(rays, 30, [](Object& object, float t) { object.rotation = -360 * t; });
}

/// The ghost swoops from the lantern to the top of the card, and bobs there.
void FreedGhost(const kit::DialogPanel& dialog, Object& goal) {
    // Belongs to the root and not to the card, because it has to be visible at the lantern before
    // the card pops in.
    Object& ghost = GhostPortrait(dialog.root, Mood::Happy, kPortraitSize);
    WhileShown(ghost, kLandedAt, [&ghost, &card = dialog.card, goal = engine::Ref(goal)](float seconds) {
        // Stays 0 until 0.2 seconds and reaches 1 at 1 second. Position, tilt and size all blend
        // by this one value, so they arrive together.
        const float flight = Eased(Ease::InOutQuad, Progress(seconds, kRiseAt, kLandedAt - kRiseAt));
        const float arc = kit::Wave(flight / 2);
        // Computed from the card's present size, so the ghost stays on the top edge when a hidden
        // row shrinks the card. A card 1000 high at y = -100 has its top at 400 and the perch at
        // 470.
        const Vec2 perch = card.position + Vec2{0, card.sizeDelta.y / 2} + kPerch;
        // Scaled by the flight, so the bobbing is absent at the lantern and grows to its full
        // height on the way.
        const Vec2 bob{0, 12 * flight * kit::Wave(seconds / 2)};
        ghost.position = engine::Lerp(PlaceIn(*ghost.Parent(), *goal), perch, flight) + Vec2{0, 160 * arc} + bob;
        ghost.rotation = 14 * arc + 4 * flight * kit::Wave(seconds / 3);
        // Grows from 0 to 0.36 at the lantern during the first 0.2 seconds, then from 0.36 to full
        // size in flight.
        ghost.look.scale = engine::Lerp(0.36f * Progress(seconds, 0, kRiseAt), 1, flight);
    });
}

/// Adds the three hollows, and returns the stars that are stamped into them one after the other.
std::vector<engine::Ref<Object>> Stars(const kit::DialogPanel& dialog) {
    struct Slot {
        Vec2 position;
        float size;
        float degrees;
    };
    constexpr std::array<Slot, 3> kSlots{{{{-230, -22}, 196, 14}, {{0, 6}, 240, 0}, {{230, -22}, 196, -14}}};
    constexpr float kStampSeconds = 0.3f;

    Object& row = dialog.Row("Stars", 240, kit::kGapSmall);
    // The hollows get a loop of their own, ahead of the stars, so that no hollow is drawn over a
    // neighbouring star.
    for (const Slot& slot : kSlots) {
        kit::Icon(row, "star_empty", anchor::kCenter, slot.position, slot.size).Owner().rotation = slot.degrees;
    }
    std::vector<engine::Ref<Object>> stars;
    for (const Slot& slot : kSlots) {
        // The count of stars so far serves as the index, which gives starts at 1, 1.26 and 1.52
        // seconds. It must be read before the holder is appended.
        const float start = kLandedAt + kStarInterval * static_cast<float>(stars.size());
        Object& holder =
            row.AddChild(fmt::format("Star{}", stars.size() + 1)).Place(anchor::kCenter, slot.position, {});
        // Added before the star, so the sparkles come from behind it, 0.1 seconds into the stamp.
        SparkleBurst(holder, start + kStampSeconds / 3, slot.size, 8);
        Object& star = kit::Icon(holder, "star", anchor::kCenter, {}, slot.size).Owner();
        WhileShown(holder, start + kStampSeconds, [&star, start, degrees = slot.degrees](float seconds) {
            const float t = Progress(seconds, start, kStampSeconds);
            star.look.scale = engine::Lerp(2.2f, 1, Eased(Ease::OutBack, t));
            // Reaches full opacity a quarter of the way in, after 0.075 seconds, so the star is
            // solid for most of its fall.
            star.look.tint.a = Eased(Ease::Linear, t * 4);
            star.rotation = degrees + 50 * (1 - Eased(Ease::OutCubic, t));
        });
        // Returns the holder rather than the star: switching it off removes the star and its
        // sparkles together and leaves the hollow in view.
        stars.emplace_back(holder);
    }
    return stars;
}

engine::Text& Coins(const kit::DialogPanel& dialog) {
    constexpr Vec2 kSize{360, 124};
    engine::Text& coins = Amount(dialog.Row("Reward", kSize.y, kit::kGapSmall), "coin", anchor::kCenter, {}, kSize);
    coins.SetColor(kit::kAmber);
    // The pill pops in while the number inside it jumps. Using two objects keeps the animations
    // from overwriting each other.
    kit::PopIn(*coins.Owner().Parent(), kCoinsAt);
    JumpOnChange(coins.Owner(), coins);
    return coins;
}

std::string Praise(const game::WinnerPanel& panel) {
    constexpr std::array kByStars{"", "Lantern lit!", "Well done!", "Brilliant!"};
    const auto stars = std::ranges::count_if(panel.starsImages, [](const auto& star) { return star->IsActive(); });
    // Indexed by the number of active stars, so two give "Well done!" and none gives an empty
    // title. The checked access throws if there are ever more than three.
    return kByStars.at(static_cast<std::size_t>(stars));
}

void WinnerButtons(const kit::DialogPanel& dialog, game::WinnerPanel& panel) {
    using Buttons = game::WinnerPanelButtons;
    auto& buttons = dialog.root.Add<Buttons>();
    panel.nextButton =
        WideButton(dialog, {"Next", kit::Primary, Bind(buttons, &Buttons::WinnerPanelNextLevelButton), "next"});
    Object& next = panel.nextButton->Owner();
    CostsALife(next);
    CountPresses(next, "next_winner_panel");
    // When Next is hidden, the exits below it move up into its place.
    CloseUpWithout(dialog, next);

    Object& exits = ExitRow(dialog, Bind(buttons, &Buttons::WinnerPanelMainMenuButton),
                            Bind(buttons, &Buttons::WinnerPanelLevelSelectionButton));
    // The lookup depends on the name "Home" that ExitRow gives the button.
    CountPresses(*exits.FindChild("Home"), "home_winner_panel");
    RetryBeside(exits, kit::Quiet, Bind(buttons, &Buttons::WinnerPanelRetryButton));
}

}  // namespace

game::GameOverPanel& BuildGameOverPanel(Object& canvas) {
    using Panel = game::GameOverPanel;
    Object& root = kit::Modal(canvas, "GameOver");
    auto& panel = root.Add<Panel>();
    const kit::DialogPanel dialog = ResultCard(root, root.AddChild("Card"));
    kit::PopIn(dialog.card);

    // Added after the plate, so it is drawn over it, and before the rows, so closing up a hidden
    // offer does not move it.
    Object& ghost = GhostPortrait(dialog.card, Mood::Sad, kPortraitSize);
    kit::Loop(ghost.Place(anchor::kTop, kPerch, ghost.sizeDelta), 4, [](Object& object, float t) {
        object.rotation = 5 * kit::Wave(t);
        object.look.offset.y = 6 * kit::Wave(t * 2);
    });
    // A bounce count below 0 means the attempt ran out of bounces; 0 or more gives the other
    // title.
    Heading(
        dialog, kit::kWhite,
        [] { return game::BounceCountSO::Instance().BounceCount() < 0 ? "Out of bounces" : "Out of puff"; },
        [] { return "The lantern is still waiting."; });
    dialog.Row("Space", kit::kGapSmall, 0);

    Offers(dialog, panel);
    Object& exits = ExitRow(dialog, Bind(panel, &Panel::GameOverPanelMainMenuButton),
                            Bind(panel, &Panel::GameOverPanelLevelSelectionButton));
    CountPresses(*exits.FindChild("Home"), "home_game_over_panel");
    RetryBeside(exits, kit::Primary, Bind(panel, &Panel::GameOverPanelRetryButton));
    return panel;
}

game::WinnerPanel& BuildWinnerPanel(Object& canvas, Object& goal) {
    Object& root = WinnerCover(canvas, goal);
    auto& panel = root.Add<game::WinnerPanel>();
    Object& card = root.AddChild("Card");
    // Has to come before ResultCard, whose plate then covers the middle of the rays and leaves
    // them showing around the card.
    Rays(card);
    const kit::DialogPanel dialog = ResultCard(root, card);
    kit::PopIn(card, kCardAt);

    Heading(
        dialog, kit::kAmber, [&panel] { return Praise(panel); },
        [] {
            return game::IsLastLevel() ? "That was the last lantern!"
                                       : fmt::format("Level {} complete", game::CurrentLevelNumber());
        });
    // These are the holders that Praise counts, so the title depends on which of them are active.
    panel.starsImages = Stars(dialog);
    panel.gameCoinCountText = Coins(dialog);
    panel.speedometerScript = BuildMeter(dialog);
    // The meter is a row directly on the card, so hiding its owner closes up that row itself.
    CloseUpWithout(dialog, panel.speedometerScript->Owner());
    WinnerButtons(dialog, panel);
    // Comes after the card, so the ghost is drawn in front of it.
    FreedGhost(dialog, goal);

    // Until the card shows, a stray touch must not land on a button that costs a life.
    auto& shield = root.AddChild("Shield").Stretch().Add<engine::Control>();
    // The shield is the root's last child and so lies over the buttons. Letting touches through at
    // 0.7 seconds matches the moment the card starts to pop in, and it blocks again each time the
    // panel is shown.
    WhileShown(root, 0, [&shield](float seconds) { shield.takesTouches = seconds < kCardAt; });
    return panel;
}

}  // namespace scenes::level_screen
