#pragma once

#include "host/OleDate.h"

// The parts of a date-time that a listing writes: the user's short date, a blank and the long
// time; the date alone when the time is midnight, the time alone when the date part is zero
// (30 December 1899, which also wins for the value 0). Each host writes the parts in the
// user's own formats.
enum class DateParts { DateAndTime, DateOnly, TimeOnly };

DateParts PartsToWrite(const CivilDateTime& when);
