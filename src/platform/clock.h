#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The wall clock. The player can set it, so it may jump either way.
class Clock {
public:
    using Moment = std::chrono::sys_time<std::chrono::microseconds>;

    virtual ~Clock() = default;

    virtual Moment Now() const = 0;
    /// The local date and time to the whole second, in a form that `Parse` reads back as the same moment.
    virtual std::string Format(Moment moment) const = 0;
    virtual std::optional<Moment> Parse(std::string_view text) const = 0;
};

}  // namespace platform
