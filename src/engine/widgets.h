#pragma once

#include <optional>

#include "engine/drawing.h"
#include "engine/input.h"

namespace engine {

/// Fills its object's rectangle with a sprite, a box or a flat colour.
class Image : public Component {
public:
    explicit Image(Sprite sprite, Color tint = {}) : color(tint), _sprite(std::move(sprite)) {}
    /// A box that keeps its corners whatever size the object takes.
    explicit Image(const BoxStyle& box, Color tint = {}) : color(tint), _box(box) {}
    explicit Image(Color flat) : color(flat), _isFlat(true) {}

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }

    /// Multiplies what is drawn.
    Color color;

private:
    void OnDraw(Painter& painter) override;

    Sprite _sprite;
    std::optional<BoxStyle> _box;
    Vec2 _boxSize;
    bool _isFlat = false;
};

/// Sinks and darkens while it is pressed.
class Button : public Control {
public:
    Event<> onClick;
    /// False still takes the touch, but does nothing with it.
    bool interactable = true;

protected:
    void OnClick(const Pointer& pointer) override;

private:
    void OnPress(const Pointer& pointer) override;
    void OnRelease() override;
    void OnDisable() override { OnRelease(); }

    bool _pressed = false;
};

/// A tick box.
class Toggle : public Button {
public:
    /// `tick` is shown while the toggle is on.
    explicit Toggle(Object& tick) : _tick(tick) { SetOnSilently(false); }

    bool IsOn() const { return _on; }
    void SetOn(bool on);
    /// Changes the toggle without raising `onValueChanged`.
    void SetOnSilently(bool on);

    Event<bool> onValueChanged;

private:
    void OnClick(const Pointer& pointer) override;

    Ref<Object> _tick;
    bool _on = false;
};

/// A value from 0 to 1 along a horizontal track. Clear `takesTouches` for one that only shows a value.
class Slider : public Control {
public:
    /// `fill` is a child of `track` that is stretched up to the value, and `handle` one that stands at it.
    /// Let the fill clip a child of full length: art that changed its size would be rasterised again and again.
    Slider(Object& track, Object* fill, Object* handle) : _track(track), _fill(fill), _handle(handle) { Show(); }

    float Value() const { return _value; }
    void SetValue(float value);
    /// Changes the value without raising `onValueChanged`.
    void SetValueSilently(float value);

    Event<float> onValueChanged;
    /// Only the two ends are allowed.
    bool wholeNumbers = false;

private:
    void OnPress(const Pointer& pointer) override { OnDrag(pointer); }
    bool TakesDrags() const override { return true; }
    void OnDrag(const Pointer& pointer) override;
    void Show() const;

    Ref<Object> _track;
    Ref<Object> _fill;
    Ref<Object> _handle;
    float _value = 0;
};

/// Places its object's active children in centred rows from the top, and makes the object as tall as they need.
/// It does so at the end of each frame in which their number has changed.
class Grid : public Component {
public:
    struct Layout {
        int columns = 1;
        Vec2 cellSize;
        Vec2 spacing{};
        float paddingTop = 0;
        float paddingBottom = 0;
    };

    explicit Grid(const Layout& gridLayout) : layout(gridLayout) {}

    const Layout layout;

private:
    void OnLateFrame() override;

    std::ptrdiff_t _placed = -1;
};

/// Makes its object a window on taller content, moved by drag, inertia and the wheel.
class ScrollView : public Control {
public:
    /// Adds a viewport to `parent`, with empty content as wide as itself. Give the content its height in `sizeDelta.y`.
    static ScrollView& AddTo(Object& parent, std::string name);

    explicit ScrollView(Object& content) : _content(content) {}

    Object& Viewport() const { return Owner(); }
    /// Hangs from the top of the viewport: its `position.y` is how far the view is scrolled.
    Object& Content() const { return *_content; }

private:
    /// How quickly a glide dies away, per second.
    static constexpr float kFriction = 5;

    bool TakesDrags() const override { return true; }
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& /*pointer*/) override { _dragging = false; }
    void OnWheel(float notches) override;
    void OnLateFrame() override;
    void OnDisable() override;

    Ref<Object> _content;
    /// Canvas units a second.
    float _velocity = 0;
    float _draggedThisFrame = 0;
    bool _dragging = false;
};

}  // namespace engine
