/*
 * Hands each entry to the sink and then to the listeners under one mutex, which cancelling takes
 * too, so a listener must not drop a subscription to this log while it runs.
 */
#include "engine/log.h"

namespace engine {

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    const std::scoped_lock lock(_mutex);
    _sink.Write(type, message);
    for (const Listener& listener : _listeners) listener(message, stackTrace, type);
}

Subscription Log::Listen(Listener listener) {
    const std::scoped_lock lock(_mutex);
    return Subscription([this, entry = _listeners.insert(_listeners.end(), std::move(listener))] {
        const std::scoped_lock cancelLock(_mutex);
        _listeners.erase(entry);
    });
}

}  // namespace engine
