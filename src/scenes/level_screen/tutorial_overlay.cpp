/*
 * Builds a hidden overlay that shows the player a shot: a looping hand, ring and row of aim dots
 * that follow the ghost, and a card with a sentence. The angle of the shot becomes the vector
 * `aim`, which steers both halves: the demonstration pulls back against it, and the card's
 * placement keeps clear of the room that this takes. Each time the card is shown it scores a
 * column of possible heights against what lies in the level and takes the cheapest. The
 * demonstration runs from the time for which it has been shown.
 */
#include "scenes/level_screen/tutorial_overlay.h"

#include <algorithm>
#include <limits>

#include "scenes/level_screen/hud.h"
#include "scenes/level_screen/pieces.h"

namespace scenes::level_screen {
namespace {

using engine::Ease;
using engine::Eased;
using engine::Object;
using engine::Rect;
using engine::Vec2;
namespace anchor = engine::anchor;

constexpr float kPull = 220;
constexpr float kHandSize = 200;
/// The hand's pivot.
constexpr Vec2 kFingertip{72.f / 192, 1 - 24.f / 192};
constexpr int kAimDots = 6;
// With six dots, the last lies at 100 + 48 * 5 = 340 from the ghost.
constexpr float kFirstDot = 100;
constexpr float kDotSpacing = 48;
// The hand has landed by 0.35 s, pulls from 0.5 to 1.3 and lets go from 1.7 to 2.0, so nothing is
// in sight for the last 0.4 s of a round.
constexpr float kCycleSeconds = 2.4f;

// Relies on the intersection of two rects that do not meet having no negative sides, since two of
// them would multiply to a positive area.
float SharedArea(const Rect& a, const Rect& b) {
    const Vec2 size = a.Intersection(b).Size();
    return size.x * size.y;
}

/// Moves its object, each time it is shown, to the height at which it hides the least.
class KeepClear : public engine::Component {
public:
    KeepClear(Object& world, Object& ghost, Object& goal, Vec2 aim)
        : _world(world), _ghost(ghost), _goal(goal), _aim(aim) {}

private:
    /// Something not to hide, in the parent's space, and how much each unit of its area matters.
    struct Sight {
        Rect rect;
        float weight;
    };

    void OnEnable() override {
        constexpr float kStep = 25;
        constexpr float kBottomMargin = 150;
        const Vec2 size = Owner().Size();
        const Rect room = Owner().Parent()->LocalRect();
        // The heights tried are those of the card's centre, hence the half height. A card 180 high
        // starts 240 above the parent's bottom edge.
        const float lowest = room.min.y + kBottomMargin + size.y / 2;
        // The cast drops a partial step: a span of 110 gives 4, so 5 heights are tried. With a
        // span of -25 or less the loop does not run, and the card keeps the position it had.
        const int steps = static_cast<int>((room.max.y - kHudHeight - kit::kGap - size.y / 2 - lowest) / kStep);
        const std::vector<Sight> sights = Sights();

        float leastCost = std::numeric_limits<float>::max();
        for (int step = 0; step <= steps; ++step) {
            const Vec2 center{0, lowest + kStep * static_cast<float>(step)};
            // Of places that are equally clear, the one nearest to where the player is looking wins.
            float cost = (center - sights.front().rect.Center()).Length();
            // A unit of distance costs 1 and a square unit hidden costs its weight, so covering 10
            // by 10 of a vital sight adds 100000, while standing 10 units further away adds only
            // 10.
            for (const Sight& sight : sights) cost += sight.weight * SharedArea(Rect::Around(center, size), sight.rect);
            // On a tie the earlier height stays, which is the lower one.
            if (cost >= leastCost) continue;
            leastCost = cost;
            Owner().position = center;
        }
    }

    /// The ghost comes first.
    std::vector<Sight> Sights() const {
        constexpr float kVital = 1000;
        constexpr float kClearance = 130;
        constexpr float kSmallThing = 280;
        const Object& frame = *Owner().Parent();
        const Vec2 ghost = PlaceIn(frame, *_ghost);
        // The fingertip at the end of the pull. From there the picture of the hand reaches 125 to
        // the right and 175 down, which the corner of 200 by 200 below takes in.
        const Vec2 pulled = ghost - _aim * kPull;
        const Rect atGhost{ghost, ghost};
        std::vector<Sight> sights{
            {atGhost.Grown(kClearance), kVital},
            {Rect::Around(PlaceIn(frame, *_goal), {}).Grown(kClearance), kVital},
            {atGhost.Including(pulled).Including(pulled + Vec2{kHandSize, -kHandSize}), 10},
            {atGhost.Including(ghost + _aim * (kFirstDot + kDotSpacing * kAimDots)).Grown(kit::kGap), 10},
        };
        for (const auto* renderer : _world->GetAllInChildren<engine::SpriteRenderer>()) {
            // The sprites and the card's parent have only the screen in common, so each rect goes
            // through it to reach the parent's space.
            const engine::Transform toFrame = frame.ToScreen().Inverse() * renderer->Owner().ToScreen();
            const Rect rect = toFrame(Rect::Around({}, renderer->size)).Grown(kit::kGapSmall);
            // A wall is still seen with a part of it hidden, but a portal or a pusher is not.
            const bool isSmall = std::max(rect.Size().x, rect.Size().y) < kSmallThing;
            sights.push_back({rect, isSmall ? 4.f : 1.f});
        }
        return sights;
    }

