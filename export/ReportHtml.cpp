/*
 * Writes the class report as one HTML page that carries its own style and charts. The ReportHtml
 * that takes `put` sends the heading, a section for each test, the results without answers and the
 * closing notes, in that order; the other one collects the same pieces into a string. Some helpers
 * return a fragment, while the larger tables write into the ReportPage themselves, so text that
 * belongs before them must be added to the page first. Names and answers are escaped where they
 * join the markup in this code.
 */
#include "export/ReportHtml.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "export/ReportCharts.h"
#include "export/ReportTables.h"
#include "host/Numbers.h"
#include "storage/ProtocolFile.h"

namespace {

// Made for printing on A4 as well as for the screen: backgrounds are kept in print, table heads
// repeat on each sheet, rows are not split, and each test after the first starts a new sheet. The
// class names are a contract with the markup, including that of the charts, whose bar figures use
// `text.figure`; renaming one here means renaming it there.
constexpr std::string_view kStyle = R"(
@page { size: A4 portrait; margin: 14mm 12mm; }
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "DejaVu Sans", "Segoe UI", Arial, sans-serif; font-size: 10pt; color: #222;
  margin: 0 auto; max-width: 186mm; line-height: 1.35; }
h1 { font-size: 17pt; margin: 0 0 2mm; }
h2 { font-size: 14pt; margin: 6mm 0 2mm; border-bottom: 2px solid #3c78b4; }
h3 { font-size: 11.5pt; margin: 5mm 0 2mm; }
h2, h3 { break-after: avoid; }
p { margin: 1mm 0; }
.test + .test, .without { break-before: page; }
.summary { display: flex; flex-wrap: wrap; gap: 4mm 8mm; align-items: flex-end; break-inside: avoid; }
figure { margin: 0; break-inside: avoid; }
figcaption { font-size: 9pt; color: #555; text-align: center; }
svg text { font-family: inherit; font-size: 11px; fill: #222; }
svg text.figure { font-weight: bold; }
.stats p { font-size: 11pt; }
ul.flags { margin: 0; padding-left: 5mm; }
ul.flags li { margin: 1mm 0; break-inside: avoid; }
.none { color: #555; }
table { border-collapse: collapse; width: 100%; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
th, td { border: 1px solid #bbb; padding: 1mm 1.5mm; text-align: center; vertical-align: top; }
th { background: #e8eef5; font-weight: bold; font-size: 9pt; }
td.name { text-align: left; }
table.questions, table.grid { font-size: 9pt; }
table.questions th, table.questions td { padding: 1mm 1mm; }
table.questions th { font-size: 8.5pt; }
td.name, td.answers, td.tries { overflow-wrap: anywhere; }
td.answers { text-align: left; font-size: 9pt; }
table.questions td:not(.answers) { white-space: nowrap; }
table.questions tr.words td { white-space: normal; text-align: left; border-top: none; overflow-wrap: anywhere; }
tr.words .choices span { display: inline-block; margin-right: 4mm; }
.key { font-weight: bold; }
.low { color: #b03a2e; font-weight: bold; }
.corrected s { color: #777; font-weight: normal; }
td.changed { background: #fde9b8; font-weight: bold; }
table.grid td { padding: 0.6mm 1mm; min-width: 6mm; }
.r { background: #cfe8cf; }
.w { background: #f4c7c3; }
.t { background: #d5d5d5; }
.n { background: #fff; }
.legend span { display: inline-block; min-width: 6mm; border: 1px solid #bbb; text-align: center; margin: 0 1mm 0 3mm; }
.notes { margin-top: 8mm; font-size: 8.5pt; color: #444; border-top: 1px solid #bbb; break-inside: avoid; }
)";

// Escapes the answer before the quotation marks are added, so callers pass it raw and must not
// escape it again.
std::string Quoted(std::string_view answer) {
    return "«" + EscapeHtml(answer) + "»";
}

// `number` is the question's number as the reader sees it, counted from 1. The two flags about the
// key and the time are worded as possibilities, because they rest on counts alone.
std::string FlagText(const QuestionFigures& figures, Flag flag, int number) {
    const std::string question = "<b>Вопрос " + std::to_string(number) + ".</b> ";
    switch (flag) {
        case Flag::KeyMayBeWrong:
            return question + "Сильнейшая треть учеников чаще выбирала " +
                   Quoted(figures.strongChoice) + ", чем ответ ключа " + Quoted(figures.key) +
                   ". Может быть, ключ неверен.";
        case Flag::MostRanOutOfTime:
            return question + "Время вышло у " + std::to_string(figures.timedOut) + " из " +
                   Students(figures.shown) +
                   ", дошедших до него. Может быть, времени на вопрос мало.";
        case Flag::EveryoneRight:
            return question + "Все ответили верно.";
        case Flag::NoOneRight:
            return question + "Никто не ответил верно.";
    }
    // Reached only by a value that none of the cases names; the question's number is still shown.
    // With no default case, compilers can warn when a new Flag is left out.
    return question;
}

// Flags appear in the order of the questions, and within a question in the order they are stored,
// so one question may give several items. With none at all a sentence stands in place of an empty
// list.
std::string FlagList(const TestReport& test) {
    std::string items;
    for (size_t q = 0; q < kReportQuestions; ++q) {
        for (const Flag flag : test.questions[q].flags) {
            items += "<li>" + FlagText(test.questions[q], flag, static_cast<int>(q) + 1) + "</li>";
        }
    }
    if (items.empty()) {
        return "<p class=\"none\">Замечаний нет.</p>";
    }
    return "<ul class=\"flags\">" + items + "</ul>";
}

// `index` counts from 0 and is shown plus one. The first part is collected in `html`, and from the
// table of students on the section goes to `page` directly.
void TestSection(const ReportData& report, const TestReport& test, size_t index, size_t count,
                 ReportPage& page) {
    const int students = static_cast<int>(test.students.size());
    std::string html = "<section class=\"test\"><h2>Тест " + std::to_string(index + 1);
    // A single test is headed just "Тест 1"; the second of three reads "Тест 2 из 3".
    if (count > 1) {
        html += " из " + std::to_string(count);
    }
    html += "</h2><p>" + Students(students) + ", " + Period(test) + ". Оценка в протоколе у " +
            std::to_string(test.marked) + ".";
    // Later and unfinished attempts are mentioned only when there are some, and apart from the
    // number of students, which does not include them.
    if (!test.later.empty()) {
        html += " Повторных попыток: " + std::to_string(test.later.size()) + ".";
    }
    if (!test.unfinished.empty()) {
        html += " Не завершили попыток: " + std::to_string(test.unfinished.size()) + ".";
    }
    html += "</p>";
    // The mean gets two decimals and the median one: the middle of whole marks is a whole number
    // or ends in a half, such as 3,5.
    html += "<div class=\"summary\"><figure>" + MarksChart(test) +
            "<figcaption>Оценки</figcaption></figure><div class=\"stats\"><p>Средняя оценка: "
            "<b>" +
            OrDash(test.meanMark, 2) + "</b></p><p>Медиана: <b>" + OrDash(test.medianMark, 1) +
            "</b></p></div><figure>" + ShareRightChart(test) +
            "<figcaption>Доля верных ответов по вопросам</figcaption></figure></div>" +
            ScoreStats(test);
    html += "<h3>На что обратить внимание</h3>" + FlagList(test);
    html += "<h3>Вопросы</h3>" + CorrectedKeyNote(test) + QuestionsTable(test);
    // Everything collected so far must reach the page before Grid starts writing to it; otherwise
    // the table would come ahead of its own heading.
    page += html + "<h3>Ученики и вопросы</h3>";
    Grid(report, test, page);
    page += UnrecordedMarks(test);
    // Writes to the page itself, so the closing tag has to be added after it and not joined to an
    // earlier string.
    UnfinishedSittings(test, page);
    page += "</section>";
}

// Why a result of the protocol has no answers in the journal: it came before the journal's
// first answer, or its answers never reached the journal.
std::string WhyWithoutAnswers(const ProtocolResult& result, double journalSince) {
    // A `journalSince` of 0 means no first answer is known, so the first reason serves for every
    // result. A damaged record's stamp is not consulted. With a journal since 1000, a result
    // stamped 900 came before it, while one stamped 1000 or later is told as not journalled.
    if (journalSince == 0 || (!result.damaged && result.record.Stamp < journalSince)) {
        return std::string(kBeforeTheJournalText);
    }
    return std::string(kAnswersNotJournalledText);
}

std::string WithoutAnswers(const std::vector<ProtocolResult>& results, double journalSince) {
    std::string html =
        "<section class=\"without\"><h2>Результаты протокола без ответов в журнале</h2><p>Для "
        "этих результатов в журнале ответов нет ни одного ответа: известны только оценки. Почему "
        "— сказано в строке каждого.</p><table><thead><tr><th>№</th><th>Фамилия и имя</th>"
        "<th>Оценка</th><th>Дата</th><th>Почему нет ответов</th></tr></thead><tbody>";
    for (const ProtocolResult& result : results) {
        // For a damaged result only its slot is certain: the name gives way to a fixed text, the
        // mark and date to dashes, and nothing is read from its record. An undamaged result
        // without a name gets an empty cell.
        html += "<tr><td>" + std::to_string(result.slot) + "</td><td class=\"name\">" +
                (result.damaged ? std::string(kDamagedResult)
                                : EscapeHtml(result.record.Student.value_or(""))) +
                "</td><td>" + (result.damaged ? Dash() : EscapeHtml(result.record.Grade)) +
                "</td><td>" + (result.damaged ? Dash() : DateOf(result.record.Stamp)) +
                "</td><td class=\"name\">" + WhyWithoutAnswers(result, journalSince) + "</td></tr>";
    }
    return html + "</tbody></table></section>";
}

// The limits quoted here (5, 6, 3 or 2 students, 0,2, more than half) describe rules that are
// applied where the figures are made, so a change there needs a change of this text. By its
// definition of D, a question answered by 90% of the strongest third and 40% of the weakest has
// 0,9 − 0,4 = 0,5. The 0,50 given for a question's SD is the root of 0,5 × 0,5, when half answered
// rightly.
std::string Notes(const ReportData& report) {
    std::string notes =
        "<footer class=\"notes\"><p><b>Кто считается.</b> У каждого ученика в тесте считается "
        "первая завершённая попытка (по времени последнего ответа); ученики различаются по "
        "фамилии и имени, написанным так же, буква в букву. Следующие попытки показаны в "
        "столбце «Попытки» с их оценками, а попытки без оценки — в списке «Не завершили»: ни "
        "те, ни другие не входят в оценки, доли верных ответов, индексы и показатели теста.</p>"
        "<p><b>Показатели теста</b> считаются по числу верных ответов каждого ученика, когда "
        "тест завершили не меньше 5 учеников. <b>Стандартное отклонение</b> показывает, "
        "насколько обычно баллы учеников отходят от среднего (делится на число учеников, как "
        "принято в анализе тестов). <b>Надёжность теста (KR-20)</b>, от 0 до 1, говорит, "
        "насколько согласованно вопросы меряют одно и то же: 0,7 и выше достаточно для "
        "проверочной работы, 0,8 и выше — хорошо. <b>Ошибка измерения (SEM)</b> — на сколько "
        "верных ответов балл ученика может случайно отличаться от того, что он знает.</p>"
        "<p>* <b>Индекс различения D</b> — доля верных ответов на вопрос "
        "у сильнейшей трети учеников теста минус доля у слабейшей трети. Трети берутся по числу "
        "верных ответов во всём тесте; ученики с одинаковым числом на границе трети входят в неё "
        "равными долями. D от −1 до 1: чем он больше, тем лучше вопрос отличает знающих; ниже "
        "0,2 (выделено) вопрос различает плохо, ниже 0 слабые ответили лучше сильных. Считается, "
        "когда в тесте не меньше 3 учеников; «—», когда все или никто ответили верно: такой "
        "вопрос никого не различает.</p>"
        "<p>* <b>SD вопроса</b> — разброс ответов на него: 0 — все ответили одинаково, 0,50 — "
        "верно ответила половина. <b>Связь с тестом r</b> — корреляция ответа на вопрос с "
        "числом верных ответов на остальные вопросы: чем ближе к 1, тем чаще на вопрос верно "
        "отвечают те, кто лучше написал остальное; ниже 0,2 (выделено) вопрос плохо "
        "согласуется с тестом. Оба — от 5 учеников; r «—», когда все или никто ответили "
        "верно.</p>"
        "<p><b>Может быть, ключ неверен:</b> сильнейшая треть выбрала один неверный ответ чаще, "
        "чем ответ ключа (в тесте не меньше 6 учеников). <b>Времени мало:</b> время вышло больше "
        "чем у половины дошедших до вопроса (их не меньше 2). <b>Все или никто:</b> в тесте не "
        "меньше 2 учеников.</p>"
        "<p>Вопрос, на котором вышло время, и вопрос, до которого ученик не дошёл, считаются "
        "неверными, как и при выставлении оценки. Секунды — от показа вопроса до ответа или до "
        "конца времени; медиана — середина ряда. Оценки взяты из протокола тестирования. Ответы, "
        "проверенные другим ключом, — это другой тест: у каждого свой раздел.</p>";
    // Only this paragraph depends on the data; the rest of the notes is the same for every class.
    if (report.entriesIgnored > 0) {
        notes += "<p>Записей журнала не о вопросах 1–10 пропущено: " +
                 std::to_string(report.entriesIgnored) + ".</p>";
    }
    return notes + "</footer>";
}

}  // namespace

std::string RussianDecimal(double value, int decimals) {
    // Half of the last shown digit is the border: with two decimals it is 0.005, so -0.004 becomes
    // "0,00" while -0.006 stays "−0,01".
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) {
        value = 0;  // never "−0,00"
    }
    char text[64];
    // The size passed to snprintf bounds the write: a number too long for the buffer is cut, not
    // written past its end.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out;
    // With two decimals, -1.25 becomes "−1,25". The typographic minus takes several bytes in
    // UTF-8, so it is added as a string and not as a char. A comma already put there by the C
    // locale passes through unchanged.
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '.') {
            out += ',';
        } else if (*c == '-') {
            out += "−";
        } else {
            out += *c;
        }
    }
    return out;
}

// The page comes out in pieces through `put`, in reading order, so a long report need not be held
// whole. A piece may end anywhere in the markup, and the receiver must join them without adding
// anything between.
void ReportHtml(const ReportData& report, std::string_view className,
                const std::function<void(std::string_view)>& put) {
    ReportPage page(put);
    // The policy in the head lets the browser load nothing and run no scripts; `style-src
    // 'unsafe-inline'` is the one exception, without which the style block below would be ignored.
    // An outside image, font or script added to the page would therefore not work.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'\"><meta name=\"viewport\" content=\"width=device-width, "
        "initial-scale=1\"><title>Отчёт по классу " +
        EscapeHtml(className) + "</title><style>" + std::string(kStyle) +
        "</style></head><body><h1>Отчёт по классу " + EscapeHtml(className) + "</h1>";
    // A sum over the tests, not a count of different people: 20 students in one test and 22 in
    // another give 42, even when they are the same class.
    int students = 0;
    for (const TestReport& test : report.tests) {
        students += static_cast<int>(test.students.size());
    }
    // A report without tests is still a complete page: this sentence replaces the totals, and
    // results known only from the protocol may follow it.
    if (report.tests.empty()) {
        html += "<p>В журнале ответов пока нет ни одного ответа.</p>";
    } else {
        html += "<p>Тестов: " + std::to_string(report.tests.size()) +
                ", учеников: " + std::to_string(students) + ".</p>";
    }
    // The head and the opening of the body must be in the page before the first section writes to
    // it.
    page += html;
    for (size_t i = 0; i < report.tests.size(); ++i) {
        TestSection(report, report.tests[i], i, report.tests.size(), page);
    }
    // Left out entirely when there are no such results, so that no heading stands over an empty
    // table.
    if (!report.withoutAnswers.empty()) {
        page += WithoutAnswers(report.withoutAnswers, report.journalSince);
    }
    // The notes explain the figures of a test: without one there is nothing to explain.
    page += (report.tests.empty() ? "" : Notes(report)) + "</body></html>\n";
}

std::string ReportHtml(const ReportData& report, std::string_view className) {
    std::string html;
    // Holds the whole page in memory, unlike the method it calls; the pieces are copied as they
    // come, so the views need not outlive the call.
    ReportHtml(report, className, [&html](std::string_view piece) { html += piece; });
    return html;
}
