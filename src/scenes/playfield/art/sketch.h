#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "engine/drawing.h"

namespace scenes::looks {

/// A sprite, and the rectangle that it fills in the space it was drawn in.
struct Art {
    engine::Sprite sprite;
    engine::Rect bounds;
};

/// Any number of figures that are painted alike.
class Path {
public:
    Path& Line(std::span<const engine::Vec2> points);
    Path& Line(std::initializer_list<engine::Vec2> points) { return Line(std::span(points.begin(), points.size())); }
    Path& Polygon(std::span<const engine::Vec2> corners);
    Path& Polygon(std::initializer_list<engine::Vec2> corners) {
        return Polygon(std::span(corners.begin(), corners.size()));
    }
    /// Each corner is rounded off from `reach` before it to `reach` after it.
    Path& Rounded(std::span<const engine::Vec2> corners, float reach);
    Path& Circle(engine::Vec2 center, float radius);

private:
    friend class Sketch;

    void Add(char command, engine::Vec2 point);

    std::string _data;
};

/// Writes an SVG picture in world units, with y upwards. What is painted later lies on top.
class Sketch {
public:
    struct Stop {
        float at;
        engine::Color color;
    };

    /// A colour, or a gradient of the sketch that made it.
    class Paint {
    public:
        Paint(engine::Color color);  // NOLINT(google-explicit-constructor)

    private:
        friend class Sketch;

        explicit Paint(int gradient);

        std::string _value;
        float _opacity = 1;
    };

    Paint Linear(engine::Vec2 from, engine::Vec2 to, std::initializer_list<Stop> stops);
    Paint Radial(engine::Vec2 center, float radius, std::initializer_list<Stop> stops);
    /// From the top of a rectangle to its bottom.
    Paint Downwards(const engine::Rect& rect, engine::Color top, engine::Color bottom);

    void Fill(const Path& path, const Paint& paint);
    /// With round ends and joins.
    void Stroke(const Path& path, const Paint& paint, float width);

    /// The picture of `content`, with room around it for strokes and shadows.
    Art Finish(const engine::Rect& content) const;

private:
    Paint Gradient(std::string_view element, std::string_view geometry, std::initializer_list<Stop> stops);

    std::string _elements;
    int _gradients = 0;
};

}  // namespace scenes::looks
