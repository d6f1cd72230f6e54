#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Keeps something in force (a listener, a block on input) until it is dropped or reset.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        _cancel = std::exchange(other._cancel, nullptr);
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() noexcept {
        if (_cancel) std::exchange(_cancel, nullptr)();
    }

private:
    std::function<void()> _cancel;
};

/// Calls its listeners in the order they came. They may come and go while it is being raised.
template <class... Arguments>
class Event {
public:
    using Listener = std::function<void(Arguments...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Listens until the subscription is dropped. Either may outlive the other.
    Subscription Subscribe(Listener listener) {
        Attach(std::move(listener));
        return Subscription([weak = std::weak_ptr(_slots.back())] {
            if (const auto slot = weak.lock()) slot->cancelled = true;
        });
    }

    /// Listens for as long as the event exists: how a scene binds a control to its handler.
    void Attach(Listener listener) {
        std::erase_if(_slots, [](const auto& slot) { return slot->cancelled; });
        _slots.push_back(std::make_shared<Slot>(Slot{std::move(listener), false}));
    }

    void Raise(Arguments... arguments) const {
        const auto slots = _slots;
        for (const auto& slot : slots) {
            if (!slot->cancelled) slot->listener(arguments...);
        }
    }

private:
    struct Slot {
        Listener listener;
        bool cancelled;
    };

    std::vector<std::shared_ptr<Slot>> _slots;
};

}  // namespace engine
