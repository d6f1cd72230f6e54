#pragma once

#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <vector>

#include "engine/object.h"

namespace engine {

class Stage;
class SystemScreens;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the playfield, in screen pixels.
struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// A finger on a control, in screen pixels.
struct Pointer {
    Vec2 position;
    Vec2 pressPosition;
    /// The movement since the last callback.
    Vec2 delta;
};

/// Makes its object's rectangle on a canvas take touches. A plain `Control` does nothing with them, which is how a
/// panel shields what lies behind it. Objects without one let touches through.
class Control : public Component {
public:
    /// False lets touches through as if the control weren't there.
    bool takesTouches = true;

protected:
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPress(const Pointer& /*pointer*/) {}
    /// The press is over, however it ended.
    virtual void OnRelease() {}
    /// Pressed and let go on this object, with no drag taken in between.
    virtual void OnClick(const Pointer& /*pointer*/) {}

    /// A drag or a turn of the wheel goes to the nearest control that takes drags, from the touched object upwards.
    virtual bool TakesDrags() const { return false; }
    virtual void OnDrag(const Pointer& /*pointer*/) {}
    virtual void OnDragEnd(const Pointer& /*pointer*/) {}
    /// Positive when the wheel is turned away from the player.
    virtual void OnWheel(float /*notches*/) {}

private:
    friend class Input;
};

/// Sorts what the platform reports into presses of controls and touches on the playfield.
/// Each frame takes at most one press, release or key from the queue, so none is lost in a slow frame.
class Input {
public:
    Input(Stage& stage, SystemScreens& systemScreens) : _stage(stage), _systemScreens(systemScreens) {}

    /// The touches that began on no control, oldest first.
    const std::vector<Touch>& Touches() const { return _touches; }
    /// Whether the back key went down in this frame.
    bool BackPressed() const { return _backPressed; }
    /// Until the result is dropped, the back key goes to `handler` alone and `BackPressed` stays false. Of several
    /// handlers the latest gets it.
    Subscription CaptureBack(std::function<void()> handler);
    /// Touches and the back key do nothing until the result is dropped. System screens still work.
    Subscription Block();
    bool IsBlocked() const { return _blocks > 0; }
    /// Whether the platform has reported anything that is still to be read, or a pointer is down.
    bool IsActive() const { return !_queue.empty() || !_touches.empty() || !_presses.empty(); }

    /// The object that a touch at this point would press, or null for the playfield.
    Object* HitTest(Vec2 screenPoint) const;

    // What the platform reports, in screen pixels. A move of a pointer that is not down is a hover.
    void PointerDown(int id, Vec2 position) { _queue.push_back({Report::Down, id, position, 0}); }
    void PointerMove(int id, Vec2 position) { _queue.push_back({Report::Move, id, position, 0}); }
    void PointerUp(int id, Vec2 position) { _queue.push_back({Report::Up, id, position, 0}); }
    void Wheel(Vec2 position, float notches) { _queue.push_back({Report::Scroll, 0, position, notches}); }
    void BackKey() { _queue.push_back({Report::Back, 0, {}, 0}); }
    /// Every pointer that is down is lost.
    void CancelPointers() { _queue.push_back({Report::Cancel, 0, {}, 0}); }

private:
    friend class App;

    struct Report {
        enum Kind { Down, Move, Up, Cancel, Scroll, Back };
        Kind kind;
        int id;
        Vec2 position;
        float notches;
    };

    /// A pointer that went down on a control.
    struct Press {
        int id;
        Pointer pointer;
        /// Null once a drag has taken the press away.
        Ref<Object> pressed;
        Ref<Control> dragged;
    };

    void Update();
    void ReadQueue();
    void Down(int id, Vec2 position);
    void Move(int id, Vec2 position);
    void Up(int id, Vec2 position);
    void PressBack();
    void CancelAll();
    void Hover(Object* object);
    bool IsIgnored() const;
    Touch* FindTouch(int id);
    std::optional<Press> TakePress(int id);
    static void EndPress(const Press& press);
    static Control* DragTarget(Object* touched);
    static Object* HitTest(Object& object, const Rect& rect, Vec2 localPoint);

    Stage& _stage;
    SystemScreens& _systemScreens;
    std::deque<Report> _queue;
    std::vector<Touch> _touches;
    std::vector<Press> _presses;
    Ref<Object> _hovered;
    std::list<std::function<void()>> _backHandlers;
    int _blocks = 0;
    bool _backPressed = false;
    bool _cancelUnseen = false;
};

}  // namespace engine
