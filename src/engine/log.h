#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string_view>

#include "engine/event.h"
#include "platform/log.h"

namespace engine {

using platform::LogType;

/// Passes every log entry to the platform and to whoever listens. Any thread may use it.
class Log {
public:
    /// Runs on the thread that logged, and must not log itself.
    using Listener = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

    explicit Log(platform::Log& sink) : _sink(sink) {}

    void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    /// Once the subscription is dropped, the listener is not running and will not run again.
    Subscription Listen(Listener listener);

private:
    platform::Log& _sink;
    std::mutex _mutex;
    std::list<Listener> _listeners;
};

}  // namespace engine
