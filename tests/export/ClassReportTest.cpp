/*
 * Checks the figures of a class report against values worked out by hand. Builders lay a small
 * journal and protocol, where each student's exam is a string of ten characters, one per question,
 * and MakeClassReport turns them into tests, rows of students and figures per question.
 * ReportOfJournal walks a table of such classes with their expected figures, while the
 * ReportOfAnswers tests each set up a finer rule: counts of answers, medians, ties, repeated
 * answers, exams under one name and marks by slot.
 */
#include "export/ClassReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ClassJournal.h"

namespace {

// The expected figures show how the ten characters read: a plus is a right answer, a letter is the
// answer chosen instead, T is a question whose time ran out, and a dot is one the student did not
// get to. Here seven are right.
ClassFiles OneStudent() {
    ClassFiles files;
    files.Add({"Иванов Петр", "+++В+++А+T", 1}, kFirstKey, "key-1", "3");
    return files;
}

// The time ran out for exactly half of them: no flag, which needs more than half.
ClassFiles HalfOutOfTime() {
    ClassFiles files;
    files.Add({"А", "++++T.....", 1}, kFirstKey, "k", "2");
    files.Add({"Б", "++++T.....", 2}, kFirstKey, "k", "2");
    files.Add({"В", "+++++.....", 3}, kFirstKey, "k", "3");
    files.Add({"Г", "+++++.....", 4}, kFirstKey, "k", "3");
    return files;
}

// A result stands in the protocol with no journal entries behind it, so the report has no test to
// show and lists the student under withoutAnswers.
ClassFiles NoAnswersYet() {
    ClassFiles files;
    files.protocol.push_back(ResultOf(1, "Сидорова Анна", "5"));
    return files;
}

ClassFiles NamesOfMarkup() {
    ClassFiles files;
    files.Add({"Иванов; Пётр", "++++++++++", 1}, kFirstKey, "key-1", "5");
    files.Add({"<b>Петров</b> & \"Ко\"", "ДДДДДДДДДД", 2}, kFirstKey, "key-1", "1");
    return files;
}

// Expected figures of one question. The test counts from 0 but the question from 1, so the check
// subtracts 1. An empty discrimination means that no value may be given: so it is with one or two
// students, and with a question that everyone or no one got right.
struct QuestionExpected {
    size_t test;
    int question;  // 1 to 10
    int right;
    int shown;
    int timedOut;
    std::optional<double> discrimination;
    std::vector<Flag> flags;
    std::string strongChoice = "";
};

struct TestExpected {
    std::vector<std::string> students;  // in protocol order
    // Indexed by the mark itself: {0, 8, 0, 8, 5, 3} is eight 1s, eight 3s, five 4s and three 5s,
    // so the mean is (8 + 24 + 20 + 15) / 24 = 67/24.
    std::array<int, 6> marks;
    std::optional<double> mean;
    std::optional<double> median;
};

struct JournalCase {
    const char* name;
    std::function<ClassFiles()> files;
    std::vector<TestExpected> tests;
    std::vector<QuestionExpected> questions;
    size_t withoutAnswers = 0;
};

std::vector<std::string> Names(const TestReport& test) {
    std::vector<std::string> names;
    for (const StudentRow& row : test.students) {
        names.emplace_back(row.student);
    }
    return names;
}

// Both ends are included: Range("S", 1, 8) gives S1 to S8.
std::vector<std::string> Range(const std::string& prefix, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        names.push_back(prefix + std::to_string(i));
    }
    return names;
}

// The 24 names are compared with the report's rows as a list, so their order matters as well.
std::vector<std::string> FirstTestNames() {
    std::vector<std::string> names = Range("S", 1, 8);
    for (const std::string& name : Range("M", 1, 8)) {
        names.push_back(name);
    }
    for (const std::string& name : Range("W", 1, 8)) {
        names.push_back(name);
    }
    return names;
}

class ReportOfJournal : public testing::TestWithParam<JournalCase> {};

