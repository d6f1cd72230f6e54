/*
 * Builds convex outlines from shapes, measures them and derives smaller or finer ones. The
 * normals, the sign of Depth and the inside test of Clamp all rely on counter-clockwise corners,
 * which Of ensures by reversing a clockwise list. Inset is a chain of Cut calls, one for each
 * edge. Cut, Inset and Divided return new outlines and leave the original as it was.
 */
#include "scenes/playfield/art/outline.h"

#include <algorithm>
#include <limits>

namespace scenes::looks {
namespace {

using engine::Rect;
using engine::Vec2;

/// Corners closer than this are one corner: the edge between them would have no direction.
constexpr float kLeastEdge = 1e-3f;

std::vector<Vec2> CornersOf(const Rect& rect) {
    return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
}

std::vector<Vec2> CornersOf(const engine::Shape& shape) {
    if (const auto* box = std::get_if<engine::BoxShape>(&shape)) return CornersOf(Rect::Around({}, box->size));
    if (const auto* polygon = std::get_if<engine::PolygonShape>(&shape)) return polygon->points;
    // Enough corners to stay within a third of a screen pixel of the circle.
    const float radius = std::get<engine::CircleShape>(shape).radius;
    // The gap between a circle and its chords is about 5 * radius / corners², so the count grows
    // with the root of the radius to keep the gap even. A radius of 0.25 gets 36 corners, a radius
    // of 1 gets 56.
    std::vector<Vec2> corners(static_cast<std::size_t>(16 + 40 * std::sqrt(radius)));
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = Vec2::FromDegrees(360 * static_cast<float>(i) / static_cast<float>(corners.size())) * radius;
    }
    return corners;
}

}  // namespace

Outline Outline::Of(const engine::Shape& shape, float degrees) {
    const auto turn = engine::Transform::From({}, degrees, {1, 1});
    Outline outline;
    for (const Vec2 corner : CornersOf(shape)) outline._corners.push_back(turn(corner));
    if (outline.Area() < 0) std::ranges::reverse(outline._corners);
    return outline;
}

Outline Outline::Of(const Rect& rect, float degrees) {
    // Goes through a polygon rather than a box, because a box is centred on the origin and would
    // lose the place of the rectangle.
    return Of(engine::PolygonShape{CornersOf(rect)}, degrees);
}

Vec2 Outline::Normal(std::size_t index) const {
    const Vec2 along = (Corner(index + 1) - Corner(index)).Normalized();
    // A quarter turn to the right: the bottom edge runs along (1, 0), so its normal is (0, -1),
    // which points out.
    return {along.y, -along.x};
}

Rect Outline::Bounds() const {
    // Needs at least one corner, so check the result of a Cut before asking for its bounds.
    Rect bounds{_corners.front(), _corners.front()};
    for (const Vec2 corner : _corners) bounds = bounds.Including(corner);
    return bounds;
}

Vec2 Outline::Center() const {
    Vec2 sum;
    for (const Vec2 corner : _corners) sum += corner;
    return sum / static_cast<float>(_corners.size());
}

float Outline::Area() const {
    float twice = 0;
    // The shoelace sum. The unit square from the origin gives 0 + 1 + 1 + 0 = 2, hence an area of
    // 1; clockwise corners give a negative one.
    for (std::size_t i = 0; i < _corners.size(); ++i) twice += Corner(i).Cross(Corner(i + 1));
    return twice / 2;
}

float Outline::Depth(Vec2 point) const {
    float depth = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _corners.size(); ++i) depth = std::min(depth, (Corner(i) - point).Dot(Normal(i)));
    return depth;
}

Vec2 Outline::Clamp(Vec2 point) const {
    Vec2 nearest = point;
    float least = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _corners.size(); ++i) {
        const Vec2 from = _corners[i];
        const Vec2 edge = Corner(i + 1) - from;
        // The point is on the inner side of this edge. An edge without length also gives 0 and is
        // skipped, so the division below has no zero divisor.
        if (edge.Cross(point - from) >= 0) continue;
        const Vec2 foot = from + edge * std::clamp(edge.Dot(point - from) / edge.LengthSquared(), 0.f, 1.f);
        if (const float distance = (foot - point).LengthSquared(); distance < least) {
            least = distance;
            nearest = foot;
        }
    }
    return nearest;
}

Outline Outline::Cut(Vec2 point, Vec2 normal) const {
    Outline rest;
    std::vector<Vec2>& kept = rest._corners;
    kept.reserve(_corners.size() + 1);
    const auto areOne = [](Vec2 a, Vec2 b) { return (a - b).LengthSquared() < kLeastEdge * kLeastEdge; };
    const auto keep = [&](Vec2 corner) {
        if (kept.empty() || !areOne(corner, kept.back())) kept.push_back(corner);
    };
    for (std::size_t i = 0; i < _corners.size(); ++i) {
        const Vec2 next = Corner(i + 1);
        const float here = (_corners[i] - point).Dot(normal);
        const float there = (next - point).Dot(normal);
        if (here <= 0) keep(_corners[i]);
        // The edge crosses the line, so the crossing becomes a corner. With here = -1 and there =
        // 3 it lies at -1 / -4 = 0.25 of the way. The two differ in sign, or just one is 0, so the
        // divisor isn't 0.
        if ((here <= 0) != (there <= 0)) keep(engine::Lerp(_corners[i], next, here / (here - there)));
    }
    // The first and last corners are neighbours too, but `keep` compares a corner only with the
    // one before it.
    if (kept.size() > 1 && areOne(kept.front(), kept.back())) kept.pop_back();
    return rest;
}

Outline Outline::Inset(float distance) const {
    Outline inner = *this;
    // The cutting lines come from this outline and not from `inner`, whose corners change in
    // number and place with each cut.
    for (std::size_t i = 0; i < _corners.size(); ++i) inner = inner.Cut(Corner(i) - Normal(i) * distance, Normal(i));
    // A sliver has no room for anything smaller.
    return inner._corners.size() < 3 ? *this : inner;
}

Outline Outline::Divided(float stride) const {
    Outline divided;
    for (std::size_t i = 0; i < _corners.size(); ++i) {
        // An edge of 1 with a stride of 0.3 is split into 4 pieces of 0.25. Each edge adds its
        // start but not its end, which the next edge adds.
        const int pieces = static_cast<int>(std::ceil((Corner(i + 1) - Corner(i)).Length() / stride));
        for (int piece = 0; piece < pieces; ++piece) {
            const float t = static_cast<float>(piece) / static_cast<float>(pieces);
            divided._corners.push_back(engine::Lerp(Corner(i), Corner(i + 1), t));
        }
    }
    return divided;
}

}  // namespace scenes::looks
