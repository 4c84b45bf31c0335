// A key found wrong after the test (the report's «Может быть, ключ неверен») is corrected with
// --remark: every later report, in any copy of the class folder, gives each student's mark by
// the corrected key beside the mark given, and the protocol stays as the students were told.
#include "export/RemarkCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/ReportCommand.h"
#include "export/ReportTables.h"
#include "storage/ClassFiles.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/ScriptedHost.h"

namespace {

// What follows a student's name in the grid, to the row's end.
std::string RowAfter(const std::string& page, const std::string& student) {
    const size_t name = page.find(">" + student + "</td>");
    if (name == std::string::npos) {
        return "";
    }
    const size_t from = name + student.size() + 6;
    return page.substr(from, page.find("</tr>", from) - from);
}

size_t Count(const std::string& text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The ten cells of a student's answers, then: right, the mark given, and by the corrected key
// right and its mark (the changed mark marked).
std::string Cells(const std::string& answers, int right, int mark, int newRight, int newMark) {
    return answers + "<td>" + std::to_string(right) + "</td><td>" + std::to_string(mark) +
           "</td><td>" + std::to_string(newRight) + "</td><td" +
           (newMark != mark ? " class=\"changed\"" : "") + ">" + std::to_string(newMark) + "</td>";
}

const std::string kNineAndV =
    "<td class=\"r\">+</td><td class=\"r\">+</td><td class=\"r\">+</td>"
    "<td class=\"w\">В</td>" +
    [] {
        std::string rest;
        for (int q = 5; q <= 10; ++q) {
            rest += "<td class=\"r\">+</td>";
        }
        return rest;
    }();

class Remark : public testing::Test {
  protected:
    void SetUp() override { Lay(classFolder, ClassOfThirty()); }

    static void Lay(ScriptedHost& folder, const ClassFiles& files) {
        folder.WriteFile("Answers.DAT", JournalBytes(files.journal));
        folder.WriteFile("Pro.DAT", ProtocolBytes(files.protocol));
    }

    ExportOutcome Run(const std::string& test, const std::string& key, const ScriptedHost& folder) {
        CommandLine line;
        line.command = CommandId::Remark;
        line.folder = folder.dir;
        line.test = test;
        line.key = key;
        out.str("");
        err.str("");
        return RemarkAsAsked(line, folder.dir, out, err);
    }

    std::string Report(const ScriptedHost& folder) {
        std::ostringstream page;
        std::ostringstream told;
        EXPECT_EQ(
            WriteClassReport(folder.dir, std::string(kStandardOutputName), page, told).exitStatus,
            0)
            << told.str();
        return page.str();
    }

    ScriptedHost classFolder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Remark, AWrongKeyCorrectedMarksEveryLaterReportByTheCorrectedKey) {
    const std::string before = Report(classFolder);
    ASSERT_NE(before.find("<b>Вопрос 4.</b> Сильнейшая треть учеников чаще выбирала «В», чем "
                          "ответ ключа «Г». Может быть, ключ неверен."),
              std::string::npos);
    EXPECT_EQ(before.find("по новому ключу"), std::string::npos);
    const std::string protocol = classFolder.ReadFile("Pro.DAT");
    const std::string journal = classFolder.ReadFile("Answers.DAT");

    ASSERT_EQ(Run("1", "АБВВАБВГАБ", classFolder).exitStatus, 0) << err.str();
    EXPECT_EQ(out.str(), "Тест 1 (ответы от " + DateOf(46387.5) +
                             "): ключ исправлен — вопрос 4: «В» вместо «Г». Оценка по "
                             "исправленному ключу другая у 8 учеников из 24; её покажет отчёт "
                             "по классу рядом с полученной. Протокол Pro.DAT не изменён.\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(classFolder.ReadFile("Pro.DAT"), protocol) << "the marks told stay told";
    EXPECT_EQ(classFolder.ReadFile("Answers.DAT"), journal);

    // Another computer of the room reads the same files: a copy of the folder elsewhere.
    ScriptedHost otherComputer;
    Lay(otherComputer, ClassOfThirty());
    otherComputer.WriteFile("Исправления.txt", classFolder.ReadFile("Исправления.txt"));
    for (const ScriptedHost* folder : {&classFolder, &otherComputer}) {
        const std::string page = Report(*folder);
        // The student who chose «В» had 9 and a 4, now 10 and a 5; one who chose «Г» the other
        // way; the middle lose a right answer and keep their mark.
        EXPECT_EQ(RowAfter(page, "S1"), Cells(kNineAndV, 9, 4, 10, 5));
        EXPECT_TRUE(RowAfter(page, "S6")
                        .ends_with("<td>10</td><td>5</td><td>9</td><td class=\"changed\">4</td>"))
            << RowAfter(page, "S6");
        EXPECT_TRUE(RowAfter(page, "M1").ends_with("<td>6</td><td>3</td><td>5</td><td>3</td>"))
            << RowAfter(page, "M1");
        EXPECT_EQ(Count(page, "<td class=\"changed\">"), 8u);
        EXPECT_NE(page.find("<td class=\"key corrected\"><s>Г</s> В</td>"), std::string::npos);
        EXPECT_NE(page.find("<b>Ключ исправлен после теста</b>: вопрос 4 — «В» вместо «Г»."),
                  std::string::npos);
        // The second test, of another key, is as it was.
        EXPECT_EQ(Count(page, "<th>Оценка по новому ключу</th>"), 1u);
        EXPECT_EQ(RowAfter(page, "P1").find("changed"), std::string::npos);
    }

    // The report never writes over the corrections.
    std::ostringstream page;
    std::ostringstream told;
    EXPECT_EQ(WriteClassReport(classFolder.dir, classFolder.PathOf("исправления.TXT"), page, told)
                  .exitStatus,
              1);
    EXPECT_NE(told.str().find("Исправления.txt"), std::string::npos) << told.str();

    // The key of the test itself takes the correction away.
    ASSERT_EQ(Run("1", "А Б В Г А Б В Г А Б", classFolder).exitStatus, 0) << err.str();
    EXPECT_NE(out.str().find("исправление ключа, если оно было, снято"), std::string::npos);
    EXPECT_EQ(Report(classFolder), before);
}

// A corrections file that does not read leaves the report without them, and says so.
TEST_F(Remark, ACorrectionsFileThatDoesNotReadIsSaid) {
    std::filesystem::create_directory(classFolder.PathOf("Исправления.txt"));
    std::ostringstream page;
    std::ostringstream told;
    EXPECT_EQ(
        WriteClassReport(classFolder.dir, std::string(kStandardOutputName), page, told).exitStatus,
        0);
    EXPECT_NE(told.str().find("Не удалось прочитать файл Исправления.txt"), std::string::npos)
        << told.str();
    EXPECT_NE(told.str().find(". Оценки по исправленным ключам в отчёте не показаны."),
              std::string::npos)
        << told.str();
    EXPECT_NE(page.str().find("<h2>Тест 1 из 2</h2>"), std::string::npos);
}

struct MistakeCase {
    const char* name;
    const char* test;
    const char* key;
    const char* told;  // a part of what the teacher is told
};
void PrintTo(const MistakeCase& row, std::ostream* out) {
    *out << row.name;
}

class RemarkMistake : public Remark, public testing::WithParamInterface<MistakeCase> {};

TEST_P(RemarkMistake, IsToldAndNothingIsWritten) {
    const MistakeCase& row = GetParam();
    EXPECT_EQ(Run(row.test, row.key, classFolder).exitStatus, 1);
    EXPECT_NE(err.str().find(row.told), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(classFolder.FileExists("Исправления.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RemarkMistake,
    testing::Values(
        MistakeCase{"NoSuchNumber", "3", "АБВВАБВГАБ", "В отчёте по классу нет теста 3"},
        MistakeCase{"NumberZero", "0", "АБВВАБВГАБ", "нет теста 0"},
        MistakeCase{"DateOfNoTest", "01.01.2020", "АБВВАБВГАБ",
                    "нет теста с ответами от 01.01.2020"},
        // Both tests of the class were taken that day.
        MistakeCase{"DateOfTwoTests", "31.12.2026", "АБВВАБВГАБ", "есть у нескольких тестов (2)"},
        MistakeCase{"NotATest", "вчера", "АБВВАБВГАБ", "Тест указан неверно: вчера"},
        MistakeCase{"NineAnswers", "1", "АБВВАБВГА", "десять ответов подряд"},
        MistakeCase{"ElevenAnswers", "1", "АБВВАБВГАБВ", "десять ответов подряд"},
        MistakeCase{"TwoKindsOfAnswers", "1", "АБВВАБВГА1", "все одного вида: АБВВАБВГА1"},
        MistakeCase{"NoAnswerOfAButton", "1", "АБВВАБВГАЩ", "десять ответов подряд"}),
    [](const testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

// A date names the test when one test alone has answers that day.
TEST_F(Remark, ADateNamesTheOneTestOfThatDay) {
    ClassFiles files = ClassOfThirty();
    for (JournalEntry& entry : files.journal) {
        entry.stamp += entry.keyId == "key-2" ? 1 : 0;
    }
    for (ProtocolResult& result : files.protocol) {
        result.record.Stamp += result.slot > 24 ? 1 : 0;
    }
    Lay(classFolder, files);
    ASSERT_EQ(Run(DateOf(46388.5), "ВГАБВГАБВВ", classFolder).exitStatus, 0) << err.str();
    EXPECT_TRUE(out.str().starts_with("Тест 2 (ответы от " + DateOf(46388.5) +
                                      "): ключ исправлен — вопрос 10: «В» вместо «Г»."))
        << out.str();
}

}  // namespace
