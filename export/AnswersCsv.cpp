#include "export/AnswersCsv.h"

#include <string_view>

#include "export/CsvTable.h"
#include "export/ProtocolResults.h"
#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"

namespace {

constexpr std::string_view kHeader =
    "№ записи;Фамилия и имя;Вопрос;Ответ;Правильный ответ;Верно;Секунд;Время вышло;Дата;Время;"
    "Компьютер";

// The table goes out in pieces of about this size.
constexpr size_t kPieceBytes = 1 << 16;

std::string Row(const JournalEntry& entry) {
    std::string row = entry.slot > 0 ? std::to_string(entry.slot) : "";
    row.append(";").append(CsvField(entry.student));
    row.append(";").append(std::to_string(entry.question));
    row.append(";").append(CsvField(entry.answer));
    row.append(";").append(CsvField(entry.rightAnswer));
    row.append(entry.right ? ";1;" : ";0;").append(std::to_string(entry.seconds));
    row.append(entry.timedOut ? ";1;" : ";0;").append(CsvDateAndTime(entry.stamp));
    row.append(";").append(CsvField(entry.computer));
    return row;
}

}  // namespace

bool PutAnswersTable(const std::filesystem::path& folder,
                     const std::function<void(std::string_view)>& put, AnswersTable& table,
                     std::string& error) {
    table = AnswersTable{};
    ProtocolResults protocol;
    if (!ReadProtocolResults(folder, protocol, error)) {
        return false;
    }
    std::string piece = CsvStart(kHeader);
    JournalContents journal;
    const bool read = ReadAnswerJournal(
        folder, SlotOfAnnouncedResult(protocol.results),
        [&](const JournalEntry& entry) {
            piece += Row(entry);
            piece += kCsvLineEnd;
            ++table.rows;
            if (piece.size() >= kPieceBytes) {
                put(piece);
                piece.clear();
            }
        },
        journal, error);
    if (!read) {
        return false;
    }
    put(piece);
    table.noJournalFile = journal.noJournalFile;
    table.skipped = journal.skipped;
    return true;
}

bool ReadAnswersTable(const std::filesystem::path& folder, AnswersTable& table,
                      std::string& error) {
    std::string csv;
    const bool read = PutAnswersTable(
        folder, [&csv](std::string_view piece) { csv += piece; }, table, error);
    table.csv = std::move(csv);
    return read;
}
