/*
 * Owns the scene's and the persistent object trees, and keeps a flat list of running components.
 * Stopping a component only blanks its slot, so passes by index survive changes, and `EndFrame`
 * closes the gaps. Objects are destroyed in two steps: `Retire` runs the callbacks while the
 * subtree still exists, and then its owner lets it go.
 */
#include "engine/stage.h"

#include "engine/app.h"

namespace engine {

Stage::Stage()
    : _persistentRoot(new Object("Persistent", nullptr, true)), _sceneRoot(new Object("Scene", nullptr, false)) {}

void Stage::Add(Component& component) {
    component._slot = _running.size();
    _running.push_back(&component);
    _hasNewcomers |= !component._hadFirstFrame;
}

void Stage::Remove(Component& component) {
    // The component must be in the list, as its slot is used as an index. Erasing here would shift
    // the others away from their slots.
    _running[std::exchange(component._slot, Component::kNoSlot)] = nullptr;
    _hasGaps = true;
}

void Stage::RunFirstFrames() {
    if (!_hasNewcomers) return;
    App& app = App::Current();
    // By index: a first frame may enable more components, whose own first frames follow in this pass.
    for (std::size_t i = 0; i < _running.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Component* component = _running[i];
        if (!component || component->_hadFirstFrame || component->_owner->_doomed) continue;
        // Marked before the call, so a component that disables and enables itself in
        // `OnFirstFrame` doesn't get a second one.
        component->_hadFirstFrame = true;
        app.Guard([component] { component->OnFirstFrame(); });
    }
    _hasNewcomers = false;
}

void Stage::Retire(Object& object) {
    object.VisitObjects([](Object& each) { each._doomed = true; });
    object.SetActive(false);
    object.VisitComponents([](Component& component) {
        component._routines.StopAll();
        // Clearing `_created` as it is read gives each created component one `OnDestroy`, and none
        // to those never created.
        if (std::exchange(component._created, false)) App::Current().Guard([&component] { component.OnDestroy(); });
    });
}

void Stage::EndFrame() {
    // Callbacks in `Retire` may doom more objects, so this repeats until none are left. An object
    // that already went with its parent reads as null.
    while (!_doomed.empty()) {
        for (const Ref<Object>& doomed : std::exchange(_doomed, {})) {
            Object* object = doomed.Get();
            if (!object) continue;
            Retire(*object);
            auto& siblings = object->_parent->_children;
            // The index is looked up after `Retire`, whose callbacks may have changed the
            // siblings.
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(object->SiblingIndex()));
        }
    }
    if (!std::exchange(_hasGaps, false)) return;
    std::erase(_running, nullptr);
    // With slots 0 and 2 filled and 1 blank, the component from slot 2 moves to 1 and must learn
    // its new place.
    for (std::size_t i = 0; i < _running.size(); ++i) _running[i]->_slot = i;
}

void Stage::ClearScene() {
    // Survivors must leave before `Retire` dooms the whole tree. Only direct children of the root
    // are considered, and the nulls they leave are erased before the tree is visited.
    for (auto& child : _sceneRoot->_children) {
        if (!child->_survivesLoads) continue;
        child->_parent = _persistentRoot.get();
        _persistentRoot->_children.push_back(std::exchange(child, nullptr));
    }
    std::erase(_sceneRoot->_children, nullptr);
    Retire(*_sceneRoot);
    _sceneRoot.reset(new Object("Scene", nullptr, false));
}

void Stage::ClearAll() {
    ClearScene();
    Retire(*_persistentRoot);
    _persistentRoot->_children.clear();
}

}  // namespace engine
