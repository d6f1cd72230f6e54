/*
 * Keeps component callbacks in step with each component's own switch and the activity of the
 * object tree, and computes where objects lie. A change of activity first updates flags down the
 * subtree, then lets each component reconcile itself. Destruction only marks and queues. Geometry
 * is not cached: it is worked out from the anchors and ancestors on each call.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/drawing.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Without an owner, as in a constructor, only the switch is stored; `Adopt` reconciles later.
    if (_owner) Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return _owner->_activeInHierarchy ? _routines.Start(std::move(routine)) : RoutineHandle{};
}

void Component::WhileEnabled(Subscription subscription) {
    _whileEnabled.push_back(std::move(subscription));
}

void Component::Refresh() {
    App& app = App::Current();
    if (!_created && _owner->_activeInHierarchy && !_owner->_doomed) {
        _created = true;
        app.Guard([this] { OnCreate(); });
    }
    // Read after `OnCreate`, which may itself have switched the component or its object off.
    const bool shouldRun = _enabled && _owner->_activeInHierarchy;
    if (shouldRun && !IsRunning() && !_owner->_doomed) {
        app.stage.Add(*this);
        app.Guard([this] { OnEnable(); });
    } else if (!shouldRun && IsRunning()) {
        app.stage.Remove(*this);
        // Subscriptions and routines end before `OnDisable` runs, so it cannot count on either.
        _whileEnabled.clear();
        _routines.StopAll();
        app.Guard([this] { OnDisable(); });
    }
}

// A child of a doomed parent is born doomed, so `Refresh` never creates its components.
Object::Object(std::string name, Object* parent, bool active)
    : _name(std::move(name)),
      _parent(parent),
      _active(active),
      _activeInHierarchy(active && (!parent || parent->_activeInHierarchy)),
      _doomed(parent && parent->_doomed) {}

std::size_t Object::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    const auto self = std::ranges::find_if(siblings, [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<std::size_t>(self - siblings.begin());
}

Object* Object::FindChild(std::string_view name) const {
    const auto child = std::ranges::find_if(_children, [name](const auto& each) { return each->_name == name; });
    return child == _children.end() ? nullptr : child->get();
}

Object& Object::AddChild(std::string name) {
    return *_children.emplace_back(new Object(std::move(name), this, true));
}

Object& Object::Instantiate(std::string name, const Prefab& prefab) {
    // Born inactive, so `Adopt` refreshes nothing while the prefab runs; switching it on
    // afterwards creates everything, provided this object is active in the hierarchy.
    Object& child = *_children.emplace_back(new Object(std::move(name), this, false));
    prefab(child);
    return child.SetActive(true);
}

void Object::Adopt(std::unique_ptr<Component> component) {
    Component& adopted = *_components.emplace_back(std::move(component));
    adopted._owner = this;
    if (_activeInHierarchy) adopted.Refresh();
}

void Object::VisitObjects(const std::function<void(Object&)>& visit) {
    visit(*this);
    // Indexed, with the size read anew, because `visit` may append children and reallocate the
    // vector; those are then visited too.
    for (std::size_t i = 0; i < _children.size(); ++i) {  // NOLINT(modernize-loop-convert)
        _children[i]->VisitObjects(visit);
    }
}

void Object::VisitComponents(const std::function<void(Component&)>& visit) {
    VisitObjects([&visit](Object& object) {
        for (std::size_t i = 0; i < object._components.size(); ++i) {  // NOLINT(modernize-loop-convert)
            visit(*object._components[i]);
        }
    });
}

Object& Object::SetActive(bool active) {
    if (_active == active) return *this;
    _active = active;
    // Under an inactive parent only the switch changes; activating the ancestor later works out
    // the rest.
    if (_parent && !_parent->_activeInHierarchy) return *this;
    // The whole subtree knows its new state before any callback can ask.
    VisitObjects([](Object& object) {
        object._activeInHierarchy = object._active && (!object._parent || object._parent->_activeInHierarchy);
    });
    VisitComponents([](Component& component) { component.Refresh(); });
    return *this;
}

void Object::Destroy() {
    if (_doomed) return;
    // The whole subtree is marked but only its top is queued, so a later call on a descendant does
    // nothing.
    VisitObjects([](Object& object) { object._doomed = true; });
    App::Current().stage._doomed.emplace_back(*this);
}

void Object::KeepAcrossScenes() {
    // Climbs to the direct child of the root: for root > A > B, a call on B marks A.
    if (_parent && _parent->_parent) {
        _parent->KeepAcrossScenes();
    } else {
        _survivesLoads = true;
    }
}

Object& Object::Place(Vec2 anchorPoint, Vec2 offset, Vec2 size) {
    anchorMin = anchorMax = anchorPoint;
    pivot = anchor::kCenter;
    position = offset;
    sizeDelta = size;
    return *this;
}

Object& Object::Stretch(Vec2 inset) {
    anchorMin = anchor::kBottomLeft;
    anchorMax = anchor::kTopRight;
    position = {};
    // With a centred pivot, an inset of 10 in a parent 200 wide gives 200 - 20 = 180, leaving 10
    // on either side.
    sizeDelta = inset * -2;
    return *this;
}

Rect Object::ParentRect() const {
    return _parent ? _parent->LocalRect() : Rect{};
}

Rect Object::LocalRect() const {
    // Where the anchors coincide the parent's size would be multiplied by zero, so the climb
    // through the ancestors is spared.
    return RectWithin(anchorMin == anchorMax ? Rect{} : ParentRect());
}

Rect Object::RectWithin(const Rect& parentRect) const {
    const Vec2 size = parentRect.Size() * (anchorMax - anchorMin) + sizeDelta;
    // A width of 180 with pivot 0.5 runs from -90 to 90.
    return {-size * pivot, size - size * pivot};
}

Transform Object::ToParent(const Rect& parentRect) const {
    const Vec2 anchorPoint = parentRect.min + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    return Transform::From(anchorPoint + position, rotation, scale);
}

Transform Object::ToWorld() const {
    // World or canvas space starts here, so the object's own placement is left out.
    if (_isCanvas || !_parent) return {};
    return _parent->ToWorld() * ToParent(ParentRect());
}

Transform Object::ToScreen() const {
    for (const Object* object = this; object; object = object->_parent) {
        if (object->_isCanvas) return Canvas::ToScreen() * ToWorld();
    }
    return Ref<Camera>(App::Current().stage.MainCamera())->WorldToScreen() * ToWorld();
}

void Object::SetWorldPosition(Vec2 point) {
    // `ToParent` puts the origin at anchor point plus `position`; subtracting leaves the anchor
    // point alone. With that at 100 and a target of 130 in the parent's space, `position` becomes
    // 30.
    const Vec2 anchorPoint = ToParent(ParentRect()).origin - position;
    position = (_parent ? _parent->ToWorld().Inverse()(point) : point) - anchorPoint;
}

float Object::WorldRotation() const {
    return rotation + (_parent ? _parent->WorldRotation() : 0);
}

void Object::SetWorldRotation(float degrees) {
    rotation = degrees - (_parent ? _parent->WorldRotation() : 0);
}

}  // namespace engine
