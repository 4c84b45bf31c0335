#include "export/ClassReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "export/ReportHtml.h"
#include "tests/support/ClassJournal.h"

namespace {

// Five students worked out by hand, and the sittings that must not count beside them: Б sat
// a second time (all right, mark 5), Д's first sitting was killed at question 4 before Д sat
// again, and Е's only sitting was killed.
//
//        1 2 3 4 5 6 7 8 9 10  score  mark
//   А    + Д + + + + + + + Д     8     5
//   Б    + Д + + + + Д + Д Д     6     4
//   В    + Д + + + Д + Д Д Д     5     3
//   Г    + Д + Д Д Д Д Д + Д     3     2
//   Д    + Д Д + Д Д Д Д + T     3     2
//
// Scores 8, 6, 5, 3, 3: mean 5, median 5, variance (9 + 1 + 0 + 4 + 4) / 5 = 3.6, SD 1.8974.
// p(1 - p): questions 3 and 4 0.16, questions 5 to 9 0.24, the rest 0; the sum 1.52.
// KR-20 = 10/9 * (1 - 1.52 / 3.6) = 0.6420; SEM = 1.8974 * sqrt(1 - 0.6420) = 1.1353.
// Question 5 (А, Б, В right): the rest of the test 7, 5, 4, 3, 3 (mean 4.4); the deviations'
// products 1.04 + 0.24 - 0.16 + 0.84 + 0.84 = 2.8 over sqrt(1.2 * 11.2): r = 0.7638.
// Question 9 (А, Г, Д right): rest 7, 6, 5, 2, 2; -2.2 over sqrt(1.2 * 21.2): r = -0.4362.
// Thirds of 5/3 students: the strongest А and 2/3 of Б; the weakest Г and Д by 5/6 each.
// D of question 5: (1 + 2/3 - 0) / (5/3) = 1; of question 9: (1 - 5/3) / (5/3) = -0.4.
ClassFiles FiveByHand() {
    ClassFiles files;
    files.Add({"А", "+Д+++++++Д", 1}, kFirstKey, "k", "5");
    files.Add({"Б", "+Д++++Д+ДД", 2}, kFirstKey, "k", "4");
    AddExam(files.journal, {"Д", "+ДД+......", 0}, kFirstKey, "k");
    files.Add({"В", "+Д+++Д+ДДД", 3}, kFirstKey, "k", "3");
    files.Add({"Г", "+Д+ДДДДД+Д", 4}, kFirstKey, "k", "2");
    files.Add({"Д", "+ДД+ДДДД+T", 5}, kFirstKey, "k", "2");
    files.Add({"Б", "++++++++++", 6}, kFirstKey, "k", "5");
    AddExam(files.journal, {"Е", "++++++....", 0}, kFirstKey, "k");
    return files;
}

struct QuestionByHand {
    int question;
    int right;
    double sd;
    std::optional<double> itemRest;
    std::optional<double> discrimination;
};

void ExpectNear(const std::optional<double>& value, const std::optional<double>& expected,
                double within) {
    ASSERT_EQ(value.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*value, *expected, within);
    }
}

TEST(TestFigures, AreThoseWorkedOutByHandOfTheCountedSittingsOnly) {
    const ClassFiles files = FiveByHand();
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    ASSERT_EQ(report.tests.size(), 1u);
    const TestReport& test = report.tests[0];
    ASSERT_TRUE(test.scores.has_value());
    EXPECT_DOUBLE_EQ(test.scores->mean, 5.0);
    EXPECT_DOUBLE_EQ(test.scores->median, 5.0);
    EXPECT_NEAR(test.scores->sd, 1.8974, 1e-4);
    ExpectNear(test.scores->reliability, 0.6420, 1e-4);
    ExpectNear(test.scores->sem, 1.1353, 1e-4);
    EXPECT_EQ(test.marks, (std::array<int, 6>{0, 0, 2, 1, 1, 1}));
    const std::vector<QuestionByHand> questions = {
        {1, 5, 0.0, std::nullopt, std::nullopt},
        {2, 0, 0.0, std::nullopt, std::nullopt},
        {3, 4, 0.4, 0.3487, 0.5},
        {5, 3, 0.4899, 0.7638, 1.0},
        {9, 3, 0.4899, -0.4362, -0.4},
        {10, 0, 0.0, std::nullopt, std::nullopt},
    };
    for (const QuestionByHand& expected : questions) {
        SCOPED_TRACE("question " + std::to_string(expected.question));
        const QuestionFigures& figures = test.questions[static_cast<size_t>(expected.question - 1)];
        EXPECT_EQ(figures.right, expected.right);
        EXPECT_DOUBLE_EQ(figures.shareRight, expected.right / 5.0);
        ExpectNear(figures.sd, expected.sd, 1e-4);
        ExpectNear(figures.itemRest, expected.itemRest, 1e-4);
        ExpectNear(figures.discrimination, expected.discrimination, 1e-9);
    }
}

