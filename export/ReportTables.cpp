/*
 * Turns the figures and rows of one test into fragments of Russian HTML. The small helpers each
 * make a cell or a table row, and the functions after them join these into a table, a note or a
 * list. Most results are returned as strings, but Grid and UnfinishedSittings write row by row
 * into a ReportPage, which passes text on as it fills. Names, answers, keys and marks taken from
 * the report go through EscapeHtml before they join the markup. Head and body cells are written
 * separately, so a column added or dropped in one must be changed in the other too.
 */
#include "export/ReportTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "export/ProtocolResults.h"
#include "export/ReportHtml.h"
#include "host/MarkScale.h"
#include "host/Numbers.h"

namespace {

// Below it a question's D or item-rest correlation tells the strong from the weak poorly.
constexpr double kWeakIndex = 0.2;

// Takes a share from 0 to 1 and rounds halves away from zero: 0.125 becomes 12.5 and is shown as
// 13%.
std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// An index below kWeakIndex is shown in red, as one that tells students apart poorly.
std::string IndexCell(const std::optional<double>& index) {
    // A missing index is not weak: it gets a plain cell with a dash. Exactly 0.2 is not weak
    // either, while a negative index is.
    const bool weak = index && *index < kWeakIndex;
    return std::string("<td") + (weak ? " class=\"low\"" : "") + ">" + OrDash(index, 2) + "</td>";
}

// The key of a question; a corrected one beside the key that the marks were given by.
std::string KeyCell(const QuestionFigures& figures, const std::string* corrected) {
    // A null pointer means that the test's key was not corrected at all; a corrected key that left
    // this question as it was looks the same here.
    if (corrected == nullptr || *corrected == figures.key) {
        return "<td class=\"key\">" + EscapeHtml(figures.key) + "</td>";
    }
    return "<td class=\"key corrected\"><s>" + EscapeHtml(figures.key) + "</s> " +
           EscapeHtml(*corrected) + "</td>";
}

std::string QuestionRow(const QuestionFigures& figures, int number, int students,
                        const std::string* corrected) {
    std::string chosen;
    for (const AnswerCount& answer : figures.answers) {
        chosen += chosen.empty() ? "" : ", ";
        // Compared with the key that the marks were given by, even when a corrected one exists, so
        // the bold answer agrees with the share of right answers in the same row.
        const bool isKey = answer.answer == figures.key;
        chosen += std::string(isKey ? "<span class=\"key\">" : "<span>") +
                  EscapeHtml(answer.answer) + "</span>&nbsp;" + std::to_string(answer.count);
    }
    // The median alone, or with the limit after a slash, as in "41 / 60"; a missing median still
    // leaves a dash before the limit.
    std::string seconds = OrDash(figures.medianSeconds, 0);
    if (figures.medianLimit) {
        seconds += " / " + RussianDecimal(*figures.medianLimit, 0);
    }
    // Ten cells, in the order of the head in QuestionsTable. Those who did not reach the question
    // are found by subtraction: of 25 students with 22 shown it, the cell says 3.
    return "<tr><td>" + std::to_string(number) + "</td>" + KeyCell(figures, corrected) + "<td>" +
           Percent(figures.shareRight) + " (" + std::to_string(figures.right) +
           ")</td><td class=\"answers\">" + (chosen.empty() ? Dash() : chosen) + "</td><td>" +
           std::to_string(figures.timedOut) + "</td><td>" +
           std::to_string(students - figures.shown) + "</td><td>" + seconds + "</td>" +
           IndexCell(figures.discrimination) + "<td>" + OrDash(figures.sd, 2) + "</td>" +
           IndexCell(figures.itemRest) + "</tr>";
}

// The text escaped, its line ends kept.
std::string Lines(std::string_view text) {
    std::string html;
    // The bound is <= so that an empty text still makes one pass and a line end at the very end
    // still gives its <br>. For "a\n" the passes start at 0 and 2 and give "a<br>". When no line
    // end is left, find returns npos, min makes it the text's size, and the next start lies beyond
    // the bound.
    for (size_t from = 0; from <= text.size();) {
        const size_t end = std::min(text.find('\n', from), text.size());
        html += (from == 0 ? "" : "<br>") + EscapeHtml(text.substr(from, end - from));
        from = end + 1;
    }
    return html;
}

// The question as its students saw it, under its figures' row: the text, then the answers, the
// right one in bold (by the corrected key, when the key was corrected).
std::string WordsRow(const QuestionWords& words, const std::string* corrected) {
    std::string answers;
    for (size_t i = 0; i < words.answers.size(); ++i) {
        // The answers carry their key as a prefix, so the corrected key is matched together with
        // the ". " after it: key "1" fits "1. ..." but not "10. ...". Without a correction the
        // right answer is known by its index instead.
        const bool right = corrected != nullptr ? words.answers[i].starts_with(*corrected + ". ")
                                                : static_cast<int>(i) == words.right;
        answers += std::string(right ? "<span class=\"key\">" : "<span>") +
                   EscapeHtml(words.answers[i]) + "</span>";
    }
    // One empty cell and nine spanned ones make up the ten columns of QuestionsTable.
    return "<tr class=\"words\"><td></td><td colspan=\"9\"><div class=\"text\">" +
           Lines(words.text) + "</div><div class=\"choices\">" + answers + "</div></td></tr>";
}

std::string Cell(const ReportData& report, const QuestionCell& cell) {
    // The class letters are the ones that the legend under Grid uses. Only a wrong answer shows
    // its text; a question not shown leaves an empty cell.
    switch (cell.outcome) {
        case Outcome::Right:
            return "<td class=\"r\">+</td>";
        case Outcome::Wrong:
            return "<td class=\"w\">" + EscapeHtml(report.Text(cell.answer)) + "</td>";
        case Outcome::TimedOut:
            return "<td class=\"t\">×</td>";
        case Outcome::NotShown:
            break;
    }
    return "<td class=\"n\"></td>";
}

// The right answers and the mark of a sitting by the corrected key; the mark marked when it is
// not the one given.
std::string CorrectedCells(const ReportData& report, const StudentRow& row,
                           const std::array<std::string, kReportQuestions>& key) {
    const int right = RightBy(report, row, key);
    const int mark = MarkBy(report, row, key);
    // A sitting without a given mark counts as changed too, since the corrected key then yields a
    // mark where there was none.
    const bool changed = !row.mark || *row.mark != mark;
    return "<td>" + std::to_string(right) + "</td><td" + (changed ? " class=\"changed\"" : "") +
           ">" + std::to_string(mark) + "</td>";
}

std::string MarkOf(const StudentRow& row) {
    // The protocol's grade wins. Without it, a mark that was only shown to the student is reported
    // as not recorded, and its value is left to UnrecordedMarks; with neither there is a dash.
    return !row.grade.empty()           ? EscapeHtml(row.grade)
           : row.unrecordedMark.empty() ? Dash()
                                        : "не записана";
}

// "2 попытки, затем 5": the counted sitting's student's sittings, and the marks of the later.
std::string Sittings(const StudentRow& row, std::span<const StudentRow> later) {
    if (row.laterSittings == 0) {
        return "<td></td>";
    }
    std::string marks;
    // Here an unrecorded mark is shown by its value, unlike in MarkOf.
    for (const StudentRow& sitting : later) {
        marks += (marks.empty() ? "" : ", ") + (sitting.grade.empty()
                                                    ? EscapeHtml(sitting.unrecordedMark)
                                                    : EscapeHtml(sitting.grade));
    }
    // The counted sitting is added to the later ones: laterSittings = 1 reads as 2 attempts,
    // followed by the one later mark.
    return "<td class=\"tries\">" +
           CountedNoun(row.laterSittings + 1, "попытка", "попытки", "попыток") + ", затем " +
           marks + "</td>";
}

// "Отвечено 4 из 10" of a sitting that ended before its mark.
int Reached(const StudentRow& row) {
    // The number of the last question shown, not a count of answers: a question that timed out
    // counts as reached. If questions 1 to 4 were shown and the rest were not, the result is 4;
    // with none shown it is 0.
    int reached = 0;
    for (size_t q = 0; q < kReportQuestions; ++q) {
        reached = row.cells[q].outcome == Outcome::NotShown ? reached : static_cast<int>(q) + 1;
    }
    return reached;
}

// A stamp that CalendarTime cannot turn into a date gives a single dash, without a time after it.
std::string DateAndTime(double stamp) {
    const std::optional<CivilDateTime> when = CalendarTime(stamp);
    if (!when) {
        return Dash();
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", when->hour, when->minute);
    return DateOf(stamp) + " " + text;
}

// The plain reading of a test's reliability.
std::string ReliabilityReading(double reliability) {
    // Tested from the highest bound down, each bound belonging to the better reading: 0.8 is high,
    // 0.75 sufficient, 0.5 still middling. KR-20 can fall below zero, and such values end in the
    // last reading.
    if (reliability >= 0.8) {
        return "высокая: баллы учеников мало зависят от случая";
    }
    if (reliability >= 0.7) {
        return "достаточная для проверочной работы";
    }
    if (reliability >= 0.5) {
        return "невысокая: баллы заметно зависят от случая, для итоговой оценки мало";
    }
    return "низкая: баллы сильно зависят от случая; вопросы проверяют разное, или их мало";
}

}  // namespace

std::string Dash() {
    return "—";
}

std::string Students(int n) {
    return CountedNoun(n, "ученик", "ученика", "учеников");
}

std::string DateOf(double stamp) {
    const std::optional<CivilDateTime> when = CalendarTime(stamp);
    if (!when) {
        return Dash();
    }
    // Room for ten characters and the terminating zero; snprintf would cut a longer text short and
    // not run past the end.
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", when->day, when->month, when->year);
    return text;
}

std::string Period(const TestReport& test) {
    const std::string first = DateOf(test.firstStamp);
    const std::string last = DateOf(test.lastStamp);
    // The printed dates are compared and not the stamps, so sittings at different hours of one day
    // give the form with a single date.
    return first == last ? "ответы от " + first : "ответы с " + first + " по " + last;
}

int RightBy(const ReportData& report, const StudentRow& row,
            const std::array<std::string, kReportQuestions>& key) {
    int right = 0;
    for (size_t q = 0; q < kReportQuestions; ++q) {
        const QuestionCell& cell = row.cells[q];
        // The answer is judged afresh against the key passed in; the stored outcome only tells
        // whether there was an answer at all. With a key corrected from "A" to "B", a Wrong cell
        // holding "B" now counts and a Right cell holding "A" no longer does. Timed-out questions
        // and those not shown add nothing.
        const bool answered = cell.outcome == Outcome::Right || cell.outcome == Outcome::Wrong;
        right += answered && report.Text(cell.answer) == key[q] ? 1 : 0;
    }
    return right;
}

int MarkBy(const ReportData& report, const StudentRow& row,
           const std::array<std::string, kReportQuestions>& key) {
    // Counts through RightBy, so the two cells of CorrectedCells rest on the same number of right
    // answers.
    return MarkScale(static_cast<int16_t>(RightBy(report, row, key)), 0);
}

std::string OrDash(const std::optional<double>& value, int decimals) {
    // Keeps a missing value apart from zero: zero with two decimals is printed as 0,00, and only
    // an absent value becomes the dash.
    return value ? RussianDecimal(*value, decimals) : Dash();
}

std::string ScoreStats(const TestReport& test) {
    if (!test.scores) {
        return "<h3>Показатели теста</h3><p class=\"none\">Средний балл, разброс и надёжность "
               "не считаются: тест завершили меньше " +
               std::to_string(kFewestForScores) + " учеников, и по ним они были бы случайными.</p>";
    }
    const ScoreFigures& scores = *test.scores;
    std::string html =
        "<h3>Показатели теста</h3><p class=\"scores\">Верных ответов: в среднем <b>" +
        RussianDecimal(scores.mean, 2) + "</b> из " + std::to_string(kReportQuestions) +
        ", медиана <b>" + RussianDecimal(scores.median, 1) + "</b>, стандартное отклонение <b>" +
        RussianDecimal(scores.sd, 2) + "</b>.</p>";
    // Equal scores have no variance to divide by, so the mean, median and deviation stand without
    // a reliability.
    if (!scores.reliability) {
        return html +
               "<p class=\"scores\">Надёжность теста (KR-20) не считается: у всех учеников "
               "одинаковое число верных ответов.</p>";
    }
    // sem is read without a check of its own: ScoreSums::Figures sets it in the same branch as
    // reliability, and the two must stay set together.
    return html + "<p class=\"scores\">Надёжность теста (KR-20): <b>" +
           RussianDecimal(*scores.reliability, 2) + "</b> — " +
           ReliabilityReading(*scores.reliability) + ". Ошибка измерения (SEM): <b>" +
           RussianDecimal(*scores.sem, 2) + "</b> верного ответа.</p>";
}

std::string QuestionsTable(const TestReport& test) {
    std::string table =
        "<table class=\"questions\"><thead><tr><th>Вопрос</th><th>Ключ</th><th>Верно</th>"
        "<th>Выбранные ответы (ключ жирным)</th><th>Время вышло</th><th>Не дошли</th>"
        "<th>Секунд: медиана / лимит</th><th>Индекс D*</th><th>SD*</th>"
        "<th>Связь с тестом r*</th></tr></thead><tbody>";
    // Counted sittings only, so later and unfinished ones do not swell the number who did not
    // reach a question.
    const int students = static_cast<int>(test.students.size());
    for (size_t q = 0; q < kReportQuestions; ++q) {
        // Points into the test's own corrected key; null tells the row helpers that there is none.
        const std::string* corrected = test.correctedKey ? &(*test.correctedKey)[q] : nullptr;
        table += QuestionRow(test.questions[q], static_cast<int>(q) + 1, students, corrected);
        if (test.words) {
            table += WordsRow(test.words->questions[q], corrected);
        }
    }
    return table + "</tbody></table>";
}

void Grid(const ReportData& report, const TestReport& test, ReportPage& page) {
    // The head and each row test the same two conditions, corrected and retaken, so their optional
    // columns stay in line.
    const bool retaken = !test.later.empty();
    std::string table = "<table class=\"grid\"><thead><tr><th>№</th><th>Фамилия и имя</th>";
    for (int q = 1; q <= kReportQuestions; ++q) {
        table += "<th>" + std::to_string(q) + "</th>";
    }
    const auto& corrected = test.correctedKey;
    page += table + "<th>Верно</th><th>Оценка</th>" +
            (corrected ? "<th>Верно по новому ключу</th><th>Оценка по новому ключу</th>" : "") +
            (retaken ? "<th>Попытки</th>" : "") + "</tr></thead><tbody>";
    // Consumed from the front in step with the students. This relies on the order that SittingsOf
    // gives: later sittings follow the order of their counted ones. With laterSittings of 0, 2 and
    // 1, the first student takes nothing, the second the first two rows and the third the last.
    // Another order would put marks beside the wrong student, and counts adding up to more than
    // the span holds would run past its end.
    std::span<const StudentRow> later = test.later;
    for (const StudentRow& row : test.students) {
        std::string line =
            "<tr><td>" + (row.slot > 0 ? std::to_string(row.slot) : Dash()) +
            "</td><td class=\"name\" title=\"Компьютер: " + EscapeHtml(row.computer) + "\">" +
            EscapeHtml(row.student) + "</td>";
        for (const QuestionCell& cell : row.cells) {
            line += Cell(report, cell);
        }
        // By the key of the test itself; the corrected figures come in separate cells after these.
        line += "<td>" + std::to_string(row.right) + "</td><td>" + MarkOf(row) + "</td>";
        if (corrected) {
            line += CorrectedCells(report, row, *corrected);
        }
        if (retaken) {
            const size_t count = static_cast<size_t>(row.laterSittings);
            line += Sittings(row, later.first(count));
            later = later.subspan(count);
        }
        // Handed over row by row, so that the whole grid need not be held in one string.
        page += line + "</tr>";
    }
    page +=
        "</tbody></table><p class=\"legend\"><span class=\"r\">+</span>верно<span "
        "class=\"w\">В</span>выбранный неверный ответ<span class=\"t\">×</span>время "
        "вышло<span class=\"n\">&nbsp;</span>не дошёл до вопроса</p>";
}

std::string CorrectedKeyNote(const TestReport& test) {
    if (!test.correctedKey) {
        return "";
    }
    std::string changes;
    for (size_t q = 0; q < kReportQuestions; ++q) {
        const std::string& key = test.questions[q].key;
        const std::string& corrected = (*test.correctedKey)[q];
        if (corrected != key) {
            changes += std::string(changes.empty() ? "" : "; ") + "вопрос " +
                       std::to_string(q + 1) + " — «" + EscapeHtml(corrected) + "» вместо «" +
                       EscapeHtml(key) + "»";
        }
    }
    // A corrected key equal to the old one leaves the list empty; the note still appears, since
    // Grid shows the extra columns whenever a corrected key is present.
    return "<p class=\"corrected\"><b>Ключ исправлен после теста</b>" +
           (changes.empty() ? std::string() : ": " + changes) +
           ". В таблице учеников рядом с оценкой, которую ученик получил (она же в протоколе), "
           "стоят число верных ответов и оценка по исправленному ключу. Доли верных ответов, "
           "индексы и показатели теста посчитаны по ключу, по которому ставились оценки.</p>";
}

std::string UnrecordedMarks(const TestReport& test) {
    std::string items;
    for (const std::span<const StudentRow> part : {test.students, test.later}) {
        for (const StudentRow& row : part) {
            // Both conditions are needed: a grade in the protocol settles the matter, and a row
            // with neither text has no mark to report.
            if (row.grade.empty() && !row.unrecordedMark.empty()) {
                items += "<li>" + EscapeHtml(row.student) + ": оценка " +
                         EscapeHtml(row.unrecordedMark) + "</li>";
            }
        }
    }
    if (items.empty()) {
        return "";
    }
    return "<h3>Оценки, которых нет в протоколе</h3><p>" + std::string(kUnrecordedMarkText) +
           "</p><ul class=\"flags\">" + items + "</ul>";
}

void UnfinishedSittings(const TestReport& test, ReportPage& page) {
    if (test.unfinished.empty()) {
        return;
    }
    page +=
        "<h3>Не завершили</h3><p>Эти попытки закончились без оценки (программу закрыли или "
        "остановили до конца теста): ни в доли верных ответов, ни в индексы, ни в показатели "
        "теста они не входят.</p><table class=\"unfinished\"><thead><tr><th>Фамилия и "
        "имя</th><th>Компьютер</th><th>Начата</th><th>Дошёл до вопроса</th><th>Верно</th>"
        "</tr></thead><tbody>";
    // The right answers here are those given before the sitting broke off, to be read beside the
    // question reached.
    for (const StudentRow& row : test.unfinished) {
        page += "<tr><td class=\"name\">" + EscapeHtml(row.student) + "</td><td>" +
                EscapeHtml(row.computer) + "</td><td>" + DateAndTime(row.firstStamp) + "</td><td>" +
                std::to_string(Reached(row)) + "</td><td>" + std::to_string(row.right) +
                "</td></tr>";
    }
    page += "</tbody></table>";
}
