/*
 * Turns a stage's object trees into calls on the platform surface. `DrawStage` orders the layers,
 * `DrawTree` fixes the root transform, and `DrawObject` walks down, setting `_state` before it
 * lets an object's components draw. Their `OnDraw` calls back into the painter, whose methods
 * apply that state and so mean something only during the walk. Cameras and canvases enter
 * themselves in the stage when enabled and leave it when disabled.
 */
#include "engine/drawing.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/app.h"

namespace engine {
namespace {

/// Screen pixels by which a glow or a shadow may reach beyond the rectangle of a list item.
constexpr float kCullingMargin = 24;

}  // namespace

Sprite Sprite::Asset(std::string path) {
    // Hashed before the path is moved away. Sprites compare by this key alone, so two made from
    // equal paths are equal though each holds its own picture.
    const std::size_t key = std::hash<std::string>{}(path);
    Sprite sprite;
    sprite._picture = std::make_shared<platform::Picture>(platform::Picture{std::move(path), {}, key});
    return sprite;
}

Sprite Sprite::Svg(std::string text) {
    const std::size_t key = std::hash<std::string>{}(text);
    Sprite sprite;
    sprite._picture = std::make_shared<platform::Picture>(platform::Picture{{}, std::move(text), key});
    return sprite;
}

Sprite BoxSprite(Vec2 size, const BoxStyle& style) {
    // A stroke straddles the edge of its shape, so the rectangle is drawn in by half the border.
    // With a width of 100 and a border of 4 it runs from 2 to 98, and the stroke's outer edge from
    // 0 to 100.
    const float inset = style.borderWidth / 2;
    // Limited to half the shorter side, then reduced by the inset so that the outer edge has the
    // radius asked for: 30 on a box 40 high becomes 20, less an inset of 2 gives 18.
    const float radius = std::max(0.f, std::min({style.radius, size.x / 2, size.y / 2}) - inset);
    return Sprite::Svg(fmt::format(
        R"svg(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg"
        R"svg(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{1}">)svg"
        R"svg(<stop offset="0" stop-color="#{2:06X}" stop-opacity="{3}"/>)svg"
        R"svg(<stop offset="1" stop-color="#{4:06X}" stop-opacity="{5}"/></linearGradient>)svg"
        R"svg(<rect x="{6}" y="{6}" width="{7}" height="{8}" rx="{9}" fill="url(#g)" )svg"
        R"svg(stroke="#{10:06X}" stroke-opacity="{11}" stroke-width="{12}"/></svg>)svg",
        size.x, size.y, style.top.ToRgb(), style.top.a, style.bottom.ToRgb(), style.bottom.a, inset, size.x - 2 * inset,
        size.y - 2 * inset, radius, style.border.ToRgb(), style.border.a, style.borderWidth));
}

void Painter::DrawStage(const Stage& stage) {
    const auto drawCanvases = [&](bool behindWorld) {
        for (const Canvas* canvas : stage.Canvases()) {
            if ((canvas->Order() < 0) == behindWorld) DrawTree(canvas->Owner(), Canvas::ToScreen());
        }
    };
    drawCanvases(true);
    if (const Camera* camera = stage.MainCamera()) {
        DrawTree(stage.SceneRoot(), camera->WorldToScreen());
        DrawTree(stage.PersistentRoot(), camera->WorldToScreen());
    }
    drawCanvases(false);
}

void Painter::DrawTree(Object& root, const Transform& toScreen) {
    _rootToScreen = toScreen;
    DrawObject(root, {toScreen, {}, {}, std::nullopt});
}

void Painter::DrawObject(Object& object, const State& parent) {
    Transform toParent = object.ToParent(parent.rect);
    // The look's scale and offset enter only here. `Input::HitTest` works without this step, so an
    // effect on the look doesn't move the area that takes touches.
    toParent = {toParent.right * object.look.scale, toParent.up * object.look.scale,
                toParent.origin + object.look.offset};
    State state{parent.toScreen * toParent, object.RectWithin(parent.rect), parent.tint * object.look.tint,
                parent.clip};
    if (state.tint.a <= 0 || !state.toScreen.IsInvertible()) return;
    const Rect bounds = state.toScreen(state.rect);
    // An object without area may still have children that show, so it is never culled by its own
    // bounds.
    const bool hasArea = state.rect.Size().x > 0 && state.rect.Size().y > 0;
    // Skips the children too. An item 20 pixels outside the clip is still drawn for the sake of
    // its glow; one 30 pixels outside is not.
    if (state.clip && hasArea && !state.clip->Overlaps(bounds.Grown(kCullingMargin))) return;

    // Each child overwrites `_state`, so the object's own components must draw before the
    // children, which get the local `state` instead.
    _state = state;
    for (const auto& component : object._components) {
        if (component->IsRunning()) component->OnDraw(*this);
    }

    if (object.clipsChildren) {
        // A nested clip can only narrow the one around it.
        state.clip = parent.clip ? parent.clip->Intersection(bounds) : bounds;
        _surface.SetClip(state.clip);
    }
    for (const auto& child : object._children) {
        // Nested canvases are left to `DrawStage`, which would otherwise draw them a second time.
        if (child->_active && !child->_isCanvas) DrawObject(*child, state);
    }
    // Siblings that follow must not inherit this object's clip.
    if (object.clipsChildren) _surface.SetClip(parent.clip);
}

platform::Placement Painter::PlaceAt(Vec2 localPoint) const {
    // The scale is relative to the root, because callers have already multiplied their sizes by
    // the root's scale. At 100 pixels to the unit, a sprite of 0.5 on an object scaled by 2 is
    // passed as 50 pixels with a scale of 2.
    return {_state.toScreen(localPoint), _state.toScreen.Scale() / _rootToScreen.right.x, _state.toScreen.Degrees()};
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color) {
    if (!sprite || color.a <= 0 || rect.Size().x <= 0 || rect.Size().y <= 0) return;
    _surface.DrawPicture(sprite.Picture(), rect.Size() * _rootToScreen.right.x, PlaceAt(rect.Center()),
                         color * _state.tint);
}

void Painter::DrawText(std::string_view text, FontWeight weight, float size, Vec2 center, Color color) {
    _surface.DrawText(text, weight, size * _rootToScreen.right.x, PlaceAt(center), color * _state.tint);
}

void Painter::FillRect(const Rect& rect, Color color) {
    _surface.FillRect(_state.toScreen(rect), color * _state.tint);
}

void Painter::DrawLine(std::span<const LinePoint> points, bool loop, bool inWorld) {
    const int count = static_cast<int>(points.size());
    if (count < 2) return;
    const Transform& toScreen = inWorld ? _rootToScreen : _state.toScreen;
    const auto at = [&](int i) {
        // In a loop of 4 points, index -1 is 3 and index 4 is 0. On an open line both ends repeat,
        // which gives the missing neighbour a segment of no length.
        return toScreen(
            points[static_cast<std::size_t>(loop ? (i + count) % count : std::clamp(i, 0, count - 1))].position);
    };
    const float feather = 1 / _surface.PixelDensity();

    // Four vertices across each point: a clear rim on either side of the solid core smooths the edges.
    constexpr int kAcross = 4;
    std::vector<platform::Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        const LinePoint& point = points[static_cast<std::size_t>(i)];
        const Vec2 before = (at(i) - at(i - 1)).Normalized();
        const Vec2 after = (at(i + 1) - at(i)).Normalized();
        const Vec2 along = (before + after).Normalized();
        // Widens the joint so that the strips keep their width through a bend: a right angle gives
        // a dot product of 0.71 and a factor of 1.41. The floor of 0.5 caps the factor at 2, so
        // sharp turns don't grow spikes.
        const float mitre = 1 / std::max({along.Dot(before), along.Dot(after), 0.5f});
        const Vec2 side = Vec2{-along.y, along.x} * mitre;
        // Half the solid width. The rim straddles the nominal edge: a 10 pixel line with a feather
        // of 1 is solid to 4.5 and clear at 5.5. Lines thinner than the feather are all rim.
        const float core = std::max(0.f, (point.width * toScreen.right.Length() - feather) / 2);
        const Color solid = point.color * _state.tint;
        vertices.push_back({at(i) + side * (core + feather), solid.WithAlpha(0)});
        vertices.push_back({at(i) + side * core, solid});
        vertices.push_back({at(i) - side * core, solid});
        vertices.push_back({at(i) - side * (core + feather), solid.WithAlpha(0)});

        if (i + 1 == count && !loop) break;
        for (int strip = 0; strip + 1 < kAcross; ++strip) {
            const int here = i * kAcross + strip;
            // A loop's last point joins up with the first: with 3 points, `i` 2 and `strip` 1,
            // `here` is 9 and `next` is 1.
            const int next = (i + 1) % count * kAcross + strip;
            indices.insert(indices.end(), {here, here + 1, next, next, here + 1, next + 1});
        }
    }
    _surface.DrawTriangles(vertices, indices);
}

