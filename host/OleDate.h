#pragma once

#include <cstdint>

// OLE Automation dates: days since 30 December 1899 00:00, the fraction being the time of
// day. Dates before the epoch are not used by the program.

struct CivilDateTime {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

double ToOleDate(const CivilDateTime& when);

// Rounded to the nearest whole second.
CivilDateTime FromOleDate(double oleDate);

// time plus n minutes, n zero or negative too.
double AddMinutes(double time, int16_t minutes);

// The parts of a date-time that a listing writes: the user's short date, a blank and the long
// time; the date alone when the time is midnight, the time alone when the date part is zero
// (30 December 1899, which also wins for the value 0). Each host writes the parts in the
// user's own formats.
enum class DateParts { DateAndTime, DateOnly, TimeOnly };

DateParts PartsToWrite(const CivilDateTime& when);
