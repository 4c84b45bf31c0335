/*
 * Stores a corrected answer key for one test of the class report and tells what it changes.
 * RemarkAsAsked checks the key, finds the folder, makes the report and picks the test, in that
 * order; a failure at any of these ends it with status 1 before a correction is written. The new
 * key is then compared with the test's own: an equal one clears the correction, a different one is
 * saved. The marks are recounted here only to be counted in the message.
 */
#include "export/RemarkCommand.h"

#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

#include "export/ClassReport.h"
#include "export/ProtocolResults.h"
#include "export/ReportCommand.h"
#include "export/ReportTables.h"
#include "form/CaptionSets.h"
#include "host/UserFolder.h"
#include "storage/ClassFiles.h"
#include "storage/KeyCorrections.h"
#include "storage/ProtocolFile.h"

namespace {

// The caption of any set that `text` begins with; empty when none.
std::string_view CaptionAt(std::string_view text) {
    // The first match wins, so if one caption began with another, their order in the sets would
    // decide. The view returned belongs to the set, not to `text`.
    for (const CaptionSet* set : CaptionSets()) {
        for (const std::string_view caption : *set) {
            if (text.starts_with(caption)) {
                return caption;
            }
        }
    }
    return {};
}

// Four digits at most keep std::stoul in FindTest within its range. A date has dots and fails
// here; "12345" fails too, then fails as a date and is refused.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 4 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The day of "ДД.ММ.ГГГГ" as a number that orders days; none for another text.
std::optional<int> DayOf(std::string_view text) {
    int day = 0;
    int month = 0;
    int year = 0;
    char end = 0;
    // Copied because sscanf needs a closing NUL, which a string_view does not promise.
    const std::string whole(text);
    // The last %c catches whatever follows the year: "31.12.2026" converts three values, while
    // "31.12.2026x" converts four and is refused.
    if (std::sscanf(whole.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &end) != 3 || day < 1 ||
        day > 31 || month < 1 || month > 12) {
        return std::nullopt;
    }
    // 31.12.2026 gives (2026 * 100 + 12) * 100 + 31 = 20261231, so a later day is always a greater
    // number.
    return (year * 100 + month) * 100 + day;
}

// Gives the same form of number as the overload for text, so the two can be compared; the time of
// day drops out.
std::optional<int> DayOf(double stamp) {
    const std::optional<CivilDateTime> when = CalendarTime(stamp);
    if (!when) {
        return std::nullopt;
    }
    return (when->year * 100 + when->month) * 100 + when->day;
}

// The index of the test that `name` names; none, with the reason told, when it names none or
// several.
std::optional<size_t> FindTest(const ReportData& report, const std::string& name,
                               std::ostream& err) {
    const size_t count = report.tests.size();
    if (AllDigits(name)) {
        const size_t number = std::stoul(name);
        // Tests are numbered from 1 for the user and from 0 in the report. "0" is refused here,
        // before the subtraction could wrap around.
        if (number >= 1 && number <= count) {
            return number - 1;
        }
        err << "В отчёте по классу нет теста " << name << ": тестов в журнале ответов " << count
            << ".\n";
        return std::nullopt;
    }
    const std::optional<int> day = DayOf(name);
    if (!day) {
        err << "Тест указан неверно: " << name
            << ". Укажите его номер в отчёте по классу («Тест 2» — 2) или дату его ответов "
               "(ДД.ММ.ГГГГ).\n";
        return std::nullopt;
    }
    std::vector<size_t> found;
    for (size_t t = 0; t < count; ++t) {
        const std::optional<int> first = DayOf(report.tests[t].firstStamp);
        const std::optional<int> last = DayOf(report.tests[t].lastStamp);
        // Both end days count: answers from 10.03 to 12.03 of a year match all three days. A test
        // whose first or last stamp holds no date can be named only by its number.
        if (first && last && *first <= *day && *day <= *last) {
            found.push_back(t);
        }
    }
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        err << "В журнале ответов нет теста с ответами от " << name << ".\n";
    } else {
        err << "Ответы от " << name << " есть у нескольких тестов (" << found.size()
            << "): укажите номер теста в отчёте по классу.\n";
    }
    return std::nullopt;
}

