#include "host/DateText.h"

#include <cmath>

#include "host/OleDate.h"

namespace {

std::string Padded(int value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return digits;
}

// Replaces each run of one pattern letter by the field it stands for.
std::string Format(const CivilDateTime& when, std::string_view pattern) {
    std::string out;
    const bool twelveHour = pattern.find("AP") != std::string_view::npos ||
                            pattern.find("ap") != std::string_view::npos;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        const size_t width = run >= 2 ? 2 : 1;
        switch (c) {
            case 'd':
                out += Padded(when.day, width);
                break;
            case 'M':
                out += Padded(when.month, width);
                break;
            case 'y':
                out += run >= 4 ? Padded(when.year, 4) : Padded(when.year % 100, 2);
                break;
            case 'H':
                out += Padded(when.hour, width);
                break;
            case 'h': {
                int hour = when.hour;
                if (twelveHour) {
                    hour = hour % 12 == 0 ? 12 : hour % 12;
                }
                out += Padded(hour, width);
                break;
            }
            case 'm':
                out += Padded(when.minute, width);
                break;
            case 's':
                out += Padded(when.second, width);
                break;
            case 'A':
            case 'a':
                if (i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
                    const bool upper = c == 'A';
                    out += when.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
                    run = 2;
                } else {
                    out.append(run, c);
                }
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace

DateTextParts PartsToWrite(const CivilDateTime& when) {
    if (when.year == 1899 && when.month == 12 && when.day == 30) {
        return DateTextParts::TimeOnly;
    }
    if (when.hour == 0 && when.minute == 0 && when.second == 0) {
        return DateTextParts::DateOnly;
    }
    return DateTextParts::DateAndTime;
}

std::string DateToText(double oleDate, std::string_view datePattern, std::string_view timePattern) {
    const CivilDateTime when = FromOleDate(oleDate);
    switch (PartsToWrite(when)) {
        case DateTextParts::TimeOnly:
            return Format(when, timePattern);
        case DateTextParts::DateOnly:
            return Format(when, datePattern);
        case DateTextParts::DateAndTime:
            break;
    }
    return Format(when, datePattern) + " " + Format(when, timePattern);
}