std::vector<std::string> Names(std::span<const StudentRow> rows) {
    std::vector<std::string> names;
    for (const StudentRow& row : rows) {
        names.emplace_back(row.student);
    }
    return names;
}

TEST(TestSittings, CountTheFirstFinishedOfEachStudentAndKeepTheRestApart) {
    const ClassFiles files = FiveByHand();
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    const TestReport& test = report.tests[0];
    EXPECT_EQ(Names(test.students), (std::vector<std::string>{"А", "Б", "В", "Г", "Д"}));
    EXPECT_EQ(test.students[1].grade, "4");
    EXPECT_EQ(test.students[1].laterSittings, 1);
    EXPECT_EQ(test.students[4].right, 3);
    EXPECT_EQ(test.students[4].laterSittings, 0);
    ASSERT_EQ(Names(test.later), std::vector<std::string>{"Б"});
    EXPECT_EQ(test.later[0].grade, "5");
    EXPECT_EQ(test.later[0].sitting, Sitting::Later);
    EXPECT_EQ(Names(test.unfinished), (std::vector<std::string>{"Д", "Е"}));
    EXPECT_EQ(test.unfinished[1].right, 6);
    EXPECT_EQ(test.marked, 5);
    EXPECT_EQ(test.questions[1].right, 0);  // Б's second sitting got it right: it does not count
}

// A later sitting that the protocol holds before the counted one still comes after it: the
// first is the one whose answers ended first.
TEST(TestSittings, TakeTheFirstByTheTimeOfItsLastAnswer) {
    ClassFiles files;
    files.Add({"Б", "+++++.....", 2}, kFirstKey, "k", "3");
    files.Add({"Б", "++........", 1}, kFirstKey, "k", "1");
    for (JournalEntry& entry : files.journal) {
        entry.stamp += entry.slot == 1 ? 1.0 : 0.0;
    }
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    ASSERT_EQ(report.tests[0].students.size(), 1u);
    EXPECT_EQ(report.tests[0].students[0].grade, "3");
    ASSERT_EQ(report.tests[0].later.size(), 1u);
    EXPECT_EQ(report.tests[0].later[0].grade, "1");
}

// The class of twenty of the plan: one question everyone got right, one no one did, three
// that tell the strong from the weak; scores 9, 9, 8, 7 (4 times), 6 (5 times), 5, 4 (3
// times), 3, 2, 2, 1. Beside them a second sitting of the strongest and a killed sitting.
// Sum 109, sum of squares 693: mean 5.45, median 6, variance (693 - 20 * 5.45^2) / 20 =
// 4.9475, SD 2.2243 (2.2821 divided by 19 instead); the questions' p(1 - p) sum to 1.6825:
// KR-20 = 10/9 * (1 - 1.6825 / 4.9475) = 0.7333, SEM = 2.2243 * sqrt(0.2667) = 1.1488.
ClassFiles Twenty() {
    const std::vector<std::string> lines = {
        "+Д++++++++", "+Д++++++++", "+Д+++Д++++", "+ДД++Д++++", "+ДД++Д++++",
        "+ДД++Д++++", "+Д+++Д+Д++", "+ДД++ДД+++", "+Д+++ДДД++", "+ДД++++Д+T",
        "+Д+Д+ДД+++", "+ДД++++Д+Д", "+ДДД+ДД+++", "+Д+Д+ДДД+T", "+ДД++ДДД+Д",
        "+ДДД+++ДДT", "+ДДД+ДД+ДД", "+ДДДДДДД+T", "+ДДДДДДДД+", "+ДДДДДДДДT",
    };
    ClassFiles files;
    int slot = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        files.Add({"Ученик " + std::to_string(i + 1), lines[i], ++slot}, kFirstKey, "k", "3");
    }
    AddExam(files.journal, {"Ученик 20", "++++......", 0}, kFirstKey, "k");
    files.Add({"Ученик 1", "++++++++++", ++slot}, kFirstKey, "k", "5");
    return files;
}