Transform Camera::WorldToScreen() const {
    // Puts the camera's own position at the middle of the screen. With the camera at x = 2, a
    // point at x = 3 lands 100 pixels to the right of it.
    return Transform::From(kScreenSize / 2 - Owner().WorldPosition() * kPixelsPerUnit, 0,
                           {kPixelsPerUnit, kPixelsPerUnit});
}

void Camera::OnEnable() {
    App::Current().stage._camera = this;
}

void Camera::OnDisable() {
    Stage& stage = App::Current().stage;
    // Another camera may have taken over since; it must stay.
    if (stage._camera == this) stage._camera = nullptr;
}

Object& Canvas::AddTo(Object& parent, std::string name, int order) {
    Object& object = parent.AddChild(std::move(name));
    object._isCanvas = true;
    object.sizeDelta = kSize;
    object.Add<Canvas>(Key{}, order);
    return object;
}

Transform Canvas::ToScreen() {
    constexpr float kScale = kScreenSize.x / kSize.x;
    return Transform::From(kScreenSize / 2, 0, {kScale, kScale});
}

void Canvas::OnEnable() {
    auto& canvases = App::Current().stage._canvases;
    // Keeps the list sorted by order. Among equals the canvas enabled last comes last, so it is
    // drawn in front and, as hit tests run backwards, touched first.
    canvases.insert(std::ranges::upper_bound(canvases, _order, {}, &Canvas::Order), this);
}

