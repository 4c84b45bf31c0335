#pragma once

#include <string>
#include <string_view>

#include "host/OleDate.h"

// A date-time as the user's locale writes it: the short date, a blank and the long time;
// the date alone when the time is midnight, the time alone when the date part is zero.
//
// The patterns use the letters d, M, y (date) and H, h, m, s, AP/ap (time), as the toolkit's
// locale gives them; any other character is copied. The caller strips a time-zone field.
std::string DateToText(double oleDate, std::string_view datePattern, std::string_view timePattern);

// Which parts a date-time is written with, by the rule above.
enum class DateTextParts { DateAndTime, DateOnly, TimeOnly };
DateTextParts PartsToWrite(const CivilDateTime& when);

// The patterns of a Russian desktop: "31.12.2026 14:05:09".
inline constexpr std::string_view kRussianDatePattern = "dd.MM.yyyy";
inline constexpr std::string_view kRussianTimePattern = "HH:mm:ss";