TEST(TestFigures, OfTheClassOfTwentyAreTheIssuesFigures) {
    const ClassFiles files = Twenty();
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    const TestReport& test = report.tests[0];
    ASSERT_EQ(test.students.size(), 20u);
    ASSERT_TRUE(test.scores.has_value());
    EXPECT_NEAR(test.scores->mean, 5.45, 1e-9);
    EXPECT_DOUBLE_EQ(test.scores->median, 6.0);
    EXPECT_NEAR(test.scores->sd, 2.2243, 1e-4);
    ExpectNear(test.scores->reliability, 0.7333, 1e-4);
    ExpectNear(test.scores->sem, 1.1488, 1e-4);
    ExpectNear(test.questions[3].itemRest, 0.6412, 1e-4);
    ExpectNear(test.questions[5].itemRest, 0.1640, 1e-4);
    ExpectNear(test.questions[5].discrimination, 1.0 / 6, 1e-9);
    const std::string page = ReportHtml(report, "7А");
    EXPECT_NE(page.find("в среднем <b>5,45</b> из 10, медиана <b>6,0</b>, стандартное "
                        "отклонение <b>2,22</b>"),
              std::string::npos);
    EXPECT_NE(page.find("Надёжность теста (KR-20): <b>0,73</b> — достаточная для проверочной "
                        "работы. Ошибка измерения (SEM): <b>1,15</b>"),
              std::string::npos);
}

struct FewCase {
    const char* name;
    std::vector<std::string> lines;
    bool scores;
    bool reliability;
};

class FewOrAlike : public testing::TestWithParam<FewCase> {};

TEST_P(FewOrAlike, LeaveOutTheFiguresThatCannotBeTold) {
    ClassFiles files;
    int slot = 0;
    for (const std::string& line : GetParam().lines) {
        files.Add({"У" + std::to_string(slot), line, ++slot}, kFirstKey, "k", "3");
    }
    const ReportData report = MakeClassReport(files.journal, files.protocol);
    const TestReport& test = report.tests[0];
    EXPECT_EQ(test.scores.has_value(), GetParam().scores);
    EXPECT_EQ(test.questions[1].sd.has_value(), GetParam().scores);
    if (test.scores) {
        EXPECT_EQ(test.scores->reliability.has_value(), GetParam().reliability);
        EXPECT_EQ(test.scores->sem.has_value(), GetParam().reliability);
    }
    const std::string page = ReportHtml(report, "7А");
    EXPECT_EQ(page.find("тест завершили меньше 5 учеников") != std::string::npos,
              !GetParam().scores);
    EXPECT_EQ(page.find("у всех учеников одинаковое число верных ответов") != std::string::npos,
              GetParam().scores && !GetParam().reliability);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, FewOrAlike,
    testing::Values(FewCase{"FourStudents",
                            {"++++++++++", "+++++ДДДДД", "++ДДДДДДДД", "ДДДДДДДДДД"},
                            false,
                            false},
                    FewCase{"FiveOfOneScore",
                            {"+++++ДДДДД", "ДДДДД+++++", "+Д+Д+Д+Д+Д", "Д+Д+Д+Д+Д+", "++ДД++ДД+Д"},
                            true,
                            false},
                    FewCase{"FiveOfScores",
                            {"++++++++++", "+++++ДДДДД", "++ДДДДДДДД", "ДДДДДДДДДД", "+ДДДДДДДДД"},
                            true,
                            true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TestSittings, StandOnThePageBesideTheirStudentAndApart) {
    const ClassFiles files = FiveByHand();
    const std::string page = ReportHtml(MakeClassReport(files.journal, files.protocol), "7А");
    EXPECT_NE(page.find("<td class=\"tries\">2 попытки, затем 5</td>"), std::string::npos);
    EXPECT_NE(page.find("<h3>Не завершили</h3>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"name\">Е</td><td>КЛАСС-1</td>"), std::string::npos);
    EXPECT_NE(page.find("<p>5 учеников, ответы от "), std::string::npos);
    EXPECT_NE(page.find(". Оценка в протоколе у 5. Повторных попыток: 1. Не завершили попыток: 2."),
              std::string::npos);
    // Questions 1 and 2: everyone and no one right; their D and r cannot be told.
    EXPECT_NE(page.find("<td>0,00</td><td>—</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"low\">−0,40</td><td>0,49</td><td class=\"low\">−0,44</td>"),
              std::string::npos);
}

}  // namespace
