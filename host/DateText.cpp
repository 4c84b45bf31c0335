/*
 * The zero day is tested before midnight, so 30 December 1899 at 0:00:00 gives TimeOnly rather
 * than DateOnly.
 */
#include "host/DateText.h"

DateParts PartsToWrite(const CivilDateTime& when) {
    const bool dayZero = when.year == 1899 && when.month == 12 && when.day == 30;
    if (dayZero) {
        return DateParts::TimeOnly;
    }
    const bool midnight = when.hour == 0 && when.minute == 0 && when.second == 0;
    return midnight ? DateParts::DateOnly : DateParts::DateAndTime;
}
