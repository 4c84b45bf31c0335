#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ClassFiles.h"

// The rows of a table the program writes for a spreadsheet, made once and written by either
// writer: the CSV (export/CsvTable.h) or the Excel workbook (export/XlsxBook.h).

struct TableCell {
    enum class Kind { Text, Number, Date, Time };
    Kind kind = Kind::Text;
    std::string text;  // as the CSV holds it (a Text cell before CsvField); "" is an empty cell
    double value = 0;  // a Number's number; a Date's or a Time's days from 30.12.1899
};
using TableRow = std::vector<TableCell>;

struct TableColumn {
    std::string_view name;
    int width = 10;  // in characters
};

TableCell TextCell(std::string_view text);
TableCell NumberCell(long long number);
// A number when it is written in digits alone ("5"), otherwise the text ("зачёт").
TableCell MarkCell(std::string_view mark);
// The date and the time cells of an OLE date; both empty for a time that no calendar holds
// (0, the empty record's, included).
void AddDateAndTime(TableRow& row, double stamp);

enum class TableFormat { Csv, Xlsx };

// Xlsx for a name that ends in ".xlsx" (in any case), otherwise CSV.
TableFormat TableFormatOf(const std::filesystem::path& file);

// Writes the header row of `columns`, then each row added, through `put` in pieces of some
// tens of kilobytes; Finish puts the rest and ends the file.
class TableWriter {
  public:
    virtual ~TableWriter() = default;
    virtual void Add(const TableRow& row) = 0;
    virtual void Finish() = 0;
};

std::unique_ptr<TableWriter> MakeTableWriter(TableFormat format,
                                             std::span<const TableColumn> columns, FilePut put);
