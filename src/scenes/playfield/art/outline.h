#pragma once

#include <vector>

#include "engine/physics.h"

namespace scenes::looks {

/// A convex outline, counter-clockwise. The rasteriser knows no clip paths, so art is kept inside its shape with this.
class Outline {
public:
    /// A box, a circle or a polygon, turned about its origin.
    static Outline Of(const engine::Shape& shape, float degrees = 0);
    static Outline Of(const engine::Rect& rect, float degrees = 0);

    const std::vector<engine::Vec2>& Corners() const { return _corners; }
    /// Counts round and round.
    engine::Vec2 Corner(std::size_t index) const { return _corners[index % _corners.size()]; }
    /// The outward direction of the edge that starts at a corner.
    engine::Vec2 Normal(std::size_t index) const;
    engine::Rect Bounds() const;
    engine::Vec2 Center() const;
    float Area() const;
    /// How far inside the point is; negative outside.
    float Depth(engine::Vec2 point) const;
    /// Half the thickness at the centre.
    float Girth() const { return Depth(Center()); }
    /// The point itself if it is inside, or else the nearest one on the outline.
    engine::Vec2 Clamp(engine::Vec2 point) const;

    /// What is left after cutting off everything beyond `point` in the direction of `normal`. It may have no corners.
    Outline Cut(engine::Vec2 point, engine::Vec2 normal) const;
    /// With every edge moved inwards, by less than the girth.
    Outline Inset(float distance) const;
    /// The same outline with corners added, so that no edge is longer than `stride`.
    Outline Divided(float stride) const;

private:
    std::vector<engine::Vec2> _corners;
};

}  // namespace scenes::looks
