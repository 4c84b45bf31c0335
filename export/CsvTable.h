#pragma once

#include <string>
#include <string_view>

// The form of every table the program writes for a spreadsheet: UTF-8 with a byte-order mark,
// ";" between fields, CRLF line ends, a header row first; dates and times in ISO form
// ("2026-12-31", "14:05:09") so that spreadsheets take them as such.

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The byte-order mark and the header row, its line end included.
std::string CsvStart(std::string_view header);

// A text as one field, safe in any spreadsheet:
// - every control character but the tab and the line breaks (NUL, ESC, DEL, U+0080–U+009F …)
//   becomes a space: a spreadsheet drops it unseen, and a NUL even lets a formula behind it run;
//   a space keeps apart the words it stood between;
// - a text that a spreadsheet would take for a formula gets a leading "'": one whose first
//   character after its leading spaces (which Calc's "remove spaces" takes away) is "=", "+",
//   "-", "@", a tab or a line break;
// - a field with ";", ",", a tab, a quote or a line break is quoted, its quotes doubled.
std::string CsvField(std::string_view text);