    engine::Ref<Object> _world;
    engine::Ref<Object> _ghost;
    engine::Ref<Object> _goal;
    Vec2 _aim;
};

/// Over and over, the hand lands on the ghost, pulls back while dots show the shot, and lets go.
void Demonstration(Object& overlay, Object& ghost, Vec2 aim) {
    Object& demo = overlay.AddChild("Demonstration");
    Object& dots = demo.AddChild("Aim");
    for (int i = 0; i < kAimDots; ++i) {
        const auto index = static_cast<float>(i);
        const float size = 26 - 2 * index;
        kit::Box(dots, "Dot", {kit::kAmber, kit::kAmber, size / 2})
            .Place(anchor::kCenter, aim * (kFirstDot + kDotSpacing * index), {size, size});
    }
    constexpr float kRingSize = 110;
    const engine::Color fill = kit::kWhite.WithAlpha(0.2f);
    Object& ring = kit::Box(demo, "Touch", {fill, fill, kRingSize / 2, 6, kit::kWhite})
                       .Place(anchor::kCenter, {}, {kRingSize, kRingSize});
    Object& hand = kit::Icon(demo, "hand", anchor::kCenter, {}, kHandSize).Owner();
    hand.pivot = kFingertip;

    WhileShown(demo, 0, [&overlay, &demo, &dots, &ring, &hand, ghost = engine::Ref(ghost), aim](float shown) {
        const float seconds = std::fmod(shown, kCycleSeconds);
        const float landed = Eased(Ease::OutQuad, Progress(seconds, 0, 0.35f));
        const float pulled = Eased(Ease::InOutQuad, Progress(seconds, 0.5f, 0.8f));
        const float released = Progress(seconds, 1.7f, 0.3f);
        // Once the ghost is gone, the demonstration stays where it last was.
        if (ghost) demo.position = PlaceIn(overlay, *ghost);

        hand.position = ring.position = -aim * kPull * pulled;
        hand.scale = Vec2{1, 1} * (1 + 0.25f * (1 - landed + released));
        hand.look.tint.a = landed * (1 - released);
        ring.look.scale = 0.7f + 0.6f * released;
        ring.look.tint.a = Progress(seconds, 0.3f, 0.15f) * (1 - released);
        dots.position = aim * kPull * Eased(Ease::InQuad, released);
        // The count drops by 1 from dot to dot, so the dots light up outwards from the ghost: when
        // `pulled` is 0.4 it starts at 2.4, and their alphas are 1, 1, 0.4, 0, 0, 0.
        float dotsShown = pulled * kAimDots;
        for (const auto& dot : dots.Children()) dot->look.tint.a = std::clamp(dotsShown--, 0.f, 1.f) * (1 - released);
    });
}

}  // namespace

Object& BuildTutorialOverlay(Object& root, const std::string& sentence, float shotDegrees, Object& ghost,
                             Object& goal) {
    const Vec2 aim = Vec2::FromDegrees(shotDegrees);
    Object& overlay =
        kit::SafeCanvas(root, "Overlay", kit::order::kScreen).AddChild("Tutorial").SetActive(false).Stretch();

    engine::BoxStyle style = kit::kGlassBox;
    style.border = kit::kAmber;
    Object& card = kit::Box(overlay, "Sentence", style).Place(anchor::kCenter, {}, {kit::kDialogWidth, 180});
    kit::Icon(card, "hint", anchor::kLeft, {76, 0}, 76, kit::kAmber);
    engine::Text& text = kit::Label(card, "Text", sentence, kit::Aligned(kit::kBody, engine::Align::Left));
    // The shift turns equal insets of 84 into 136 on the left and 32 on the right, so that the
    // text starts clear of the icon, which ends at 114.
    text.Owner().Stretch({84, kit::kGapSmall}).position.x = 52;
    card.Add<KeepClear>(root, ghost, goal, aim);
    kit::PopIn(card);

    Demonstration(overlay, ghost, aim);
    return overlay;
}

}  // namespace scenes::level_screen
