#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "export/TableRows.h"

// A table as an Excel workbook of one sheet (Office Open XML, a zip of a few XML parts, its
// members stored): the header row in bold and frozen, each column as wide as asked, texts as
// inline strings, numbers as numbers, dates and times as such (yyyy-mm-dd, hh:mm:ss).

// A text as XML character data: "&", "<", ">", the quote and the carriage return escaped, and
// what XML 1.0 forbids (control characters but the tab and the line breaks, U+FFFE, U+FFFF,
// bytes that are not UTF-8) left out.
std::string XmlText(std::string_view text);

// The <row> element of sheet row `number` (1 for the header).
std::string XlsxRow(int number, const TableRow& row, int style = 0);

std::unique_ptr<TableWriter> MakeXlsxWriter(std::span<const TableColumn> columns, FilePut put);
