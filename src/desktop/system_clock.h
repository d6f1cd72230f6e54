#pragma once

#include "platform/clock.h"

namespace desktop {

/// The machine's clock. Its text is "2026-10-25 02:30:00 +01:00": the offset tells apart the two runs of the hour that
/// a change from daylight-saving time repeats.
class SystemClock final : public platform::Clock {
public:
    Moment Now() const override;
    std::string Format(Moment moment) const override;
    /// None for any other form, and for a year outside 1970 to 2999.
    std::optional<Moment> Parse(std::string_view text) const override;
};

}  // namespace desktop
