/*
 * Writes SVG as text: Path gathers path data, Sketch appends gradients and painted paths to one
 * string, and Finish wraps that string into a sprite. Callers work with y upwards, and y is
 * negated wherever a point is written, because SVG's y runs downwards. A gradient paint holds an
 * id that counts within its own sketch, so it can't be used in another one.
 */
#include "scenes/playfield/art/sketch.h"

#include <fmt/format.h>

#include <iterator>

namespace scenes::looks {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr float kMargin = 0.1f;

/// The text holds whole thousandths of a world unit, which are quick to write and to read.
long Units(float length) {
    return std::lround(length * 1000);
}

}  // namespace

void Path::Add(char command, Vec2 point) {
    // The point (1.25, 0.5) after an M becomes "M1250 -500". The next command letter ends the
    // number, so no separator is needed.
    _data += command;
    _data += fmt::format_int(Units(point.x)).c_str();
    _data += ' ';
    _data += fmt::format_int(Units(-point.y)).c_str();
}

Path& Path::Line(std::span<const Vec2> points) {
    for (std::size_t i = 0; i < points.size(); ++i) Add(i == 0 ? 'M' : 'L', points[i]);
    return *this;
}

Path& Path::Polygon(std::span<const Vec2> corners) {
    // With fewer than three corners nothing is written, so the empty remainder of an Outline::Cut
    // can be passed on as it is.
    if (corners.size() >= 3) Line(corners)._data += 'Z';
    return *this;
}

Path& Path::Rounded(std::span<const Vec2> corners, float reach) {
    const std::size_t count = corners.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto towards = [&](std::size_t other) {
            // Going at most half-way to the neighbour keeps the curves of two corners from
            // overlapping. On an edge of 0.06, a reach of 0.04 becomes 0.03.
            return corners[i] + ((corners[other % count] - corners[i]) / 2).Limited(reach);
        };
        Add(i == 0 ? 'M' : 'L', towards(i + count - 1));
        Add('Q', corners[i]);
        // Q takes two points, the control point and the end. The blank stands where a command
        // would and just parts them.
        Add(' ', towards(i + 1));
    }
    _data += 'Z';
    return *this;
}

Path& Path::Circle(Vec2 center, float radius) {
    Add('M', center - Vec2{radius, 0});
    // Two half circles, because SVG draws nothing for an arc that ends where it starts. Doubling
    // the rounded radius, not rounding the doubled one, keeps each span exactly two written radii
    // wide.
    fmt::format_to(std::back_inserter(_data), "a{0} {0} 0 0 0 {1} 0a{0} {0} 0 0 0 -{1} 0Z", Units(radius),
                   2 * Units(radius));
    return *this;
}

// The text holds only red, green and blue, so alpha travels separately. Gradients carry theirs in
// the stops and keep an opacity of 1.
Sketch::Paint::Paint(Color color) : _value(fmt::format("#{:06X}", color.ToRgb())), _opacity(color.a) {}

Sketch::Paint::Paint(int gradient) : _value(fmt::format("url(#g{})", gradient)) {}

Sketch::Paint Sketch::Gradient(std::string_view element, std::string_view geometry, std::initializer_list<Stop> stops) {
    const auto out = std::back_inserter(_elements);
    fmt::format_to(out, R"(<{} id="g{}" gradientUnits="userSpaceOnUse" {}>)", element, _gradients, geometry);
    for (const Stop& stop : stops) {
        fmt::format_to(out, R"(<stop offset="{}" stop-color="#{:06X}" stop-opacity="{}"/>)", stop.at,
                       stop.color.ToRgb(), stop.color.a);
    }
    fmt::format_to(out, "</{}>", element);
    // Counts up only now, so that the paint gets the same id that was written above.
    return Paint(_gradients++);
}

Sketch::Paint Sketch::Linear(Vec2 from, Vec2 to, std::initializer_list<Stop> stops) {
    return Gradient(
        "linearGradient",
        fmt::format(R"(x1="{}" y1="{}" x2="{}" y2="{}")", Units(from.x), Units(-from.y), Units(to.x), Units(-to.y)),
        stops);
}

Sketch::Paint Sketch::Radial(Vec2 center, float radius, std::initializer_list<Stop> stops) {
    return Gradient("radialGradient",
                    fmt::format(R"(cx="{}" cy="{}" r="{}")", Units(center.x), Units(-center.y), Units(radius)), stops);
}

Sketch::Paint Sketch::Downwards(const Rect& rect, Color top, Color bottom) {
    return Linear({0, rect.max.y}, {0, rect.min.y}, {{0, top}, {1, bottom}});
}

void Sketch::Fill(const Path& path, const Paint& paint) {
    fmt::format_to(std::back_inserter(_elements), R"(<path d="{}" fill="{}" opacity="{}"/>)", path._data, paint._value,
                   paint._opacity);
}

void Sketch::Stroke(const Path& path, const Paint& paint, float width) {
    fmt::format_to(std::back_inserter(_elements),
                   R"(<path d="{}" fill="none" stroke="{}" opacity="{}" stroke-width="{}"/>)", path._data, paint._value,
                   paint._opacity, Units(width));
}

Art Sketch::Finish(const Rect& content) const {
    // Whole tenths of a unit are whole pixels at the usual window sizes, so the edges land where the collider's are.
    const auto outwards = [](float edge) { return std::ceil((edge + kMargin) * 10 - 0.01f) / 10; };
    // The lower edges are negated, rounded up and negated back, so that they move outwards too. An
    // edge at 0.5 lands on 0.6 and one at -0.52 on -0.7; the 0.01 keeps a rounding error from
    // pushing a whole tenth to the next.
    const Rect bounds{{-outwards(-content.min.x), -outwards(-content.min.y)},
                      {outwards(content.max.x), outwards(content.max.y)}};
    // The view box starts at 0, so the group is shifted by the left and top edges. Bounds from
    // -0.6 to 0.6 both ways give a box of 1200 by 1200 and a shift of 600 each way.
    return {engine::Sprite::Svg(fmt::format(R"svg(<svg viewBox="0 0 {} {}"><g transform="translate({} {})" )svg"
                                            R"svg(stroke-linecap="round" stroke-linejoin="round">{}</g></svg>)svg",
                                            Units(bounds.Size().x), Units(bounds.Size().y), Units(-bounds.min.x),
                                            Units(bounds.max.y), _elements)),
            bounds};
}

}  // namespace scenes::looks
