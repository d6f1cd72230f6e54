#pragma once

#include <string_view>

namespace platform {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// Where diagnostic text ends up. Calls come from any thread, one at a time.
class Log {
public:
    virtual ~Log() = default;

    virtual void Write(LogType type, std::string_view message) = 0;
};

}  // namespace platform
