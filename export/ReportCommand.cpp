/*
 * Makes the class report of a folder and delivers it to a file or to the output stream.
 * ReportAsAsked finds the folder, WriteClassReport asks ClassReportOf for the data and then sends
 * the page out piece by piece. ClassReportOf reads the protocol before the journal, because the
 * journal's reader needs a lookup made from the protocol's results. A failure ends in an outcome
 * of 1 with an empty path; remarks about incomplete data do not stop the report.
 */
#include "export/ReportCommand.h"

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "export/ClassReport.h"
#include "export/ProtocolResults.h"
#include "export/ReportHtml.h"
#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"
#include "storage/ClassFiles.h"
#include "storage/KeyCorrections.h"
#include "storage/ProtocolFile.h"

namespace {

// The conditions are independent, so several remarks may appear for one report. A missing journal
// is among them: it is told here and not treated as a failure.
void TellNotes(const std::filesystem::path& folder, const JournalContents& journal,
               const ProtocolResults& protocol, const ReportData& report, std::ostream& err) {
    if (journal.noJournalFile) {
        err << "В папке " << Utf8FromPath(folder) << " нет журнала ответов " << kJournalFileName
            << ": ответов пока нет, в отчёте только оценки протокола.\n";
    }
    if (journal.skipped > 0) {
        err << "Повреждённых записей журнала ответов пропущено: " << journal.skipped << ".\n";
    }
    if (protocol.restIgnored) {
        err << "Файл " << kProtocolFileName << " длиннее последней возможной записи "
            << kLastProtocolSlot << ": в отчёте записи 1-" << kLastProtocolSlot << ".\n";
    }
    if (report.entriesIgnored > 0) {
        err << "Записей журнала не о вопросах 1-10 пропущено: " << report.entriesIgnored << ".\n";
    }
    if (report.unrecordedMarks > 0) {
        err << "Оценок, показанных ученикам, но не записанных в протокол (программу остановили "
               "во время записи): "
            << report.unrecordedMarks << ". В отчёте они отмечены «не записана».\n";
    }
}

// The class folder's own name, for the title: "7А" of "/school/7А/".
std::string ClassName(const std::filesystem::path& folder) {
    // Made absolute first, so that "." also yields a real name. A path ending in a separator has
    // an empty filename, and the parent step drops that separator.
    std::filesystem::path whole = std::filesystem::absolute(folder).lexically_normal();
    if (whole.filename().empty()) {
        whole = whole.parent_path();
    }
    return Utf8FromPath(whole.filename());
}

// Each test's words, when the words found are of its key.
void GiveWords(std::vector<TestWords> found, ReportData& report) {
    for (TestWords& words : found) {
        // One object is shared by the tests that have this key. `words` is moved from here, so the
        // key is read from `shared` afterwards. Words whose key no test has are dropped at the end
        // of the turn.
        const auto shared = std::make_shared<const TestWords>(std::move(words));
        for (TestReport& test : report.tests) {
            if (test.keyId == shared->keyId) {
                test.words = shared;
            }
        }
    }
}

}  // namespace

std::filesystem::path DefaultReportFile(const std::filesystem::path& folder) {
    // The name is Cyrillic, so it goes through PathFromUtf8: a path built from a plain narrow
    // string would be read in the system's code page on Windows.
    return folder / PathFromUtf8("Отчёт.html");
}

std::optional<ReportData> ClassReportOf(const std::filesystem::path& folder,
                                        const TestWordsOf& wordsOf, std::ostream& notes,
                                        std::ostream& err) {
    ProtocolResults protocol;
    JournalContents journal;
    std::string error;
    // The journal is read an entry at a time and never held whole.
    ClassReportMaker maker;
    // The order matters: `||` finishes reading the protocol before SlotOfAnnouncedResult looks at
    // its results, and skips the journal when the protocol fails. Either reader leaves its reason
    // in `error`.
    if (!ReadProtocolResults(folder, protocol, error) ||
        !ReadAnswerJournal(
            folder, SlotOfAnnouncedResult(protocol.results),
            [&maker](const JournalEntry& entry) { maker.Take(entry); }, journal, error)) {
        err << error << "\n";
        return std::nullopt;
    }
    ReportData report = maker.Make(protocol.results);
    // An empty function must not be called: it would throw std::bad_function_call.
    if (wordsOf) {
        GiveWords(wordsOf(folder), report);
    }
    TellNotes(folder, journal, protocol, report, notes);
    std::vector<KeyCorrection> corrections;
    // A value here is the reason why the corrections did not read. It becomes a remark and the
    // report is still made.
    if (const std::optional<std::string> unread = ReadKeyCorrections(folder, corrections)) {
        notes << *unread << " Оценки по исправленным ключам в отчёте не показаны.\n";
    }
    // Corrections are matched by the key's id, not by the test's number. When two are for the same
    // key, the later one in the list stays.
    for (const KeyCorrection& correction : corrections) {
        for (TestReport& test : report.tests) {
            if (test.keyId == correction.keyId) {
                test.correctedKey = correction.answers;
            }
        }
    }
    return report;
}

ExportOutcome WriteClassReport(const std::filesystem::path& folder,
                               const std::filesystem::path& file, std::ostream& out,
                               std::ostream& err, const TestWordsOf& wordsOf) {
    // `err` is passed twice: the remarks and the failures share one stream here, while other
    // callers of ClassReportOf may separate them.
    const std::optional<ReportData> made = ClassReportOf(folder, wordsOf, err, err);
    if (!made) {
        return {1, {}};
    }
    const ReportData& report = *made;
    // The page is a function that feeds a sink, so that neither destination needs the whole text
    // in memory at once. It holds references to locals and must be run before this method returns.
    const FilePieces page = [&](const FilePut& put) {
        ReportHtml(report, ClassName(folder), put);
        return true;
    };
    if (file == kStandardOutputName) {
        page([&out](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        });
        // Flushed before the check, since a buffered write may show its failure only when the
        // buffer is emptied.
        out.flush();
        if (!out) {
            err << "Не удалось вывести отчёт.\n";
            return {1, {}};
        }
        return {0, {}};
    }
    const std::filesystem::path target = file.empty() ? DefaultReportFile(folder) : file;
    if (const std::optional<std::string> failure = WriteOutput(folder, target, page)) {
        // The failure's text may be empty: then no blank line is printed, but the outcome is still
        // 1.
        err << *failure << (failure->empty() ? "" : "\n");
        return {1, {}};
    }
    out << "Отчёт по классу записан в файл " << Utf8FromPath(target) << "\n";
    // The path goes back to the caller; after output to the stream it is empty, as there is no
    // file to name.
    return {0, target};
}

ExportOutcome ReportAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                            std::ostream& out, std::ostream& err, const TestWordsOf& wordsOf) {
    const std::optional<std::filesystem::path> folder =
        ClassFolderAsAsked(line, programFolder, err);
    // `err` was already handed to ClassFolderAsAsked, so nothing is added to it here.
    if (!folder) {
        return {1, {}};
    }
    return WriteClassReport(*folder, line.file, out, err, wordsOf);
}

std::string ReportNotOpenedMessage(const std::filesystem::path& page) {
    return "Отчёт записан в файл " + Utf8FromPath(page) +
           ", но открыть его не удалось: нет программы для таких файлов.";
}