std::string Changes(const TestReport& test, const std::array<std::string, kQuestionCount>& key) {
    std::string changes;
    for (size_t q = 0; q < kQuestionCount; ++q) {
        // Only questions that differ are listed, so an empty result means that the keys are equal;
        // RemarkAsAsked relies on this to choose between saving and clearing.
        if (key[q] != test.questions[q].key) {
            changes += std::string(changes.empty() ? "" : ", ") + "вопрос " +
                       std::to_string(q + 1) + ": «" + key[q] + "» вместо «" +
                       test.questions[q].key + "»";
        }
    }
    return changes;
}

int MarksChanged(const ReportData& report, const TestReport& test,
                 const std::array<std::string, kQuestionCount>& key) {
    int changed = 0;
    for (const StudentRow& row : test.students) {
        const int mark = MarkBy(report, row, key);
        // The whole conditional is what gets added. A row without a mark counts as changed
        // whatever the new key gives.
        changed += !row.mark || *row.mark != mark ? 1 : 0;
    }
    return changed;
}

}  // namespace

std::optional<std::array<std::string, kQuestionCount>> ReadKeyAnswers(std::string_view text) {
    std::vector<std::string_view> answers;
    // Each pass removes a separator or a caption that is not empty, so the loop ends. Spaces and
    // commas may stand anywhere: "1, 2" and "12" read alike.
    while (!text.empty()) {
        if (text.front() == ' ' || text.front() == ',') {
            text.remove_prefix(1);
            continue;
        }
        const std::string_view caption = CaptionAt(text);
        if (caption.empty()) {
            return std::nullopt;
        }
        answers.push_back(caption);
        text.remove_prefix(caption.size());
    }
    // This test must come before `front()` below, which needs at least one answer.
    if (answers.size() != kQuestionCount) {
        return std::nullopt;
    }
    const CaptionSet* set = AnswerAlphabet(answers.front());
    std::array<std::string, kQuestionCount> key;
    for (size_t q = 0; q < kQuestionCount; ++q) {
        // The sets are compared by address: each answer must belong to the set of the first one,
        // so a key that mixes letters and digits from different sets is refused.
        if (AnswerAlphabet(answers[q]) != set) {
            return std::nullopt;
        }
        key[q] = std::string(answers[q]);
    }
    return key;
}

ExportOutcome RemarkAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                            std::ostream& out, std::ostream& err) {
    const std::optional<std::array<std::string, kQuestionCount>> key = ReadKeyAnswers(line.key);
    if (!key) {
        err << "Исправленный ключ — десять ответов подряд, как на кнопках теста (например, "
               "АБВГАБВГАБ или 1234123412), все одного вида: "
            << line.key << "\n";
        return {1, {}};
    }
    const std::optional<std::filesystem::path> folder =
        ClassFolderAsAsked(line, programFolder, err);
    if (!folder) {
        return {1, {}};
    }
    // What ClassReportOf puts into `notes` is not shown; the user sees only what goes to `err`.
    std::ostringstream notes;
    const std::optional<ReportData> report = ClassReportOf(*folder, {}, notes, err);
    if (!report) {
        return {1, {}};
    }
    const std::optional<size_t> found = FindTest(*report, line.test, err);
    if (!found) {
        return {1, {}};
    }
    // A reference into `report`, which therefore has to live until the last message is made.
    const TestReport& test = report->tests[*found];
    const std::string changes = Changes(test, *key);
    const std::string named = "Тест " + std::to_string(*found + 1) + " (" + Period(test) + ")";
    using Answers = std::array<std::string, kQuestionCount>;
    // An equal key is passed on as nullopt, so that no correction is kept that would say the same
    // as the test's own key.
    const std::optional<Answers> kept = changes.empty() ? std::nullopt : key;
    // Written before anything goes to `out`, so the user reads of a changed or cleared key only
    // once that has succeeded.
    if (const std::optional<std::string> failure = WriteKeyCorrection(*folder, test.keyId, kept)) {
        err << *failure << "\n";
        return {1, {}};
    }
    if (changes.empty()) {
        out << named
            << ": ключ такой же, как при тесте; исправление ключа, если оно было, "
               "снято.\n";
        return {0, {}};
    }
    out << named << ": ключ исправлен — " << changes << ". Оценка по исправленному ключу другая у "
        << Students(MarksChanged(*report, test, *key)) << " из " << test.students.size()
        << "; её покажет отчёт по классу рядом с полученной. Протокол " << kProtocolFileName
        << " не изменён.\n";
    return {0, {}};
}
