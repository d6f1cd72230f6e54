/*
 * Turns queued platform reports into callbacks on controls and touches on the playfield. `Update`
 * first ages the touches of the last frame, then `ReadQueue` passes reports on to the method for
 * their kind. A pointer that goes down on a live control is kept in `_presses`, one on the open
 * playfield in `_touches`, and its id leads later reports to the right list. Entries are stored or
 * removed before the callbacks they cause, since a callback may block input and so come back into
 * `CancelAll`.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/drawing.h"

namespace engine {
namespace {

/// Screen pixels that a pointer must travel before a press becomes a drag.
constexpr float kDragThreshold = 14;

bool IsLive(const Control& control) {
    return control.IsRunning() && control.takesTouches && !control.Owner().IsDoomed();
}

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

std::vector<Control*> LiveControls(const Object* object) {
    std::vector<Control*> controls;
    if (!object) return controls;
    for (const auto& component : object->Components()) {
        if (auto* control = dynamic_cast<Control*>(component.get()); control && IsLive(*control)) {
            controls.push_back(control);
        }
    }
    return controls;
}

template <class... Parameters, class... Arguments>
void Tell(const Object* object, void (Control::*callback)(Parameters...), const Arguments&... arguments) {
    for (Control* control : LiveControls(object)) App::Current().Guard([&] { (control->*callback)(arguments...); });
}

}  // namespace

Subscription Input::Block() {
    // Only the first of several blocks cancels what is down; later ones just count. Under a system
    // screen the pointers are left alone, as that screen still takes input.
    if (_blocks++ == 0 && !_systemScreens.Current()) CancelAll();
    _backPressed = false;
    return Subscription([this] { --_blocks; });
}

Subscription Input::CaptureBack(std::function<void()> handler) {
    // A list keeps `entry` valid while other captures come and go, so they can be dropped in any
    // order.
    const auto entry = _backHandlers.insert(_backHandlers.end(), std::move(handler));
    return Subscription([this, entry] { _backHandlers.erase(entry); });
}

bool Input::IsIgnored() const {
    return IsBlocked() && !_systemScreens.Current();
}

void Input::Update() {
    _backPressed = false;
    // A touch that was cancelled between two frames has yet to be seen.
    std::erase_if(_touches, [this](const Touch& touch) { return IsOver(touch) && !_cancelUnseen; });
    for (Touch& touch : _touches) {
        // A touch is thus `Began` or `Moved` only in the frame that read the report.
        if (!IsOver(touch)) touch.phase = TouchPhase::Stationary;
    }
    ReadQueue();
    // Cleared after the queue is read: a cancel from the queue is seen in this frame already, so
    // its touches can go in the next.
    _cancelUnseen = false;
}

void Input::ReadQueue() {
    // Moves and turns of the wheel carry on with the loop, while the other kinds return and leave
    // the rest for the next frame. Of a queued down, move and up, the first frame takes the down
    // and the second the move and the up.
    while (!_queue.empty()) {
        const Report report = _queue.front();
        _queue.pop_front();
        // Dropped and not kept, so that nothing from a blocked spell takes effect once the block
        // ends.
        if (IsIgnored()) continue;
        switch (report.kind) {
            case Report::Move:
                Move(report.id, report.position);
                continue;
            case Report::Scroll:
                if (Control* target = DragTarget(HitTest(report.position))) {
                    App::Current().Guard([&] { target->OnWheel(report.notches); });
                }
                continue;
            case Report::Down:
                return Down(report.id, report.position);
            case Report::Up:
                return Up(report.id, report.position);
            case Report::Cancel:
                return CancelAll();
            case Report::Back:
                return PressBack();
        }
    }
}

void Input::Down(int id, Vec2 position) {
    // A pointer that goes down twice has lost its release.
    if (const auto lost = TakePress(id)) EndPress(*lost);
    // The old touch stays in the list as canceled for this frame, beside a new one that may have
    // the same id. `FindTouch` passes over it.
    if (Touch* lost = FindTouch(id)) lost->phase = TouchPhase::Canceled;

    Object* hit = HitTest(position);
    // Comes before the press, so a control hears `OnPointerEnter` before `OnPress` even from a
    // finger, which has no hover of its own.
    Hover(hit);
    if (hit) {
        const Pointer pointer{position, position, {}};
        _presses.push_back({id, pointer, hit, {}});
        Tell(hit, &Control::OnPress, pointer);
    } else if (!_systemScreens.Current()) {
        _touches.push_back({id, position, TouchPhase::Began});
    }
}

void Input::Move(int id, Vec2 position) {
    if (Touch* touch = FindTouch(id)) {
        // A report of the same position leaves the touch stationary.
        if (std::exchange(touch->position, position) != position) touch->phase = TouchPhase::Moved;
        return;
    }
    const auto press = std::ranges::find(_presses, id, &Press::id);
    if (press == _presses.end()) return Hover(HitTest(position));

    press->pointer.delta = position - press->pointer.position;
    press->pointer.position = position;
    // Measured from where the press began, so slow moves add up: three of 5 pixels in one
    // direction make 15 and pass the threshold.
    if (!press->dragged && (position - press->pointer.pressPosition).Length() > kDragThreshold) {
        press->dragged = DragTarget(press->pressed.Get());
        // Emptying `pressed` means that the release is told once and that `Up` makes no click. If
        // nothing takes drags, the press stays and can still end in a click.
        if (press->dragged) Tell(std::exchange(press->pressed, {}).Get(), &Control::OnRelease);
    }
    if (Control* dragged = press->dragged.Get(); dragged && IsLive(*dragged)) {
        // The pointer is copied because the callback may cancel the presses, and this entry with
        // them.
        App::Current().Guard([dragged, pointer = press->pointer] { dragged->OnDrag(pointer); });
    }
}

void Input::Up(int id, Vec2 position) {
    // Applies the last position first, so a quick flick past the threshold ends as a drag and not
    // as a click.
    Move(id, position);
    if (Touch* touch = FindTouch(id)) touch->phase = TouchPhase::Ended;
    const auto press = TakePress(id);
    if (!press) return;
    EndPress(*press);
    // A click needs the finger to come up over the object it pressed. `OnRelease` has already been
    // told by then.
    if (press->pressed && HitTest(position) == press->pressed.Get()) {
        Tell(press->pressed.Get(), &Control::OnClick, press->pointer);
    }
}

void Input::PressBack() {
    // A system screen comes first, then the latest capture; only when there is neither does the
    // key show in `BackPressed`.
    if (_systemScreens.Current()) {
        _systemScreens.Back();
    } else if (_backHandlers.empty()) {
        _backPressed = true;
    } else {
        // A copy, since the handler may drop its own capture.
        App::Current().Guard(std::function(_backHandlers.back()));
    }
}

void Input::CancelAll() {
    for (Touch& touch : _touches) {
        if (IsOver(touch)) continue;
        touch.phase = TouchPhase::Canceled;
        _cancelUnseen = true;
    }
    // The list is emptied first, so a callback that leads back here can't end the same press
    // twice.
    for (const Press& press : std::exchange(_presses, {})) EndPress(press);
    Hover(nullptr);
}

void Input::EndPress(const Press& press) {
    Tell(press.pressed.Get(), &Control::OnRelease);
    // A control that was switched off during its drag hears no end of it.
    if (Control* dragged = press.dragged.Get(); dragged && IsLive(*dragged)) {
        App::Current().Guard([&] { dragged->OnDragEnd(press.pointer); });
    }
}

void Input::Hover(Object* object) {
    if (_hovered.Get() == object) return;
    // The new object is stored before either callback runs.
    Tell(std::exchange(_hovered, object).Get(), &Control::OnPointerExit);
    Tell(object, &Control::OnPointerEnter);
}

Touch* Input::FindTouch(int id) {
    const auto touch =
        std::ranges::find_if(_touches, [id](const Touch& each) { return each.id == id && !IsOver(each); });
    return touch == _touches.end() ? nullptr : &*touch;
}

std::optional<Input::Press> Input::TakePress(int id) {
    const auto found = std::ranges::find(_presses, id, &Press::id);
    if (found == _presses.end()) return std::nullopt;
    Press press = std::move(*found);
    _presses.erase(found);
    return press;
}

Control* Input::DragTarget(Object* touched) {
    // Climbs from the touched object, so a drag that starts on a button can scroll the list around
    // it.
    for (const Object* object = touched; object; object = object->Parent()) {
        for (Control* control : LiveControls(object)) {
            if (control->TakesDrags()) return control;
        }
    }
    return nullptr;
}

Object* Input::HitTest(Vec2 screenPoint) const {
    const Vec2 point = Canvas::ToScreen().Inverse()(screenPoint);
    const auto& canvases = _stage.Canvases();
    // From the front canvas to the back, the reverse of the drawing order.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        Object& root = (*canvas)->Owner();
        if (Object* hit = HitTest(root, root.LocalRect(), point)) return hit;
    }
    return nullptr;
}

Object* Input::HitTest(Object& object, const Rect& rect, Vec2 localPoint) {
    const bool inside = rect.Contains(localPoint);
    // What a clipping object cuts off can't be touched either. Without clipping, children may
    // reach beyond their parent and still be hit.
    if (object.clipsChildren && !inside) return nullptr;
    for (auto each = object._children.rbegin(); each != object._children.rend(); ++each) {
        Object& child = **each;
        if (!child._active || child._isCanvas) continue;
        const Transform toParent = child.ToParent(rect);
        // A child squashed to nothing has no inverse to map the point with, and can't be touched.
        if (!toParent.IsInvertible()) continue;
        if (Object* hit = HitTest(child, child.RectWithin(rect), toParent.Inverse()(localPoint))) return hit;
    }
    // Children were asked first, as they lie in front. An object without a live control is no hit,
    // so the search goes on to what lies behind it.
    return inside && !LiveControls(&object).empty() ? &object : nullptr;
}

}  // namespace engine
