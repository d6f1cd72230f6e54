/*
 * Tells the time and turns moments into text and back. Format writes local time followed by its
 * offset from UTC, and Parse takes that offset off again, so the text gives the same moment
 * whatever the time zone is when it is read. Fractions of a second are lost on the way.
 */
#include "desktop/system_clock.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <ctime>

namespace desktop {
namespace {

using namespace std::chrono;

constexpr year kFirstYear{1970};
constexpr year kLastYear{2999};

minutes OffsetFromUtc(sys_seconds moment) {
    const std::time_t time = moment.time_since_epoch().count();
    std::tm local{};
    // localtime_r need not look at the time zone setting by itself, so it is loaded first.
    tzset();
    localtime_r(&time, &local);
    return duration_cast<minutes>(seconds{local.tm_gmtoff});
}

// In the pattern a 0 stands for a digit and the + for either sign. A text of another length is
// unequal too, so Parse can use fixed positions afterwards.
bool HasOurForm(std::string_view text) {
    return std::ranges::equal(text, std::string_view("0000-00-00 00:00:00 +00:00"), [](char given, char wanted) {
        if (wanted == '0') return given >= '0' && given <= '9';
        return given == wanted || (wanted == '+' && given == '-');
    });
}

}  // namespace

SystemClock::Moment SystemClock::Now() const {
    return floor<microseconds>(system_clock::now());
}

std::string SystemClock::Format(Moment moment) const {
    // The same offset in whole minutes shifts the time and is printed, so the two agree.
    const minutes offset = OffsetFromUtc(floor<seconds>(moment));
    const sys_seconds local = floor<seconds>(moment) + offset;
    const year_month_day date{floor<days>(local)};
    const hh_mm_ss time{local - floor<days>(local)};
    // Holds the size and the sign apart: minus 210 minutes gives 3 hours, 30 minutes and
    // is_negative.
    const hh_mm_ss zone{offset};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), zone.is_negative() ? '-' : '+',
                       zone.hours().count(), zone.minutes().count());
}

std::optional<SystemClock::Moment> SystemClock::Parse(std::string_view text) const {
    if (!HasOurForm(text)) return std::nullopt;
    const auto number = [text](std::size_t at, std::size_t digits = 2) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + digits, value);
        return value;
    };
    const year_month_day date = year{number(0, 4)} / number(5) / number(8);
    // Refuses days that don't exist, such as 30 February.
    if (!date.ok() || date.year() < kFirstYear || date.year() > kLastYear) return std::nullopt;
    // A leap second written as 60 is refused as well.
    if (std::max(number(11), number(21)) > 23 || std::max({number(14), number(17), number(24)}) > 59)
        return std::nullopt;
    const seconds time = hours{number(11)} + minutes{number(14)} + seconds{number(17)};
    // The sign goes for hours and minutes together, so -03:30 is minus 210 minutes.
    const minutes offset = (hours{number(21)} + minutes{number(24)}) * (text[20] == '-' ? -1 : 1);
    // Local time is ahead of UTC by the offset: 02:30 at +01:00 is 01:30 UTC.
    return sys_days{date} + time - offset;
}

}  // namespace desktop
