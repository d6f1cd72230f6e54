#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Object;
class Painter;

/// A piece of behaviour on an object. A constructor only stores values: `Owner` is valid from `OnCreate` on.
///
/// An exception that leaves a callback is logged and reported, and the frame goes on.
class Component : public Tracked {
public:
    Object& Owner() const { return *_owner; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and on an object that is active in the hierarchy.
    bool IsRunning() const { return _slot != kNoSlot; }

    /// Runs the routine up to its first wait. It ends when the component stops running, and never starts on an
    /// inactive object.
    RoutineHandle StartRoutine(Routine routine);

protected:
    /// Holds a subscription until the component stops running: call it from `OnEnable`.
    void WhileEnabled(Subscription subscription);

    /// Once, when the object first becomes active.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first `OnFrame`. Every active component of a new scene was created by then.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    /// After every `OnFrame` and routine of the frame.
    virtual void OnLateFrame() {}
    virtual void OnDraw(Painter& /*painter*/) {}
    virtual void OnCollisionStart(Object& /*other*/) {}
    virtual void OnTriggerEnter(Object& /*other*/) {}
    /// At every physics step of an overlap, the first included.
    virtual void OnTriggerStay(Object& /*other*/) {}
    virtual void OnTriggerExit(Object& /*other*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnDisable() {}
    /// Only if it was created. Everything that goes with it is disabled but still exists.
    virtual void OnDestroy() {}

private:
    friend class App;
    friend class Object;
    friend class Painter;
    friend class Physics;
    friend class Stage;

    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    /// Creates, enables or disables the component, as its own switch and its object now demand.
    void Refresh();

    Object* _owner = nullptr;
    /// The component's place in the stage's list of those running.
    std::size_t _slot = kNoSlot;
    bool _enabled = true;
    bool _created = false;
    bool _hadFirstFrame = false;
    RoutineSet _routines;
    std::vector<Subscription> _whileEnabled;
};

/// Fills a new object with components and children.
using Prefab = std::function<void(Object&)>;

/// Points of a parent's rectangle, as fractions of its size.
namespace anchor {
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace anchor

/// A node of the scene: a rectangle with components and children. It is drawn over its parent and earlier siblings.
///
/// Under a `Canvas` it is measured in canvas units; elsewhere in world units, where objects have no size and
/// `position` is simply the offset from the parent.
class Object final : public Tracked {
public:
    /// Changes to how the object and its children are drawn, of which layout, touch and physics know nothing.
    struct Look {
        Vec2 offset;
        float scale = 1;
        Color tint;
    };

    /// Where the pivot is, measured from the anchor.
    Vec2 position;
    /// Degrees counter-clockwise about the pivot.
    float rotation = 0;
    Vec2 scale{1, 1};
    /// Added to the distance between the two anchors; where they coincide, it is the size.
    Vec2 sizeDelta;
    Vec2 anchorMin = anchor::kCenter;
    Vec2 anchorMax = anchor::kCenter;
    Vec2 pivot = anchor::kCenter;
    /// Children are neither drawn nor touched outside this object's rectangle.
    bool clipsChildren = false;
    Look look;

    const std::string& Name() const { return _name; }

    /// Null for the root of a scene.
    Object* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    /// Null when no direct child has that name.
    Object* FindChild(std::string_view name) const;
    Object& AddChild(std::string name);
    /// Adds a child to a live scene. None of its components is created until `prefab` has wired them all.
    Object& Instantiate(std::string name, const Prefab& prefab);

    /// On an object that is already active in the hierarchy, the component is created at once.
    template <std::derived_from<Component> T, class... Arguments>
    T& Add(Arguments&&... arguments) {
        auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& added = *component;
        Adopt(std::move(component));
        return added;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// The first component of this object that is a `T`, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    /// Like `Get`, but throws `NullReference` where there is none.
    template <class T>
    T& Require() const {
        T* found = Get<T>();
        if (!found) throw NullReference();
        return *found;
    }

    /// Looks on this object, then on its ancestors.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }

    /// Looks on this object, then depth first on its descendants, active or not.
    template <class T>
    T* GetInChildren() const {
        T* found = Get<T>();
        for (auto child = _children.begin(); !found && child != _children.end(); ++child) {
            found = (*child)->GetInChildren<T>();
        }
        return found;
    }

    /// Every `T` on this object and its active descendants.
    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> all;
        Collect(all);
        return all;
    }

    /// The object's own switch.
    bool IsActive() const { return _active; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    Object& SetActive(bool active);

    /// Removes the object at the end of the frame. Until then it is only disabled and destroyed: it gets no other
    /// callback.
    void Destroy();
    bool IsDoomed() const { return _doomed; }
    /// Lets the top-level object that this one belongs to survive scene loads.
    void KeepAcrossScenes();

    /// Gives the object a fixed size, with its centre at `offset` from a point of its parent.
    Object& Place(Vec2 anchorPoint, Vec2 offset, Vec2 size);
    /// Makes the object fill its parent, less `inset` on either side.
    Object& Stretch(Vec2 inset = {});

    /// The object's rectangle in its own space, whose origin is the pivot.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }

    /// From the object's own space to the world or, under a canvas, to that canvas.
    Transform ToWorld() const;
    Transform ToScreen() const;
    Vec2 WorldPosition() const { return ToWorld().origin; }
    void SetWorldPosition(Vec2 point);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);

private:
    friend class Canvas;
    friend class Component;
    friend class Input;
    friend class Painter;
    friend class Stage;

    Object(std::string name, Object* parent, bool active);

    template <class T>
    void Collect(std::vector<T*>& all) const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
        }
        for (const auto& child : _children) {
            if (child->_active) child->Collect(all);
        }
    }

    /// Calls `visit` for each component of the subtree, parents first. Callbacks may add to the tree meanwhile.
    void VisitComponents(const std::function<void(Component&)>& visit);
    void VisitObjects(const std::function<void(Object&)>& visit);
    void Adopt(std::unique_ptr<Component> component);
    Rect ParentRect() const;
    Rect RectWithin(const Rect& parentRect) const;
    Transform ToParent(const Rect& parentRect) const;

    std::string _name;
    Object* _parent;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<Object>> _children;
    bool _active;
    bool _activeInHierarchy;
    bool _doomed;
    bool _survivesLoads = false;
    bool _isCanvas = false;
};

}  // namespace engine