TEST_P(ReportOfJournal, GivesTheFiguresWorkedOutByHand) {
    const ClassFiles files = GetParam().files();
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    // A fatal check, because the loop below indexes the expected tests by the report's own count.
    ASSERT_EQ(report.tests.size(), GetParam().tests.size());
    EXPECT_EQ(report.withoutAnswers.size(), GetParam().withoutAnswers);
    EXPECT_EQ(report.entriesIgnored, 0);
    for (size_t t = 0; t < report.tests.size(); ++t) {
        const TestReport& test = report.tests[t];
        const TestExpected& expected = GetParam().tests[t];
        EXPECT_EQ(Names(test), expected.students) << "test " << t;
        EXPECT_EQ(test.marks, expected.marks) << "test " << t;
        ASSERT_EQ(test.meanMark.has_value(), expected.mean.has_value());
        if (expected.mean) {
            EXPECT_NEAR(*test.meanMark, *expected.mean, 1e-9) << "test " << t;
            EXPECT_DOUBLE_EQ(*test.medianMark, *expected.median) << "test " << t;
        }
    }
    for (const QuestionExpected& expected : GetParam().questions) {
        const QuestionFigures& figures =
            report.tests.at(expected.test).questions.at(static_cast<size_t>(expected.question - 1));
        const std::string where = "test " + std::to_string(expected.test) + " question " +
                                  std::to_string(expected.question);
        const size_t students = report.tests[expected.test].students.size();
        EXPECT_EQ(figures.right, expected.right) << where;
        // The share is taken of all students of the test, not of those shown the question:
        // question 8 of the big class has 16 right of 24, though 23 saw it.
        EXPECT_NEAR(figures.shareRight, static_cast<double>(expected.right) / students, 1e-9)
            << where;
        EXPECT_EQ(figures.shown, expected.shown) << where;
        EXPECT_EQ(figures.timedOut, expected.timedOut) << where;
        // Fatal as well, since the next step dereferences both values once the expected one is
        // there.
        ASSERT_EQ(figures.discrimination.has_value(), expected.discrimination.has_value()) << where;
        if (expected.discrimination) {
            EXPECT_NEAR(*figures.discrimination, *expected.discrimination, 1e-9) << where;
        }
        EXPECT_EQ(figures.flags, expected.flags) << where;
        EXPECT_EQ(figures.strongChoice, expected.strongChoice) << where;
    }
}

using enum Flag;