void Canvas::OnDisable() {
    std::erase(App::Current().stage._canvases, this);
}

void SpriteRenderer::OnDraw(Painter& painter) {
    painter.DrawSprite(sprite, Rect::Around({}, size), color);
}

void LineRenderer::OnDraw(Painter& painter) {
    if (points.size() < 2) return;
    std::vector<LinePoint> line;
    line.reserve(points.size());
    for (const Vec2 point : points) {
        // The size before the push is the point's index, so three points get 0, 0.5 and 1. The
        // check for two points above also keeps the divisor from being zero.
        line.push_back(style.At(point, static_cast<float>(line.size()) / static_cast<float>(points.size() - 1)));
    }
    painter.DrawLine(line, loop, inWorld);
}

void TrailRenderer::OnLateFrame() {
    constexpr float kLeastStride = 0.02f;
    const double now = App::Current().time.GameTime();
    // The look's offset is in the parent's space, so the owner must have a parent.
    const Vec2 drawnAt = Owner().WorldPosition() + Owner().Parent()->ToWorld().Direction(Owner().look.offset);
    // At 100 pixels to the unit this is a step of 2 pixels. An object at rest adds nothing while
    // its old samples expire, so its trail shrinks away.
    if (_samples.empty() || (drawnAt - _samples.front().position).Length() >= kLeastStride) {
        _samples.push_front({drawnAt, now});
    }
    while (!_samples.empty() && now - _samples.back().time > _seconds) _samples.pop_back();
}

void TrailRenderer::OnDraw(Painter& painter) {
    const double now = App::Current().time.GameTime();
    std::vector<LinePoint> line;
    line.reserve(_samples.size());
    for (const Sample& sample : _samples) {
        // Runs by age and not by index: a sample 0.3 seconds old in a trail of 0.6 is halfway
        // through the style.
        line.push_back(_style.At(sample.position, static_cast<float>(now - sample.time) / _seconds));
    }
    painter.DrawLine(line, false, true);
}

}  // namespace engine
