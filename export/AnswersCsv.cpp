#include "export/AnswersCsv.h"

#include <string_view>
#include <system_error>

#include "export/CsvTable.h"
#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"

namespace {

constexpr std::string_view kHeader =
    "№ записи;Фамилия и имя;Вопрос;Ответ;Правильный ответ;Верно;Секунд;Время вышло;Дата;Время;"
    "Компьютер";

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

bool ReadAnswersTable(const std::filesystem::path& folder, AnswersTable& table,
                      std::string& error) {
    table = AnswersTable{};
    table.csv = CsvStart(kHeader);
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        error = "Папка " + Utf8FromPath(folder) + " не найдена.";
        return false;
    }
    JournalContents journal;
    if (!ReadAnswerJournal(folder, journal, error)) {
        return false;
    }
    table.noJournalFile = journal.noJournalFile;
    table.skipped = journal.skipped;
    for (const JournalEntry& entry : journal.entries) {
        table.csv += Row(entry);
        table.csv += kCsvLineEnd;
        ++table.rows;
    }
    return true;
}
