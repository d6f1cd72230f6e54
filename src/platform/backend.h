#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace platform {

struct EventParameter {
    std::string name;
    std::string value;

    bool operator==(const EventParameter&) const = default;
};

enum class DependencyStatus { Available, Unavailable };
enum class FetchStatus { Success, Failure };

struct FetchResult {
    /// False when the fetch was abandoned before it had an outcome.
    bool completed = true;
    FetchStatus status = FetchStatus::Success;
    Clock::Moment time{};
};

/// Remote configuration, analytics and crash reporting. Answers arrive in a later frame, on the main thread.
class Backend {
public:
    virtual ~Backend() = default;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;

    /// Asks the server anew; nothing is cached.
    virtual void Fetch(std::function<void(FetchResult)> done) = 0;
    /// Makes the values of the last successful fetch the ones that `GetValue` gives.
    virtual void Activate(std::function<void()> done) = 0;
    /// Empty for a key that the configuration lacks.
    virtual std::string GetValue(std::string_view key) const = 0;

    virtual void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) = 0;

    /// Records a non-fatal report.
    virtual void RecordException(std::string_view message) = 0;
    /// Records an exception that nothing caught: as fatal once `ReportUncaughtExceptionsAsFatal` was called.
    virtual void RecordUncaughtException(std::string_view message) = 0;
    virtual void ReportUncaughtExceptionsAsFatal() = 0;
};

}  // namespace platform
