/*
 * Draws translucent zones and movement guides as vector pictures. Each builder lays out paths in
 * local coordinates, paints them into a Sketch from back to front, and finishes it with the
 * rectangle the picture is meant to occupy. Marks on a circle are laid out on the positive x axis
 * and turned about the origin at the angles AroundCircle gives. A field's disc and arrows take
 * their hue from one function, so they match.
 */
#include "scenes/playfield/art/zone_art.h"

#include <algorithm>
#include <numbers>

#include "scenes/style.h"

namespace scenes::looks {
namespace {

using engine::Color;
using engine::Lerp;
using engine::Rect;
using engine::Vec2;

constexpr Color kJelly = Color::Rgb(0x9BEB6B);
constexpr Color kDeepJelly = Color::Rgb(0x2FBF8A);
constexpr Color kOutward = Color::Rgb(0xFF8C86);
constexpr Color kGuide = kit::kMist.WithAlpha(0.3f);
constexpr float kGuideWidth = 0.03f;
constexpr float kDashStride = 0.22f;

Color Paler(Color color) {
    return Lerp(color, kit::kWhite, 0.45f);
}

Color FieldColor(bool inward) {
    return inward ? kit::kViolet : kOutward;
}

Rect SquareAround(float radius) {
    return {{-radius, -radius}, {radius, radius}};
}

/// Calls `visit` with the degrees of points that lie about `stride` apart on a circle.
template <class Visit>
void AroundCircle(float radius, float stride, Visit visit) {
    // Rounds up to a multiple of four, so marks lie no further apart than the stride and every
    // quarter looks alike. Radius 1 with stride 0.36 gives 4 * ceil(4.36) = 20 points, 18 degrees
    // apart.
    const int count = 4 * static_cast<int>(std::ceil(std::numbers::pi_v<float> * radius / stride / 2));
    for (int i = 0; i < count; ++i) visit(360 * static_cast<float>(i) / static_cast<float>(count));
}

/// The outline with a gentle wave in its edges.
std::vector<Vec2> Rippled(const Outline& outline) {
    constexpr float kWavelength = 0.62f;
    constexpr float kHeight = 0.02f;
    const Outline fine = outline.Divided(kWavelength / 4);
    const std::size_t count = fine.Corners().size();
    float perimeter = 0;
    for (std::size_t i = 0; i < count; ++i) perimeter += (fine.Corner(i + 1) - fine.Corner(i)).Length();
    // Fits a whole number of waves into the perimeter, so the ripple meets itself where the
    // outline closes. A perimeter of 4 holds 6.45 wavelengths, which becomes 6 waves at 540
    // degrees per unit.
    const float degreesPerUnit = 360 * std::round(perimeter / kWavelength) / perimeter;
    std::vector<Vec2> points;
    float travelled = 0;
    for (std::size_t i = 0; i < count; ++i) {
        points.push_back(fine.Corner(i) + fine.Normal(i) * (kHeight * Vec2::FromDegrees(travelled * degreesPerUnit).y));
        travelled += (fine.Corner(i + 1) - fine.Corner(i)).Length();
    }
    return points;
}

/// A streak and a dot of light, just inside the upper left of the outline.
void AddGloss(Sketch& sketch, const Outline& outline) {
    const float girth = outline.Girth();
    const float width = std::min(0.075f, girth / 4);
    const Outline inner = outline.Inset(std::min(0.19f, girth / 2)).Divided(0.04f);
    const std::vector<Vec2>& corners = inner.Corners();
    const auto brightest = std::ranges::max_element(corners, {}, [](Vec2 corner) { return corner.y - corner.x; });
    // The added corner count keeps the step back below from wrapping this unsigned index under
    // zero; Corner has to accept indexes past the end.
    std::size_t at = static_cast<std::size_t>(brightest - corners.begin()) + corners.size();
    // Collects corners until the straight distance is covered, or a quarter of them is used up. It
    // moves `at` along, so the next walk begins where this one stopped.
    const auto walk = [&](float distance) {
        std::vector<Vec2> way{inner.Corner(at)};
        while ((way.back() - way.front()).Length() < distance && way.size() < corners.size() / 4) {
            way.push_back(inner.Corner(++at));
        }
        return way;
    };
    at -= std::min<std::size_t>(corners.size() / 12, 12);
    const Color gloss = kit::kWhite.WithAlpha(0.6f);
    // The streak has to be walked before the dot, whose own walk then leaves a gap after it. At
    // girth 1 the streak spans about 0.55 and the gap walk about 0.135.
    sketch.Stroke(Path().Line(walk(std::min(girth * 0.6f, 0.55f))), gloss, width);
    sketch.Fill(Path().Circle(walk(width * 1.8f).back(), width / 2), gloss);
}

}  // namespace

Art JellyArt(const Outline& outline) {
    const Rect bounds = outline.Bounds();
    const float girth = outline.Girth();
    const Path body = Path().Rounded(Rippled(outline), 0.2f);
    Sketch sketch;
    sketch.Fill(body, sketch.Downwards(bounds, kJelly.WithAlpha(0.36f), kDeepJelly.WithAlpha(0.46f)));
    // Thicker towards its skin.
    const float skin = std::min(0.13f, girth / 2);
    // Inset by half its own width, the stroke has its outer edge on the outline and its inner edge
    // one skin deep.
    sketch.Stroke(Path().Rounded(Rippled(outline.Inset(skin / 2)), 0.2f), kJelly.WithAlpha(0.2f), skin);
    sketch.Stroke(body, sketch.Downwards(bounds, Paler(kJelly), Lerp(kJelly, kDeepJelly, 0.6f)), 0.035f);
    AddGloss(sketch, outline);
    return sketch.Finish(bounds);
}

Art FieldArt(float radius, bool inward) {
    const Color color = FieldColor(inward);
    const Path disc = Path().Circle({}, radius);
    Sketch sketch;
    // A pit that darkens towards its middle, or a mound that brightens.
    sketch.Fill(
        disc,
        inward
            ? sketch.Radial(
                  {}, radius,
                  {{0, Color::Rgb(0x0A0620, 0.75f)}, {0.55f, Color::Rgb(0x40289A, 0.33f)}, {1, color.WithAlpha(0.3f)}})
            : sketch.Radial({}, radius,
                            {{0, color.WithAlpha(0.5f)}, {0.5f, color.WithAlpha(0.18f)}, {1, color.WithAlpha(0.08f)}}));
    const float tooth = std::min(0.085f, radius / 4);
    Path teeth;
    AroundCircle(radius, 0.36f, [&](float degrees) {
        const auto turn = engine::Transform::From({}, degrees, {1, 1});
        // Both kinds of teeth stay inside the disc. At radius 2 a tooth is 0.085 long: inward ones
        // run from 2 to 1.915, outward ones from 1.8725 to 1.9575.
        const float base = inward ? radius : radius - tooth * 1.5f;
        const float tip = base + (inward ? -tooth : tooth);
        teeth.Polygon({turn(Vec2{base, tooth * 0.7f}), turn(Vec2{tip, 0}), turn(Vec2{base, -tooth * 0.7f})});
    });
    sketch.Fill(teeth, color);
    sketch.Stroke(disc, color, 0.03f);
    return sketch.Finish(SquareAround(radius));
}

Art FieldArrowArt(float degrees, bool inward) {
    // The head is laid out pointing along positive x, so half a turn more makes it point back
    // towards the middle.
    const auto turn = engine::Transform::From({}, inward ? degrees + 180 : degrees, {1, 1});
    Sketch sketch;
    sketch.Stroke(Path().Line({turn(Vec2{-0.045f, 0.085f}), turn(Vec2{0.045f, 0}), turn(Vec2{-0.045f, -0.085f})}),
                  Paler(FieldColor(inward)), 0.045f);
    return sketch.Finish(SquareAround(0.1f));
}

Art TrackArt(float halfLength) {
    constexpr float kStop = 0.1f;
    Path marks;
    // Taking off half a stride keeps the last dash clear of the stop. A half length of 1 gives
    // 4.05, so 9 dashes, the outermost centred at 0.88. The cast cuts towards zero, so even length
    // 0 keeps the middle dash.
    const int dashes = static_cast<int>(halfLength / kDashStride - 0.5f);
    for (int i = -dashes; i <= dashes; ++i) {
        const float x = static_cast<float>(i) * kDashStride;
        marks.Line({{x - kDashStride / 5, 0}, {x + kDashStride / 5, 0}});
    }
    for (const float end : {-halfLength, halfLength}) marks.Line({{end, -kStop}, {end, kStop}});
    Sketch sketch;
    sketch.Stroke(marks, kGuide, kGuideWidth);
    return sketch.Finish({{-halfLength, -kStop}, {halfLength, kStop}});
}

Art SweepArt(float radius) {
    Path dashes;
    AroundCircle(radius, kDashStride, [&](float degrees) {
        const auto turn = engine::Transform::From({}, degrees, {1, 1});
        dashes.Line({turn(Vec2{radius, -kDashStride / 5}), turn(Vec2{radius, kDashStride / 5})});
    });
    Sketch sketch;
    sketch.Stroke(dashes, kGuide, kGuideWidth);
    return sketch.Finish(SquareAround(radius));
}

}  // namespace scenes::looks
