#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "export/TableRows.h"

// The answer journal as a table for a spreadsheet, in the form of every table the program
// writes (export/CsvTable.h): one row per answer in the order the answers were given, with
// the protocol slot of its exam's result (empty while the exam has none), surname and name,
// question, the caption pressed (empty where the time ran out), the right answer, 1 or 0 for
// right, the whole seconds from the question shown, 1 or 0 for the time run out, the date and
// the time, and the computer's name.

struct AnswersTable {
    std::string bytes;           // the bytes of the file
    int rows = 0;                // rows below the header
    int skipped = 0;             // torn or damaged records of the journal left out
    bool noJournalFile = false;  // the folder holds no journal: no answers yet
};

// Reads the answer journal of the class folder, each exam tied to its result in the protocol;
// a folder without a journal is an empty table, and no file is made there. False, with the
// user's message in `error`, when the journal or the protocol cannot be read.
[[nodiscard]] bool ReadAnswersTable(const std::filesystem::path& folder, AnswersTable& table,
                                    std::string& error);

// The same, handing the table's bytes to `put` piece by piece as the journal is read, so that
// a journal of any length takes little memory; `table.bytes` stays empty. The same rows make
// the workbook for TableFormat::Xlsx.
[[nodiscard]] bool PutAnswersTable(const std::filesystem::path& folder,
                                   const std::function<void(std::string_view)>& put,
                                   AnswersTable& table, std::string& error,
                                   TableFormat format = TableFormat::Csv);
