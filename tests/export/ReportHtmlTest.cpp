/*
 * Checks the HTML that ReportHtml makes from a class report, mainly by searching the page for
 * fragments. Small tables of cases cover EscapeHtml and RussianDecimal on their own. The page
 * tests then look at escaping, the absence of anything fetched, print rules, each test's figures
 * and the results that cannot be tied to answers. Several tests share one page of the
 * thirty-student class through ClassPage, and Between cuts out the section a check is about.
 */
#include "export/ReportHtml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ClassJournal.h"

namespace {

size_t Count(const std::string& text, std::string_view part) {
    size_t count = 0;
    // The search moves on by one character, not by the length of the part, so overlapping matches
    // count: "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The part of the page between two marks: one test's section.
std::string Between(const std::string& page, std::string_view from, std::string_view to) {
    // The result includes the first mark and stops before the second. Without the second it runs
    // to the page's end; without the first it is empty. A check that something is absent would
    // pass on an empty section, so the section has to be shown to exist as well.
    const size_t begin = page.find(from);
    const size_t end = page.find(to, begin + 1);
    return begin == std::string::npos ? "" : page.substr(begin, end - begin);
}

const std::string& ClassPage() {
    // Built on the first call and then shared by the tests, which get it as const and cannot
    // affect each other.
    static const std::string page = [] {
        const ClassFiles files = ClassOfThirty();
        return ReportHtml(MakeClassReport(files.journal, files.protocol), "7А");
    }();
    return page;
}

struct EscapeCase {
    const char* name;
    const char* text;
    const char* html;
};

class EscapedText : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedText, StandsAsTextInThePage) {
    EXPECT_EQ(EscapeHtml(GetParam().text), GetParam().html);
}

// The ampersand is escaped even when it already begins an entity: text stored as "&lt;" must
// appear on the page as those four characters, not as "<".
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapedText,
    testing::Values(EscapeCase{"Plain", "Иванов Пётр", "Иванов Пётр"},
                    EscapeCase{"Markup", "<b>Петров</b>", "&lt;b&gt;Петров&lt;/b&gt;"},
                    EscapeCase{"Ampersand", "Пётр & Ко;", "Пётр &amp; Ко;"},
                    EscapeCase{"Quotes", "\"Ко\" 'А'", "&quot;Ко&quot; &#39;А&#39;"},
                    EscapeCase{"AnEntityAlready", "&lt;", "&amp;lt;"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecimalCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

class RussianNumber : public testing::TestWithParam<DecimalCase> {};

TEST_P(RussianNumber, HasADecimalCommaAndAMinusSign) {
    EXPECT_EQ(RussianDecimal(GetParam().value, GetParam().decimals), GetParam().text);
}

// The sign is the typographic minus, not a hyphen, and it is dropped when the value rounds to
// zero, as -0.001 does at two decimals. The exact tie 36.5 goes to the even 36.
INSTANTIATE_TEST_SUITE_P(Numbers, RussianNumber,
                         testing::Values(DecimalCase{"Mean", 67.0 / 24, 2, "2,79"},
                                         DecimalCase{"Whole", 3, 1, "3,0"},
                                         DecimalCase{"Negative", -0.25, 2, "−0,25"},
                                         DecimalCase{"NoNegativeZero", -0.001, 2, "0,00"},
                                         DecimalCase{"Seconds", 36.5, 0, "36"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportPage, NamesFromTheFilesNeverBecomeMarkup) {
    ClassFiles files;
    // Markup is planted in each text that comes from outside: names, marks, an answer, the
    // computer and the class title. The third student is in the journal alone.
    files.Add({"<script>alert(1)</script>", "++++++++++", 1}, kFirstKey, "k", "5");
    files.Add({"Петров & \"Ко\" <i>", "ДДДДДДДДДД", 2}, kFirstKey, "k", "<1>");
    AddExam(files.journal, {"'Без' <оценки>", "Д<ДДДДДДДД", 3}, kFirstKey, "k", "<ПК>");
    const std::string page = ReportHtml(MakeClassReport(files.journal, files.protocol), "<7А>");
    // These searches also bind the page's own markup: using an <i> or a script element anywhere
    // would fail them.
    EXPECT_EQ(Count(page, "<script"), 0u);
    EXPECT_EQ(Count(page, "<i>"), 0u);
    EXPECT_EQ(Count(page, "<оценки>"), 0u);
    EXPECT_EQ(Count(page, "<7А>"), 0u);
    EXPECT_EQ(Count(page, "<1>"), 0u);
    EXPECT_EQ(Count(page, "<ПК>"), 0u);
    // The escaped forms must be present too; otherwise a page that simply left the names out would
    // pass.
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("Петров &amp; &quot;Ко&quot; &lt;i&gt;"), std::string::npos);
    EXPECT_NE(page.find("title=\"Компьютер: &lt;ПК&gt;\""), std::string::npos);
    EXPECT_NE(page.find("<td class=\"w\">&lt;</td>"), std::string::npos);
}

TEST(ReportPage, FetchesNothingFromAnywhere) {
    const std::string& page = ClassPage();
    // The policy forbids loading from any source and allows only styles written in the page
    // itself.
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                        "'none'; style-src 'unsafe-inline'\">"),
              std::string::npos);
    // The search is for bare text, so even a namespace address on an svg element would fail it.
    // SVG placed inside HTML needs none.
    for (const char* fetching : {"http:", "https:", "//", "src=", "href=", "url(", "@import",
                                 "<script", "<link", "<img", "<iframe", "<object"}) {
        EXPECT_EQ(Count(page, fetching), 0u) << fetching;
    }
}

TEST(ReportPage, IsPrintableOnA4WithATestPerPage) {
    const std::string& page = ClassPage();
    EXPECT_NE(page.find("@page { size: A4 portrait;"), std::string::npos);
    // The sibling selector starts a new page before every test section that directly follows
    // another, so the first one does not leave a blank sheet before it.
    EXPECT_NE(page.find(".test + .test, .without { break-before: page; }"), std::string::npos);
    EXPECT_NE(page.find("tr { break-inside: avoid; }"), std::string::npos);
    EXPECT_EQ(Count(page, "<section class=\"test\">"), 2u);
}

// Each test's section has its own figures: the second test's students and marks do not mix
// into the first's.
TEST(ReportPage, ShowsEachTestApartWithItsChartsAndFlags) {
    const std::string& page = ClassPage();
    const std::string first = Between(page, "<h2>Тест 1 из 2</h2>", "<h2>Тест 2 из 2</h2>");
    const std::string second = Between(page, "<h2>Тест 2 из 2</h2>", "<footer");
    // ASSERT, because the counts of zero below would hold for an empty section and prove nothing.
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first.find("24 ученика"), std::string::npos);
    EXPECT_NE(second.find("6 учеников"), std::string::npos);
    // The brackets make the match the whole text of an element, so P1 is not confused with a
    // longer name such as P10.
    EXPECT_EQ(Count(first, ">P1<"), 0u);
    EXPECT_EQ(Count(second, ">S1<"), 0u);
    for (const std::string* section : {&first, &second}) {
        EXPECT_EQ(Count(*section, "<svg "), 2u);
        EXPECT_EQ(Count(*section, "</svg>"), 2u);
    }
    // The marks 1 to 5 of the first test: 8, 0, 8, 5 and 3 students, written on the bars.
    const std::string marks = Between(first, "<svg class=\"chart marks\"", "</svg>");
    std::vector<std::string> figures;
    for (size_t at = marks.find("class=\"figure\""); at != std::string::npos;
         at = marks.find("class=\"figure\"", at + 1)) {
        // The figure is the text between the end of its opening tag and the next tag.
        const size_t begin = marks.find('>', at) + 1;
        figures.push_back(marks.substr(begin, marks.find('<', begin) - begin));
    }
    EXPECT_EQ(figures, (std::vector<std::string>{"8", "0", "8", "5", "3"}));
    // The mean follows from the bars: (8×1 + 0×2 + 8×3 + 5×4 + 3×5) / 24 = 67 / 24 = 2.79.
    EXPECT_NE(first.find("Средняя оценка: <b>2,79</b>"), std::string::npos);
    EXPECT_NE(first.find("чаще выбирала «В», чем ответ ключа «Г»"), std::string::npos);
    EXPECT_NE(second.find("Время вышло у 4 из 6 учеников"), std::string::npos);
    EXPECT_NE(second.find("<b>Вопрос 2.</b> Никто не ответил верно."), std::string::npos);
    // Question 4 of the first test: 13 of 24 right; its discrimination 0,125, weak.
    EXPECT_NE(first.find("54% (13)"), std::string::npos);
    // A third of 24 students is 8, so a lead of one right answer gives 1/8 = 0.125. That is an
    // exact tie at two decimals and is printed as 0,12.
    EXPECT_NE(first.find("<td class=\"low\">0,12</td>"), std::string::npos);
}

TEST(ReportPage, TellsTheDiscriminationIndexInItsNotes) {
    const std::string& page = ClassPage();
    const std::string notes = Between(page, "<footer", "</footer>");
    EXPECT_NE(notes.find("Индекс различения D"), std::string::npos);
    EXPECT_NE(notes.find("сильнейшей трети"), std::string::npos);
    EXPECT_NE(notes.find("слабейшей трети"), std::string::npos);
}

TEST(ReportPage, WithoutAnswersSaysSoAndListsTheProtocol) {
    const std::vector<ProtocolResult> protocol = {ResultOf(1, "Сидорова <Анна>", "5")};
    const std::string page = ReportHtml(MakeClassReport({}, protocol), "7А");
    EXPECT_NE(page.find("В журнале ответов пока нет ни одного ответа."), std::string::npos);
    EXPECT_NE(page.find("Результаты протокола без ответов в журнале"), std::string::npos);
    EXPECT_NE(page.find("Сидорова &lt;Анна&gt;"), std::string::npos);
    EXPECT_EQ(Count(page, "<section class=\"test\">"), 0u);
    EXPECT_EQ(Count(page, "<svg "), 0u);
    // With no answers there is no index to explain, so its note is missing from the footer as
    // well.
    EXPECT_EQ(Count(page, "Индекс различения"), 0u);
}

// The results the report cannot tie to answers say what happened to each: a result from before
// the journal's first answer, a result whose answers never reached the journal, and a mark
// shown to a student that never reached the protocol.
TEST(ReportPage, TellsWhatHappenedToEveryResultItCannotTie) {
    std::vector<JournalEntry> journal;
    AddExam(journal, {"Петров Иван", "++++++++++", 2}, kFirstKey, "k");
    AddExam(journal, {"Орлова Ольга", "+++++В++++", 0}, kFirstKey, "k");
    for (JournalEntry& entry : journal) {
        // The mark is set on every entry of the one student and cleared on the other's, so the
        // report must count students, not entries: one unrecorded mark, not ten.
        entry.unrecordedMark = entry.student == "Орлова Ольга" ? "4" : "";
    }
    // Slot 2 is the only result with answers in the journal. Slot 1 becomes too early through its
    // stamp below, and slot 3 names a student with no entries.
    std::vector<ProtocolResult> protocol = {ResultOf(1, "Сидорова Анна", "5"),
                                            ResultOf(2, "Петров Иван", "5"),
                                            ResultOf(3, "Кузнецов Олег", "3")};
    protocol[0].record.Stamp = 46380;  // days before the journal's first answer
    const ReportData report = MakeClassReport(journal, protocol);
    EXPECT_EQ(report.unrecordedMarks, 1);
    const std::string page = ReportHtml(report, "7А");

    const std::string grid = Between(page, "<table class=\"grid\">", "</table>");
    EXPECT_NE(grid.find("Орлова Ольга</td>"), std::string::npos);
    // In the grid the mark's cell says that it was not recorded; the mark itself, 4, is given in
    // the list checked next.
    EXPECT_NE(grid.find("<td>не записана</td></tr>"), std::string::npos) << grid;
    const std::string unrecorded =
        Between(page, "<h3>Оценки, которых нет в протоколе</h3>", "</ul>");
    EXPECT_NE(unrecorded.find(kUnrecordedMarkText), std::string::npos);
    EXPECT_NE(unrecorded.find("<li>Орлова Ольга: оценка 4</li>"), std::string::npos) << unrecorded;
    // Петров has both answers and a result, so neither this list nor the section of results
    // without answers may name him.
    EXPECT_EQ(unrecorded.find("Петров"), std::string::npos);

    const std::string without = Between(page, "<section class=\"without\">", "</section>");
    // Each row is cut out by itself, so a reason printed beside the wrong student does not pass.
    const std::string before = Between(without, "Сидорова Анна", "</tr>");
    const std::string lost = Between(without, "Кузнецов Олег", "</tr>");
    EXPECT_NE(before.find(kBeforeTheJournalText), std::string::npos) << before;
    EXPECT_NE(lost.find(kAnswersNotJournalledText), std::string::npos) << lost;
    EXPECT_EQ(without.find("Петров"), std::string::npos);
    // This wording leaves the cause open between two possibilities; the page must give each result
    // its own reason instead.
    EXPECT_EQ(page.find("ещё не вёлся или не мог быть записан"), std::string::npos);
}

}  // namespace
