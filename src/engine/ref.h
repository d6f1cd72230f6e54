#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine {

/// Thrown on using a `Ref` that reads as null.
class NullReference : public std::logic_error {
public:
    NullReference() : std::logic_error("Reference to a missing or destroyed object") {}
};

/// The base of whatever a `Ref` can point at.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { ExpireRefs(); }

protected:
    void ExpireRefs() {
        if (_alive) *_alive = false;
    }

private:
    template <class T>
    friend class Ref;

    const std::shared_ptr<bool>& Alive() const {
        if (!_alive) _alive = std::make_shared<bool>(true);
        return _alive;
    }

    mutable std::shared_ptr<bool> _alive;
};

/// A reference that doesn't own its target, and reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : _target(target), _alive(target ? static_cast<const Tracked*>(target)->Alive() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    T* Get() const { return _alive && *_alive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) throw NullReference();
        return *target;
    }

private:
    T* _target = nullptr;
    std::shared_ptr<const bool> _alive;
};

/// A callback that calls `method` on `target` with the `bound` arguments and then its own, and does nothing once the
/// target is destroyed.
template <std::derived_from<Tracked> T, class Method, class... Bound>
auto Bind(T& target, Method method, Bound... bound) {
    return [ref = Ref<T>(target), method, bound...](auto&&... arguments) {
        if (T* alive = ref.Get()) (alive->*method)(bound..., std::forward<decltype(arguments)>(arguments)...);
    };
}

}  // namespace engine
