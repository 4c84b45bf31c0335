#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "export/TableRows.h"

// The testing protocol as a table for a spreadsheet: UTF-8 with a byte-order mark, ";" between
// fields, CRLF line ends, a header row, then one row per result in slot order (the slots that
// the window's listing shows): number, surname and name, mark, date and time, the date and
// the time in ISO form ("2026-12-31", "14:05:09") so that spreadsheets take them as such.
//
// Rows stand as the file holds them. A slot that does not decode is a row that says so; a
// slot without a time (Stamp 0, or one no calendar holds) has empty date and time fields.
// A field with ";", a quote or a line break is quoted, its quotes doubled; a text that a
// spreadsheet would take for a formula (a leading "=", "+", "-" or "@") gets a leading "'".

struct ProtocolTable {
    std::string bytes;              // the bytes of the file
    int results = 0;                // rows below the header
    bool noProtocolFile = false;    // the folder holds no Pro.DAT: no results yet
    std::vector<int> damagedSlots;  // the slots whose rows say that they do not decode
    bool restIgnored = false;       // the file holds more slots than the last one there is
    // Written by the earlier versions of the program: row 1 repeats the latest result, and
    // every later row carries the time of the result before it.
    bool writtenTheOldWay = false;
};

// Reads Pro.DAT of the class folder through the protocol's own reading (no other copy of
// the program writes it meanwhile). A folder without Pro.DAT is an empty protocol, and no
// file is made there. False, with the user's message in `error`, when it cannot be read.
// The same rows make the workbook for TableFormat::Xlsx.
[[nodiscard]] bool ReadProtocolTable(const std::filesystem::path& folder, ProtocolTable& table,
                                     std::string& error, TableFormat format = TableFormat::Csv);
