#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

/// A point or a direction. In every space x grows to the right and y grows upwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    /// The unit vector at `degrees` counter-clockwise from the x axis.
    static Vec2 FromDegrees(float degrees) {
        return {std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
    }

    constexpr float Dot(Vec2 other) const { return x * other.x + y * other.y; }
    constexpr float Cross(Vec2 other) const { return x * other.y - y * other.x; }
    constexpr float LengthSquared() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSquared()); }
    float Degrees() const { return std::atan2(y, x) / kRadiansPerDegree; }
    /// True for a vector too short to have a direction.
    constexpr bool IsZero() const { return LengthSquared() < 1e-10f; }
    /// The unit vector in this direction, or zero where there is no direction.
    Vec2 Normalized() const { return IsZero() ? Vec2{} : *this / Length(); }
    /// The same direction, no longer than `maximum`.
    Vec2 Limited(float maximum) const { return Length() > maximum ? Normalized() * maximum : *this; }

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// An axis-aligned rectangle, from its lower-left to its upper-right corner.
struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect Around(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }

    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) / 2; }
    constexpr bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    constexpr bool Overlaps(const Rect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    constexpr Rect Grown(float margin) const { return {min - Vec2{margin, margin}, max + Vec2{margin, margin}}; }
    constexpr Rect Including(Vec2 point) const {
        return {{std::min(min.x, point.x), std::min(min.y, point.y)},
                {std::max(max.x, point.x), std::max(max.y, point.y)}};
    }
    /// The point of the rectangle that is nearest to `point`.
    constexpr Vec2 Clamp(Vec2 point) const {
        return {std::max(min.x, std::min(point.x, max.x)), std::max(min.y, std::min(point.y, max.y))};
    }
    /// Without area if the two don't overlap.
    constexpr Rect Intersection(const Rect& other) const { return {Clamp(other.min), Clamp(other.max)}; }
    constexpr bool operator==(const Rect&) const = default;
};

/// A colour with channels from 0 to 1, not premultiplied. Opaque white unless told otherwise.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Rgb(std::uint32_t rgb, float alpha = 1) {
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    /// To 0xRRGGBB.
    std::uint32_t ToRgb() const {
        const auto byte = [](float c) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255));
        };
        return byte(r) << 16 | byte(g) << 8 | byte(b);
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr bool operator==(const Color&) const = default;
};

/// The one screen that the game sees, in pixels from its lower-left corner. The platform letterboxes it.
constexpr Vec2 kScreenSize{720, 1500};

}  // namespace platform
