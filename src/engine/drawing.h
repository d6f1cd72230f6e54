#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "platform/surface.h"

namespace engine {

class Stage;

using platform::FontWeight;

/// A piece of vector art, cheap to copy. An empty one draws nothing.
class Sprite {
public:
    Sprite() = default;
    /// A file of the art folder: "icons/coin" is assets/art/icons/coin.svg.
    static Sprite Asset(std::string path);
    /// SVG text made at run time, for shapes that no file could hold at every size.
    static Sprite Svg(std::string text);

    explicit operator bool() const { return _picture != nullptr; }
    const platform::Picture& Picture() const { return *_picture; }
    bool operator==(const Sprite& other) const { return Key() == other.Key(); }

private:
    std::size_t Key() const { return _picture ? _picture->key : 0; }

    std::shared_ptr<const platform::Picture> _picture;
};

/// A box with rounded corners, a vertical gradient and a border.
struct BoxStyle {
    Color top;
    Color bottom;
    float radius = 0;
    float borderWidth = 0;
    Color border{};

    bool operator==(const BoxStyle&) const = default;
};

Sprite BoxSprite(Vec2 size, const BoxStyle& style);

/// One point of a line that changes its width and colour along the way.
struct LinePoint {
    Vec2 position;
    float width;
    Color color;
};

/// Draws for a component, in the space of its object and under the tints of its ancestors.
class Painter {
public:
    /// The object's own rectangle.
    const Rect& LocalRect() const { return _state.rect; }

    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color = {});
    void DrawText(std::string_view text, FontWeight weight, float size, Vec2 center, Color color);
    /// Only for objects that aren't turned.
    void FillRect(const Rect& rect, Color color);
    /// A line with soft edges. With `inWorld` its points are in the world and not in the object's space.
    void DrawLine(std::span<const LinePoint> points, bool loop, bool inWorld);

private:
    friend class App;

    struct State {
        Transform toScreen;
        Rect rect;
        Color tint;
        std::optional<Rect> clip;
    };

    explicit Painter(platform::Surface& surface) : _surface(surface) {}

    void DrawStage(const Stage& stage);
    void DrawTree(Object& root, const Transform& toScreen);
    void DrawObject(Object& object, const State& parent);
    platform::Placement PlaceAt(Vec2 localPoint) const;

    platform::Surface& _surface;
    State _state;
    /// From the world, or the canvas being drawn, to the screen.
    Transform _rootToScreen;
};

/// Looks at the world from its object's position, with 100 screen pixels to the unit. Without one the world isn't
/// drawn.
class Camera : public Component {
public:
    static constexpr float kPixelsPerUnit = 100;

    Transform WorldToScreen() const;
    Vec2 ScreenToWorld(Vec2 screenPoint) const { return WorldToScreen().Inverse()(screenPoint); }
    /// The viewport runs from 0 to 1 across the screen.
    Vec2 ViewportToWorld(Vec2 viewportPoint) const { return ScreenToWorld(viewportPoint * kScreenSize); }

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Makes its object a rectangle of `kSize` units that covers the screen, wherever it stands in the hierarchy.
class Canvas : public Component {
    /// Only `AddTo` makes a canvas.
    struct Key {};

public:
    static constexpr Vec2 kSize{1080, 2250};
    static constexpr int kSystemScreenOrder = 1000;
    /// A toast is the system's too, and is read over an ad or a permission dialog.
    static constexpr int kToastOrder = 1100;

    Canvas(Key /*key*/, int order) : _order(order) {}

    /// Adds an object with a canvas. Higher orders are in front; negative ones lie behind the world.
    static Object& AddTo(Object& parent, std::string name, int order);
    static Transform ToScreen();
    int Order() const { return _order; }

private:
    void OnEnable() override;
    void OnDisable() override;

    int _order;
};

/// A sprite in the world, centred on its object.
class SpriteRenderer : public Component {
public:
    SpriteRenderer(Sprite initialSprite, Vec2 initialSize, Color initialColor = {})
        : sprite(std::move(initialSprite)), size(initialSize), color(initialColor) {}

    /// The rectangle of the world that holds the sprite.
    Rect Bounds() const { return Owner().ToWorld()(Rect::Around({}, size)); }

    Sprite sprite;
    Vec2 size;
    Color color;

private:
    void OnDraw(Painter& painter) override;
};

/// How a line's width and colour run from its first point to its last.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{};
    Color endColor{};

    LinePoint At(Vec2 position, float t) const {
        return {position, Lerp(startWidth, endWidth, t), Lerp(startColor, endColor, t)};
    }
};

class LineRenderer : public Component {
public:
    explicit LineRenderer(LineStyle initialStyle = {}) : style(initialStyle) {}

    LineStyle style;
    std::vector<Vec2> points;
    bool loop = false;
    /// The points are in the world and not in the object's space.
    bool inWorld = false;

private:
    void OnDraw(Painter& painter) override;
};

/// A ribbon from its object back along the way it came in the last `seconds` of game time.
class TrailRenderer : public Component {
public:
    TrailRenderer(LineStyle style, float seconds) : _style(style), _seconds(seconds) {}

private:
    struct Sample {
        Vec2 position;
        double time;
    };

    void OnLateFrame() override;
    void OnDraw(Painter& painter) override;
    void OnDisable() override { _samples.clear(); }

    LineStyle _style;
    float _seconds;
    /// Newest first.
    std::deque<Sample> _samples;
};

}  // namespace engine
