#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class Camera;
class Canvas;

/// Owns the objects, and delivers the callbacks of a frame to the components that are running.
class Stage {
public:
    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// The parent of the active scene's objects.
    Object& SceneRoot() const { return *_sceneRoot; }
    /// The parent of the objects that outlive scenes.
    Object& PersistentRoot() const { return *_persistentRoot; }

    /// The running canvases, from the back to the front.
    const std::vector<Canvas*>& Canvases() const { return _canvases; }
    /// Null in a scene without one.
    Camera* MainCamera() const { return _camera; }

    /// Any running component that is a `T`, or null.
    template <class T>
    T* FindRunning() const {
        for (Component* component : _running) {
            if (auto* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }

private:
    friend class App;
    friend class Camera;
    friend class Canvas;
    friend class Component;
    friend class Object;
    friend class Scenes;

    void Add(Component& component);
    void Remove(Component& component);

    void RunFirstFrames();
    /// Calls `visit` for each running component that has had its first frame.
    template <class Visit>
    void ForEachRunning(Visit visit) {
        const std::size_t count = _running.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = _running[i];
            if (component && component->_hadFirstFrame && !component->_owner->_doomed) visit(*component);
        }
    }
    /// Destroys the doomed objects and closes the gaps in the list of running components.
    void EndFrame();

    /// Destroys the scene's objects but for the survivors, and leaves an empty, inactive root.
    void ClearScene();
    void ClearAll();
    static void Retire(Object& object);

    std::unique_ptr<Object> _persistentRoot;
    std::unique_ptr<Object> _sceneRoot;
    /// In the order of enabling; null where a component stopped during this frame.
    std::vector<Component*> _running;
    bool _hasGaps = false;
    bool _hasNewcomers = false;
    std::vector<Ref<Object>> _doomed;
    std::vector<Canvas*> _canvases;
    Camera* _camera = nullptr;
};

}  // namespace engine