// A lone student raises no flag, though question 1 is right for 1 of 1 and question 10 out of time
// for 1 of 1; four students who are all right do raise EveryoneRight. In the big class question 4
// is flagged KeyMayBeWrong although 13 of 24 chose the key's answer, because the strong choice is
// another one. In its second test question 10 ran out for 4 of 6, more than half, and is flagged.
INSTANTIATE_TEST_SUITE_P(
    Journals, ReportOfJournal,
    testing::Values(
        JournalCase{"OneStudent",
                    OneStudent,
                    {{{"Иванов Петр"}, {0, 0, 0, 1, 0, 0}, 3.0, 3.0}},
                    {{0, 1, 1, 1, 0, std::nullopt, {}},
                     {0, 4, 0, 1, 0, std::nullopt, {}},
                     {0, 10, 0, 1, 1, std::nullopt, {}}}},
        JournalCase{"ClassOfThirtyWithATimeOutAndANewKey",
                    ClassOfThirty,
                    {{FirstTestNames(), {0, 8, 0, 8, 5, 3}, 67.0 / 24, 3.0},
                     {Range("P", 1, 6), {0, 1, 1, 2, 2, 0}, 17.0 / 6, 3.0}},
                    {{0, 1, 24, 24, 0, std::nullopt, {EveryoneRight}},
                     {0, 2, 16, 24, 0, 1.0, {}},
                     {0, 4, 13, 24, 0, 0.125, {KeyMayBeWrong}, "В"},
                     {0, 6, 8, 24, 0, 1.0, {}},
                     {0, 7, 8, 24, 1, 1.0, {}},
                     {0, 8, 16, 23, 0, 1.0, {}},
                     {0, 10, 8, 23, 0, 1.0, {}},
                     {1, 1, 6, 6, 0, std::nullopt, {EveryoneRight}},
                     {1, 2, 0, 6, 0, std::nullopt, {KeyMayBeWrong, NoOneRight}, "А"},
                     {1, 3, 4, 6, 0, 1.0, {}},
                     {1, 4, 5, 6, 0, 0.5, {}},
                     {1, 8, 3, 6, 0, 1.0, {}},
                     {1, 9, 2, 6, 0, 1.0, {}},
                     {1, 10, 1, 6, 4, 0.5, {MostRanOutOfTime}}}},
        JournalCase{"HalfOutOfTime",
                    HalfOutOfTime,
                    {{{"А", "Б", "В", "Г"}, {0, 0, 2, 2, 0, 0}, 2.5, 2.5}},
                    {{0, 5, 2, 4, 2, 1.0, {}}, {0, 1, 4, 4, 0, std::nullopt, {EveryoneRight}}}},
        JournalCase{"NoAnswersInTheJournal", NoAnswersYet, {}, {}, 1},
        JournalCase{"NamesOfMarkup",
                    NamesOfMarkup,
                    {{{"Иванов; Пётр", "<b>Петров</b> & \"Ко\""}, {0, 1, 0, 0, 0, 1}, 3.0, 3.0}},
                    {{0, 1, 1, 2, 0, std::nullopt, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportOfAnswers, CountsEachAnswerChosenTheMostChosenFirst) {
    // The protocol is empty, so the counts rest on the journal alone: 13 + 6 + 5 makes all 24
    // students of the first test, and the key's own answer is counted like the others.
    const ReportData report = MakeClassReport(ClassOfThirty().journal, {});
    const std::vector<AnswerCount>& answers = report.tests[0].questions[3].answers;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].answer, "Г");
    EXPECT_EQ(answers[0].count, 13);
    EXPECT_EQ(answers[1].answer, "А");
    EXPECT_EQ(answers[1].count, 6);
    EXPECT_EQ(answers[2].answer, "В");
    EXPECT_EQ(answers[2].count, 5);
    EXPECT_EQ(report.tests[0].questions[3].key, "Г");
}

TEST(ReportOfAnswers, TakesTheMedianSecondsOfThoseWhoGotToTheQuestion) {
    ClassFiles files;
    files.Add({"А", "++T.......", 1}, kFirstKey, "k", "1");
    files.Add({"Б", "+++.......", 2}, kFirstKey, "k", "1");
    // The first entry is question 1 of the first student. With the other's 11 seconds the median
    // of the two is their mean, 25.5.
    files.journal[0].seconds = 40;
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    const auto& questions = report.tests[0].questions;
    EXPECT_DOUBLE_EQ(*questions[0].medianSeconds, (40 + 11) / 2.0);
    // The student who ran out of time here counts with the full limit, beside the 13 seconds of
    // the other.
    EXPECT_DOUBLE_EQ(*questions[2].medianSeconds, (kJournalLimit + 13) / 2.0);
    EXPECT_DOUBLE_EQ(*questions[2].medianLimit, kJournalLimit);
    EXPECT_FALSE(questions[3].medianSeconds.has_value());
}

// Rights 5, 3, 3 and 0: a third is 4/3 of a student, so the two tied students each belong
// to both thirds by one sixth. Right by the first two: strongest (1 + 1/6) / (4/3) = 7/8,
// weakest (1/6) / (4/3) = 1/8.
TEST(ReportOfAnswers, ShareTheEdgeOfAThirdBetweenStudentsTiedThere) {
    ClassFiles files;
    files.Add({"А", "+++++ДДДДД", 1}, kFirstKey, "k", "3");
    files.Add({"Б", "+++ДДДДДДД", 2}, kFirstKey, "k", "2");
    files.Add({"В", "Д+++ДДДДДД", 3}, kFirstKey, "k", "2");
    files.Add({"Г", "ДДДДДДДДДД", 4}, kFirstKey, "k", "1");
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    EXPECT_NEAR(*report.tests[0].questions[0].discrimination, 7.0 / 8 - 1.0 / 8, 1e-9);
    // Everyone but the weakest: (1 + 2/6) / (4/3) - (2/6) / (4/3).
    EXPECT_NEAR(*report.tests[0].questions[1].discrimination, 1.0 - 0.25, 1e-9);
}

TEST(ReportOfAnswers, CountsTheLastAnswerOfAQuestionAnsweredAfterItsTimeRanOut) {
    std::vector<JournalEntry> journal;
    AddExam(journal, {"А", "+++T......", 1}, kFirstKey, "k");
    // Begins at question 4, so it carries on the same exam and does not open a second one. The
    // later answer wins, which gives 3 + 1 = 4 right, while the time-out before it stays recorded.
    AddExam(journal, {"А", "...+......", 1}, kFirstKey, "k");
    const ReportData report = MakeClassReport(journal, {ResultOf(1, "А", "1")});
    ASSERT_EQ(report.tests.size(), 1u);
    ASSERT_EQ(report.tests[0].students.size(), 1u);
    const QuestionCell& cell = report.tests[0].students[0].cells[3];
    EXPECT_EQ(cell.outcome, Outcome::Right);
    EXPECT_TRUE(cell.timedOut);
    EXPECT_EQ(report.tests[0].students[0].right, 4);
    EXPECT_EQ(report.tests[0].questions[3].timedOut, 1);
}

// None of them was marked: each is a sitting of its own, shown apart as unfinished.
TEST(ReportOfAnswers, TellsApartExamsOfOneNameByComputerAndByStartingAgain) {
    std::vector<JournalEntry> journal;
    AddExam(journal, {"Иванов", "+++++.....", 0}, kFirstKey, "k", "КЛАСС-1");
    AddExam(journal, {"Иванов", "++++++....", 0}, kFirstKey, "k", "КЛАСС-2");
    // The same name and computer as the first exam, but question 1 comes again, which begins a new
    // sitting.
    AddExam(journal, {"Иванов", "++........", 0}, kFirstKey, "k", "КЛАСС-1");
    JournalEntry odd = journal.front();
    // Questions run from 1 to 10, so this entry is counted as ignored and adds to no sitting.
    odd.question = 11;
    journal.push_back(odd);
    const ReportData report = MakeClassReport(journal, {});
    ASSERT_EQ(report.tests.size(), 1u);
    EXPECT_TRUE(report.tests[0].students.empty());
    ASSERT_EQ(report.tests[0].unfinished.size(), 3u);
    EXPECT_EQ(report.tests[0].unfinished[0].right, 5);
    EXPECT_EQ(report.tests[0].unfinished[1].right, 6);
    EXPECT_EQ(report.tests[0].unfinished[2].right, 2);
    EXPECT_EQ(report.entriesIgnored, 1);
}

// A mark is taken over when the slot named in the journal holds the same student, where a name cut
// short in the protocol still matches. Slot 1 holds somebody else and slot 7 has no result, so
// those two students keep slot 0 and no mark, and the result in slot 1 is left without answers.
TEST(ReportOfAnswers, TakesTheMarkOnlyFromTheSlotThatHoldsTheStudentsResult) {
    std::vector<JournalEntry> journal;
    AddExam(journal, {"Александрова Екатерина", "++++++++++", 2}, kFirstKey, "k");
    AddExam(journal, {"Петров Иван", "++++++++++", 1}, kFirstKey, "k");
    AddExam(journal, {"Сидоров Олег", "++++++++++", 7}, kFirstKey, "k");
    const std::vector<ProtocolResult> protocol = {
        ResultOf(1, "Другой ученик", "2"),
        ResultOf(2, "Александрова Екате", "5"),  // cut to what its slot holds
    };
    const ReportData report = MakeClassReport(journal, protocol);
    ASSERT_EQ(report.tests.size(), 1u);
    const std::span<const StudentRow> rows = report.tests[0].students;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].student, "Александрова Екатерина");
    EXPECT_EQ(rows[0].mark, 5);
    EXPECT_EQ(rows[0].slot, 2);
    for (const size_t i : {1u, 2u}) {
        EXPECT_EQ(rows[i].slot, 0) << rows[i].student;
        EXPECT_FALSE(rows[i].mark.has_value()) << rows[i].student;
    }
    EXPECT_EQ(report.tests[0].marked, 1);
    ASSERT_EQ(report.withoutAnswers.size(), 1u);
    EXPECT_EQ(report.withoutAnswers[0].slot, 1);
}

}  // namespace
