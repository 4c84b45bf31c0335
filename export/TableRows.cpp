/*
 * Turns values into table cells and cells into CSV, and picks the writer for a file name. Each
 * cell carries both forms at once, the text that the CSV prints and the number that the workbook
 * stores, so one row serves either writer. The CSV writer gathers rows in a buffer and passes it
 * on when it is large enough; Finish must follow the last Add, or the rest of the buffer is lost.
 */
#include "export/TableRows.h"

#include <cstdio>
#include <optional>

#include "export/CsvTable.h"
#include "export/ProtocolResults.h"
#include "export/XlsxBook.h"
#include "host/Utf8Path.h"

namespace {

// Days from 1 January 1970 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day) {
    // The year is taken to begin in March, which puts the leap day at its end; January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so a negative year is shifted first to round down to its
    // 400-year era.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Months from March run in a pattern of 153 days per five: month 0 starts at day 0, month 1 at
    // 31, month 2 at 61, month 3 at 92.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 moves the zero to 1970: for 1.1.1970 the era is 4 and the
    // day of era 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

constexpr size_t kPieceBytes = 1 << 16;

class CsvWriter : public TableWriter {
  public:
    CsvWriter(std::span<const TableColumn> columns, FilePut put) : put_(std::move(put)) {
        std::string header;
        for (const TableColumn& column : columns) {
            header.append(header.empty() ? "" : ";").append(column.name);
        }
        // The header waits in the buffer like a row, so a table without rows still gets it from
        // Finish.
        piece_ = CsvStart(header);
    }
    void Add(const TableRow& row) override {
        for (size_t i = 0; i < row.size(); ++i) {
            piece_.append(i == 0 ? "" : ";");
            piece_.append(row[i].kind == TableCell::Kind::Text ? CsvField(row[i].text)
                                                               : row[i].text);
        }
        piece_.append(kCsvLineEnd);
        // Tested after a whole row, so a piece ends at a row's end and may be longer than the
        // limit.
        if (piece_.size() >= kPieceBytes) {
            put_(piece_);
            piece_.clear();
        }
    }
    void Finish() override { put_(piece_); }

  private:
    FilePut put_;
    std::string piece_;
};

}  // namespace

TableCell TextCell(std::string_view text) {
    return {TableCell::Kind::Text, std::string(text), 0};
}

TableCell NumberCell(long long number) {
    return {TableCell::Kind::Number, std::to_string(number), static_cast<double>(number)};
}

TableCell MarkCell(std::string_view mark) {
    // Nine digits at most keep the conversion below from overflowing; a longer run of digits stays
    // text, as does an empty mark. "05" becomes the number 5.
    if (mark.empty() || mark.size() > 9 ||
        mark.find_first_not_of("0123456789") != std::string_view::npos) {
        return TextCell(mark);
    }
    return NumberCell(std::stoll(std::string(mark)));
}

void AddDateAndTime(TableRow& row, double stamp) {
    const std::optional<CivilDateTime> when = CalendarTime(stamp);
    // Two cells are added here as well, so that the columns after them stay in place.
    if (!when) {
        row.push_back(TextCell(""));
        row.push_back(TextCell(""));
        return;
    }
    char date[16];
    char time[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", when->year, when->month, when->day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", when->hour, when->minute, when->second);
    // Day 0 is 30.12.1899, so 1.1.1970 gives 25569.
    const long long days =
        DaysFromCivil(when->year, when->month, when->day) - DaysFromCivil(1899, 12, 30);
    const int seconds = when->hour * 3600 + when->minute * 60 + when->second;
    row.push_back({TableCell::Kind::Date, date, static_cast<double>(days)});
    // The time is a fraction of a day: 18:00:00 is 64800 / 86400 = 0.75.
    row.push_back({TableCell::Kind::Time, time, seconds / 86400.0});
}

TableFormat TableFormatOf(const std::filesystem::path& file) {
    std::string extension = Utf8FromPath(file.extension());
    for (char& c : extension) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extension == ".xlsx" ? TableFormat::Xlsx : TableFormat::Csv;
}

// Both writers read `columns` only while they are constructed, so the span need not outlive this
// call.
std::unique_ptr<TableWriter> MakeTableWriter(TableFormat format,
                                             std::span<const TableColumn> columns, FilePut put) {
    if (format == TableFormat::Xlsx) {
        return MakeXlsxWriter(columns, std::move(put));
    }
    return std::make_unique<CsvWriter>(columns, std::move(put));
}
