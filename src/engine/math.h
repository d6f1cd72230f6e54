#pragma once

#include "platform/geometry.h"

namespace engine {

using platform::Color;
using platform::kScreenSize;
using platform::Rect;
using platform::Vec2;

constexpr float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

constexpr Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// Steps towards the target by at most `step`, landing on it exactly.
inline float MoveTowards(float from, float to, float step) {
    return std::abs(to - from) <= step ? to : from + std::copysign(step, to - from);
}

inline Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
    return (to - from).Length() <= step ? to : from + (to - from).Normalized() * step;
}

/// An affine map from one space to another: where the two axes and the origin land.
struct Transform {
    Vec2 right{1, 0};
    Vec2 up{0, 1};
    Vec2 origin;

    /// Scales, then turns counter-clockwise, then moves.
    static Transform From(Vec2 position, float degrees, Vec2 scale) {
        const Vec2 axis = degrees == 0 ? Vec2{1, 0} : Vec2::FromDegrees(degrees);
        return {axis * scale.x, Vec2{-axis.y, axis.x} * scale.y, position};
    }

    constexpr Vec2 Direction(Vec2 direction) const { return right * direction.x + up * direction.y; }
    constexpr Vec2 operator()(Vec2 point) const { return origin + Direction(point); }
    /// The smallest rectangle that holds the mapped one.
    constexpr Rect operator()(const Rect& rect) const {
        const Vec2 corner = (*this)(rect.min);
        return Rect{corner, corner}
            .Including((*this)(rect.max))
            .Including((*this)(Vec2{rect.min.x, rect.max.y}))
            .Including((*this)(Vec2{rect.max.x, rect.min.y}));
    }
    /// Applies `inner` first.
    constexpr Transform operator*(const Transform& inner) const {
        return {Direction(inner.right), Direction(inner.up), (*this)(inner.origin)};
    }

    constexpr bool IsInvertible() const { return right.Cross(up) != 0; }
    /// The map back. One that has collapsed to a line or a point maps everything back to the origin.
    constexpr Transform Inverse() const {
        const float factor = IsInvertible() ? 1 / right.Cross(up) : 0;
        Transform inverse{Vec2{up.y, -right.y} * factor, Vec2{-up.x, right.x} * factor, {}};
        inverse.origin = -inverse.Direction(origin);
        return inverse;
    }

    float Degrees() const { return right.Degrees(); }
    /// A mirroring shows as a negative y.
    Vec2 Scale() const { return {right.Length(), std::copysign(up.Length(), right.Cross(up))}; }
};

}  // namespace engine
