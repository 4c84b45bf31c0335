/*
 * Converts between calendar date-times and day numbers counted from 30 December 1899, and does
 * minute arithmetic on those numbers. Both conversions share the epoch and 86400 seconds a day.
 * The reverse conversion and the minute arithmetic first round to whole seconds, because a day
 * fraction is seldom exact in binary.
 */
#include "host/OleDate.h"

#include <chrono>
#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::chrono::sys_days Epoch() {
    using namespace std::chrono;
    return sys_days{year{1899} / December / 30};
}

}  // namespace

double ToOleDate(const CivilDateTime& when) {
    using namespace std::chrono;
    // Noon on 1 January 1900 is day 2 plus 43200 / 86400, so 2.5.
    const sys_days day = sys_days{year{when.year} / month{static_cast<unsigned>(when.month)} /
                                  static_cast<unsigned>(when.day)};
    const double days = static_cast<double>((day - Epoch()).count());
    const double seconds = when.hour * 3600.0 + when.minute * 60.0 + when.second;
    return days + seconds / kSecondsPerDay;
}

CivilDateTime FromOleDate(double oleDate) {
    using namespace std::chrono;
    // NaN and the infinities give the default CivilDateTime, which is the epoch at midnight;
    // llround has no usable result for them.
    if (!std::isfinite(oleDate)) {
        return {};
    }
    // Whole seconds since the epoch; clamp to a range the calendar can hold.
    const double clamped = std::fmax(-3.0e6, std::fmin(3.0e6, oleDate));
    const auto total = static_cast<long long>(std::llround(clamped * kSecondsPerDay));
    long long days = total / 86400;
    long long rest = total % 86400;
    // Division truncates toward zero, so a time before the epoch leaves a negative rest. For -0.25
    // the total is -21600: days 0 and rest -21600 become days -1 and rest 64800, 18:00 on 29
    // December.
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    const year_month_day ymd{Epoch() + std::chrono::days{days}};
    CivilDateTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

double AddMinutes(double time, int16_t minutes) {
    // Kept in whole seconds, so that a deadline compares exactly with the clock.
    const double seconds = std::round(time * kSecondsPerDay) + minutes * 60.0;
    return seconds / kSecondsPerDay;
}

DateParts PartsToWrite(const CivilDateTime& when) {
    const bool dayZero = when.year == 1899 && when.month == 12 && when.day == 30;
    if (dayZero) {
        return DateParts::TimeOnly;
    }
    const bool midnight = when.hour == 0 && when.minute == 0 && when.second == 0;
    return midnight ? DateParts::DateOnly : DateParts::DateAndTime;
}
