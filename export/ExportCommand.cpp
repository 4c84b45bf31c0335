/*
 * Writes the protocol or the answer journal as a table to a file or the standard output, and turns
 * the result into an exit status and messages. ExportAsAsked settles the folder and picks the
 * export, and both exports end in the PutTable that takes a producer of pieces. The protocol is
 * built in memory first, so its notes are told before the writing; the answers are produced during
 * the writing, so theirs can only follow it. A file is named on `out` only when `writtenTo` is
 * set, which keeps that line out of a table sent to the standard output.
 */
#include "export/ExportCommand.h"

#include <optional>
#include <ostream>
#include <string>

#include "export/AnswersCsv.h"
#include "export/ProtocolCsv.h"
#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"
#include "storage/ClassFiles.h"
#include "storage/ProtocolFile.h"

namespace {

std::string SlotList(const std::vector<int>& slots) {
    std::string list;
    for (const int slot : slots) {
        // The separator goes before each number but the first: slots 3 and 7 give "3, 7".
        list += list.empty() ? "" : ", ";
        list += std::to_string(slot);
    }
    return list;
}

void TellNotes(const std::filesystem::path& folder, const ProtocolTable& table, std::ostream& err) {
    // The conditions are tested one by one, not as alternatives, so one table can bring several
    // notes.
    if (table.noProtocolFile) {
        err << "В папке " << Utf8FromPath(folder) << " нет файла " << kProtocolFileName
            << ": результатов пока нет, таблица пуста.\n";
    }
    if (table.writtenTheOldWay) {
        err << "Протокол записан прежней версией программы и выгружен как есть: в строке 1 "
               "последний из записанных ею результатов, а у каждого следующего её результата "
               "стоит время результата перед ним.\n";
    }
    if (table.restIgnored) {
        err << "Файл " << kProtocolFileName << " длиннее последней возможной записи "
            << kLastProtocolSlot << ": в таблице записи 1-" << kLastProtocolSlot
            << ", остальное содержимое файла не учитывается.\n";
    }
    if (!table.damagedSlots.empty()) {
        err << "Не читаются записи протокола: " << SlotList(table.damagedSlots)
            << ". В таблице они отмечены.\n";
    }
}

// The table on the standard output for "-", otherwise put whole in the place of `file`
// (`defaultFile` when empty), which is none of the data files of `folder`.
ExportOutcome PutTable(const std::filesystem::path& folder, const FilePieces& pieces,
                       const std::filesystem::path& file, const std::filesystem::path& defaultFile,
                       std::ostream& out, std::ostream& err) {
    if (file == kStandardOutputName) {
        const bool made = pieces([&out](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        });
        // Flushed before the stream is tested, so that a failure to write bytes still in the
        // buffer shows in `!out` below.
        out.flush();
        // A producer that returns false has already told its reason on `err`, so nothing is added
        // here.
        if (!made) {
            return {1, {}};
        }
        if (!out) {
            err << "Не удалось вывести таблицу.\n";
            return {1, {}};
        }
        return {0, {}};
    }
    const std::filesystem::path target = file.empty() ? defaultFile : file;
    // The value returned is the failure, so a present but empty text still means status 1; it only
    // keeps a blank line out of `err`.
    if (const std::optional<std::string> failure = WriteOutput(folder, target, pieces)) {
        err << *failure << (failure->empty() ? "" : "\n");
        return {1, {}};
    }
    // Returns the resolved target rather than `file`, so that the caller can name the default file
    // when none was given.
    return {0, target};
}

ExportOutcome PutTable(const std::filesystem::path& folder, const std::string& csv,
                       const std::filesystem::path& file, const std::filesystem::path& defaultFile,
                       std::ostream& out, std::ostream& err) {
    // The whole text goes out as one piece, and this producer cannot fail: what may still go wrong
    // is the output itself.
    return PutTable(
        folder,
        [&csv](const FilePut& put) {
            put(csv);
            return true;
        },
        file, defaultFile, out, err);
}

// The form asked by the name of the file (CSV on the standard output).
TableFormat FormatFor(const std::filesystem::path& file) {
    return file == kStandardOutputName ? TableFormat::Csv : TableFormatOf(file);
}

}  // namespace

std::filesystem::path DefaultExportFile(const std::filesystem::path& folder) {
    return folder / PathFromUtf8("Протокол.csv");
}

std::filesystem::path DefaultAnswersFile(const std::filesystem::path& folder) {
    return folder / PathFromUtf8("Ответы.csv");
}

ExportOutcome ExportProtocol(const std::filesystem::path& folder, const std::filesystem::path& file,
                             std::ostream& out, std::ostream& err) {
    ProtocolTable table;
    std::string error;
    // The format is judged by `file` as given: for an empty name TableFormatOf gets the empty
    // path, not the default name that PutTable puts in later.
    if (!ReadProtocolTable(folder, table, error, FormatFor(file))) {
        err << error << "\n";
        return {1, {}};
    }
    // Told before the table is put out, so the teacher gets these notes even when the writing then
    // fails.
    TellNotes(folder, table, err);
    const ExportOutcome outcome =
        PutTable(folder, table.bytes, file, DefaultExportFile(folder), out, err);
    if (!outcome.writtenTo.empty()) {
        out << "Протокол тестирования (результатов: " << table.results << ") записан в файл "
            << Utf8FromPath(outcome.writtenTo) << "\n";
    }
    return outcome;
}

ExportOutcome ExportAnswers(const std::filesystem::path& folder, const std::filesystem::path& file,
                            std::ostream& out, std::ostream& err) {
    // The journal is read as the table is written, so that it is never held whole.
    AnswersTable table;
    // `table` is filled by the producer while PutTable runs, so its counts and flags mean
    // something only after this call.
    const ExportOutcome outcome = PutTable(
        folder,
        [&](const FilePut& put) {
            std::string error;
            if (!PutAnswersTable(folder, put, table, error, FormatFor(file))) {
                err << error << "\n";
                return false;
            }
            return true;
        },
        file, DefaultAnswersFile(folder), out, err);
    // After a failure the counts may cover only a part of the journal, so none of them is told.
    if (outcome.exitStatus != 0) {
        return outcome;
    }
    if (table.noJournalFile) {
        err << "В папке " << Utf8FromPath(folder) << " нет файла " << kJournalFileName
            << ": ответов пока нет, таблица пуста.\n";
    }
    if (table.skipped > 0) {
        err << "В журнале ответов " << kJournalFileName << " не читаются записи, оборванные "
            << "выключением компьютера или полным диском (" << table.skipped
            << "): в таблицу они не вошли.\n";
    }
    if (!outcome.writtenTo.empty()) {
        out << "Ответы учеников (ответов: " << table.rows << ") записаны в файл "
            << Utf8FromPath(outcome.writtenTo) << "\n";
    }
    return outcome;
}

ExportOutcome ExportAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                            std::ostream& out, std::ostream& err) {
    const std::optional<std::filesystem::path> folder =
        ClassFolderAsAsked(line, programFolder, err);
    if (!folder) {
        return {1, {}};
    }
    // Every command other than ExportAnswers ends in the protocol's export, so the caller must
    // send only the export commands here.
    if (line.command == CommandId::ExportAnswers) {
        return ExportAnswers(*folder, line.file, out, err);
    }
    return ExportProtocol(*folder, line.file, out, err);
}

std::string NotOpenedMessage(const std::filesystem::path& table) {
    return "Таблица записана в файл " + Utf8FromPath(table) +
           ", но открыть её не удалось: нет программы для таких файлов.";
}
