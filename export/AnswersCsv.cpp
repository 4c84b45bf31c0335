/*
 * Turns the answer journal of a class folder into a table, one row per journal entry. The protocol
 * is read first, because its results tie entries to slots; each entry then goes straight from the
 * journal reader to the table writer, whose output leaves through the caller's `put`.
 * ReadAnswersTable runs the same path with a `put` that appends to a string.
 */
#include "export/AnswersCsv.h"

#include <string_view>

#include "export/ProtocolResults.h"
#include "export/TableRows.h"
#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"

namespace {

constexpr TableColumn kColumns[] = {{"№ записи", 9}, {"Фамилия и имя", 32},    {"Вопрос", 8},
                                    {"Ответ", 20},   {"Правильный ответ", 20}, {"Верно", 7},
                                    {"Секунд", 8},   {"Время вышло", 13},      {"Дата", 12},
                                    {"Время", 10},   {"Компьютер", 16}};

// Cells stand in the order of kColumns: eight here, then date and time, then the computer, eleven
// in all. A column added there needs its cell at the same place here.
TableRow Row(const JournalEntry& entry) {
    TableRow row = {entry.slot > 0 ? NumberCell(entry.slot) : TextCell(""),
                    TextCell(entry.student),
                    NumberCell(entry.question),
                    TextCell(entry.answer),
                    TextCell(entry.rightAnswer),
                    NumberCell(entry.right ? 1 : 0),
                    NumberCell(entry.seconds),
                    NumberCell(entry.timedOut ? 1 : 0)};
    AddDateAndTime(row, entry.stamp);
    row.push_back(TextCell(entry.computer));
    return row;
}

}  // namespace

bool PutAnswersTable(const std::filesystem::path& folder,
                     const std::function<void(std::string_view)>& put, AnswersTable& table,
                     std::string& error, TableFormat format) {
    table = AnswersTable{};
    ProtocolResults protocol;
    if (!ReadProtocolResults(folder, protocol, error)) {
        return false;
    }
    const std::unique_ptr<TableWriter> writer = MakeTableWriter(format, kColumns, put);
    JournalContents journal;
    const bool read = ReadAnswerJournal(
        folder, SlotOfAnnouncedResult(protocol.results),
        [&](const JournalEntry& entry) {
            writer->Add(Row(entry));
            ++table.rows;
        },
        journal, error);
    // Pieces may have reached `put` before the failure, so on false the caller must discard what
    // it received.
    if (!read) {
        return false;
    }
    writer->Finish();
    table.noJournalFile = journal.noJournalFile;
    table.skipped = journal.skipped;
    return true;
}

bool ReadAnswersTable(const std::filesystem::path& folder, AnswersTable& table,
                      std::string& error) {
    std::string bytes;
    const bool read = PutAnswersTable(
        folder, [&bytes](std::string_view piece) { bytes += piece; }, table, error);
    table.bytes = std::move(bytes);
    return read;
}
