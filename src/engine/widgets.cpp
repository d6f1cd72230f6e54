/*
 * Draws images and turns touches, drags and wheel turns into button, toggle, slider and scroll
 * state. Input handlers change state at once, while the grid's placing and the scroll view's
 * gliding and clamping wait for the late frame. The toggle and the slider send both their loud and
 * their silent setters through one silent path, so what is shown follows the value either way.
 */
#include "engine/widgets.h"

#include <algorithm>

#include "engine/app.h"

namespace engine {

void Image::OnDraw(Painter& painter) {
    const Rect& rect = painter.LocalRect();
    if (_isFlat) return painter.FillRect(rect, color);
    // A box is rasterised again only when its size differs from the last one drawn. `_boxSize`
    // already holds the new size when `BoxSprite` reads it.
    if (_box && std::exchange(_boxSize, rect.Size()) != rect.Size()) _sprite = BoxSprite(_boxSize, *_box);
    painter.DrawSprite(_sprite, rect, color);
}

void Button::OnPress(const Pointer& /*pointer*/) {
    if (!interactable) return;
    _pressed = true;
    Owner().look.scale = 0.95f;
    Owner().look.tint = {0.82f, 0.82f, 0.86f, 1};
}

void Button::OnRelease() {
    // Resets the whole look, but only after a press, so disabling an idle button leaves its look
    // alone. It doesn't ask `interactable`, which may have changed during the press.
    if (std::exchange(_pressed, false)) Owner().look = {};
}

void Button::OnClick(const Pointer& /*pointer*/) {
    if (interactable) onClick.Raise();
}

void Toggle::SetOnSilently(bool on) {
    _on = on;
    _tick->SetActive(on);
}

void Toggle::SetOn(bool on) {
    if (_on == on) return;
    SetOnSilently(on);
    onValueChanged.Raise(on);
}

void Toggle::OnClick(const Pointer& pointer) {
    // The value changes before `onClick` is raised, so its listeners see the new state.
    if (interactable) SetOn(!_on);
    Button::OnClick(pointer);
}

void Slider::SetValueSilently(float value) {
    // NaN fails the comparison and becomes 0, which covers 0 / 0 from a track without width in
    // `OnDrag`.
    _value = value > 0 ? std::min(value, 1.f) : 0;
    if (wholeNumbers) _value = std::round(_value);
    Show();
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueSilently(value);
    if (_value != before) onValueChanged.Raise(_value);
}

void Slider::OnDrag(const Pointer& pointer) {
    const Rect track = _track->ToScreen()(_track->LocalRect());
    SetValue((pointer.position.x - track.min.x) / track.Size().x);
}

void Slider::Show() const {
    if (_fill) _fill->anchorMax.x = _value;
    if (_handle) _handle->anchorMin.x = _handle->anchorMax.x = _value;
}

void Grid::OnLateFrame() {
    const auto& children = Owner().Children();
    const std::ptrdiff_t count = std::ranges::count_if(children, [](const auto& child) { return child->IsActive(); });
    // `_placed` starts at -1, so the first late frame lays out even an empty grid.
    if (std::exchange(_placed, count) == count) return;

    const Vec2 stride = layout.cellSize + layout.spacing;
    // The centre of the first cell. With 3 columns and a stride of 120 the columns stand at -120,
    // 0 and 120.
    const Vec2 first{-stride.x * static_cast<float>(layout.columns - 1) / 2,
                     -layout.paddingTop - layout.cellSize.y / 2};
    float bottom = layout.paddingTop;
    int index = 0;
    for (const auto& child : children) {
        if (!child->IsActive()) continue;
        const auto [row, column] = std::div(index++, layout.columns);
        child->Place(anchor::kTop, first + stride * Vec2{static_cast<float>(column), -static_cast<float>(row)},
                     layout.cellSize);
        // Overwritten by each child, so the last one, in the lowest row, decides the height.
        bottom = layout.cellSize.y / 2 - child->position.y;
    }
    Owner().sizeDelta.y = bottom + layout.paddingBottom;
}

ScrollView& ScrollView::AddTo(Object& parent, std::string name) {
    Object& viewport = parent.AddChild(std::move(name));
    viewport.clipsChildren = true;
    Object& content = viewport.AddChild("Content");
    content.anchorMin = anchor::kTopLeft;
    content.anchorMax = anchor::kTopRight;
    content.pivot = anchor::kTop;
    return viewport.Add<ScrollView>(content);
}

void ScrollView::OnDrag(const Pointer& pointer) {
    // The pointer moves in screen units, the content in those of the viewport.
    const float distance = Owner().ToScreen().Inverse().Direction(pointer.delta).y;
    _dragging = true;
    _draggedThisFrame += distance;
    _content->position.y += distance;
}

void ScrollView::OnWheel(float notches) {
    // A glide covers its starting speed divided by the friction.
    constexpr float kUnitsPerNotch = 200;
    _velocity -= notches * kUnitsPerNotch * kFriction;
}

void ScrollView::OnLateFrame() {
    const float seconds = App::Current().time.UnscaledDelta();
    float& offset = _content->position.y;
    const float dragged = std::exchange(_draggedThisFrame, 0);
    if (!_dragging) {
        constexpr float kSlowest = 10;
        offset += _velocity * seconds;
        _velocity = std::abs(_velocity) < kSlowest ? 0 : _velocity * std::exp(-kFriction * seconds);
    } else if (seconds > 0) {
        constexpr float kResponse = 20;
        // Follows the finger's speed smoothly: at 60 frames a second it closes a third of the gap
        // per frame. Holding still before letting go therefore lets the speed die down.
        _velocity = Lerp(_velocity, dragged / seconds, std::min(1.f, kResponse * seconds));
    }
    // Content of 1500 in a window of 600 scrolls from 0 to 900. Content shorter than the window
    // stays at 0.
    const float clamped = std::clamp(offset, 0.f, std::max(0.f, _content->Size().y - Owner().Size().y));
    if (std::exchange(offset, clamped) != clamped) _velocity = 0;
    // A drag is a press that is held, which the input counts as motion already.
    if (_velocity != 0) App::Current().NoteMotion();
}

void ScrollView::OnDisable() {
    _velocity = 0;
    _dragging = false;
}

}  // namespace engine
