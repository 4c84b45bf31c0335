#pragma once

#include <string>
#include <string_view>

// The form of every table the program writes for a spreadsheet: UTF-8 with a byte-order mark,
// ";" between fields, CRLF line ends, a header row first; dates and times in ISO form
// ("2026-12-31", "14:05:09") so that spreadsheets take them as such.

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The byte-order mark and the header row, its line end included.
std::string CsvStart(std::string_view header);

// A text as one field: a field with ";", a quote or a line break is quoted, its quotes
// doubled; a text that a spreadsheet would take for a formula (a leading "=", "+", "-" or "@")
// gets a leading "'".
std::string CsvField(std::string_view text);

// The date and the time fields of an OLE date, ";" between them; both empty for a time that
// no calendar holds (0, the empty record's, included).
std::string CsvDateAndTime(double stamp);
