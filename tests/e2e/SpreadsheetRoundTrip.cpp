// The protocol exported by the program (`classroom-test --export FOLDER`), opened by the
// spreadsheet program that schools have on Debian (LibreOffice Calc, headless) and saved as a
// flat OpenDocument file, which is read back here cell by cell: the same rows, the dates as
// dates and the times as times, no name calculated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"
#include "tests/e2e/Processes.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

// A cell as the spreadsheet took it: "date 2026-12-31", "time PT14H05M09S", "float 4",
// "string Иванов Петр"; "" when empty.
using Row = std::vector<std::string>;

std::string Unescaped(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : kEntities) {
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

std::string Attribute(const std::string& tag, const std::string& name) {
    std::smatch found;
    if (std::regex_search(tag, found, std::regex(" " + name + "=\"([^\"]*)\""))) {
        return Unescaped(found[1]);
    }
    return "";
}

std::string CellOf(const std::string& tag, const std::string& body) {
    const std::string type = Attribute(tag, "office:value-type");
    std::string value;
    if (type == "date") {
        value = Attribute(tag, "office:date-value");
    } else if (type == "time") {
        value = Attribute(tag, "office:time-value");
    } else if (type == "float") {
        value = Attribute(tag, "office:value");
    } else {
        const std::regex paragraph("<text:p>([^<]*)</text:p>");
        for (std::sregex_iterator it(body.begin(), body.end(), paragraph), end; it != end; ++it) {
            value += value.empty() ? "" : "\n";
            value += Unescaped((*it)[1]);
        }
    }
    return type.empty() ? value : type + ' ' + value;
}

// The rows of the first table of a flat OpenDocument spreadsheet, empty cells at a row's end
// left out.
std::vector<Row> RowsOf(const std::string& document) {
    std::vector<Row> rows;
    const std::regex rowPattern("<table:table-row[^>]*>([\\s\\S]*?)</table:table-row>");
    const std::regex cellPattern("(<table:table-cell[^>]*?)(/>|>([\\s\\S]*?)</table:table-cell>)");
    for (std::sregex_iterator r(document.begin(), document.end(), rowPattern), end; r != end; ++r) {
        const std::string cells = (*r)[1];
        Row row;
        for (std::sregex_iterator c(cells.begin(), cells.end(), cellPattern); c != end; ++c) {
            const std::string tag = (*c)[1];
            const std::string repeated = Attribute(tag, "table:number-columns-repeated");
            const int times = repeated.empty() ? 1 : std::stoi(repeated);
            row.insert(row.end(), times, CellOf(tag, (*c)[3]));
        }
        while (!row.empty() && row.back().empty()) {
            row.pop_back();
        }
        rows.push_back(row);
    }
    return rows;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

Slot Result(std::string_view grade, std::string_view name, double stamp, int16_t counter = 0) {
    return Slot().Text("").Text(grade).Student(name).Stamp(stamp).Text("").Counter(counter);
}

double At(int hour, int minute, int second) {
    return 46387 + (hour * 3600 + minute * 60 + second) / 86400.0;  // 31.12.2026
}

class SpreadsheetRoundTrip : public testing::Test {
  protected:
    void SetUp() override {
        if (!OnPath("soffice")) {
            if (std::getenv("CI") != nullptr) {
                FAIL() << "LibreOffice (soffice) is missing on this machine";
            }
            GTEST_SKIP() << "LibreOffice (soffice) is missing on this machine";
        }
        folder.WriteFile("Pro.DAT", Slots({Result("4", "Иванов Петр", At(9, 0, 0), 6),
                                           Result("5", "Петров; Иван", At(10, 30, 15)),
                                           Result("3", "Анна \"Ася\" Ли", At(14, 5, 9)),
                                           Result("2", "=1+2", At(15, 0, 1)),
                                           Slot().Text("").Text("5").U16(3)}));
        const CommandResult exported = RunCommand(
            {CLASSROOM_TEST_PROGRAM, "--export", folder.dir.string()}, InheritedEnvironment());
        ASSERT_TRUE(exported.finished && exported.exitCode == 0) << exported.output;
    }

    // Opens the exported table (`table`.csv) in Calc with the given import options after the
    // separator, quote, character set (UTF-8) and first line, and gives the rows it holds.
    std::vector<Row> OpenedInCalc(const std::string& options,
                                  const std::string& table = "Протокол") {
        return Converted({"--infilter=CSV:59,34,76,1," + options}, table + ".csv");
    }

    // Opens the workbook `table`.xlsx in Calc, as it comes, and gives the rows it holds.
    std::vector<Row> OpenedWorkbook(const std::string& table) {
        return Converted({}, table + ".xlsx");
    }

    std::vector<Row> Converted(const std::vector<std::string>& filter, const std::string& file) {
        const std::filesystem::path converted = folder.PathOf("opened");
        Environment environment = InheritedEnvironment();
        environment["HOME"] = folder.PathOf("home").string();
        std::vector<std::string> command = {
            "soffice", "-env:UserInstallation=file://" + folder.PathOf("profile").string(),
            "--headless"};
        command.insert(command.end(), filter.begin(), filter.end());
        for (const std::string& argument :
             {std::string("--convert-to"), std::string("fods"), std::string("--outdir"),
              converted.string(), folder.PathOf(file).string()}) {
            command.push_back(argument);
        }
        const CommandResult result = RunCommand(command, environment, 50s);
        EXPECT_TRUE(result.finished && result.exitCode == 0) << result.output;
        const std::string stem = file.substr(0, file.rfind('.'));
        return RowsOf(ReadAll(converted / PathFromUtf8(stem + ".fods")));
    }

    ScriptedHost folder;
};

const Row kHeader = {"string №", "string Фамилия и имя", "string Оценка", "string Дата",
                     "string Время"};

TEST_F(SpreadsheetRoundTrip, GivesTheRowsWithDatesAndTimes) {
    // Russian language, quoted fields not forced to text, special numbers detected.
    EXPECT_EQ(
        OpenedInCalc(",1049,false,true"),
        (std::vector<Row>{
            kHeader,
            {"float 1", "string Иванов Петр", "float 4", "date 2026-12-31", "time PT09H00M00S"},
            {"float 2", "string Петров; Иван", "float 5", "date 2026-12-31", "time PT10H30M15S"},
            {"float 3", "string Анна \"Ася\" Ли", "float 3", "date 2026-12-31", "time PT14H05M09S"},
            {"float 4", "string '=1+2", "float 2", "date 2026-12-31", "time PT15H00M01S"},
            {"float 5", "string (запись повреждена)"},
        }));
}

TEST_F(SpreadsheetRoundTrip, GivesDatesAsDatesAlsoWithoutSpecialNumbersDetected) {
    const std::vector<Row> rows = OpenedInCalc(",0,false,false");
    ASSERT_EQ(rows.size(), 6u);
    for (size_t row = 1; row < 5; ++row) {
        ASSERT_EQ(rows[row].size(), 5u);
        EXPECT_EQ(rows[row][3], "date 2026-12-31") << "row " << row;
        EXPECT_EQ(rows[row][1].rfind("string ", 0), 0u) << rows[row][1];
    }
}

// The protocol written as a workbook (a name ending in ".xlsx") opens without a dialog, the
// same rows typed by the file itself: numbers, dates and times as such, names as text.
TEST_F(SpreadsheetRoundTrip, GivesTheWorkbooksRowsWithDatesAndTimes) {
    const CommandResult exported =
        RunCommand({CLASSROOM_TEST_PROGRAM, "--export", folder.PathOf("Протокол.xlsx").string(),
                    folder.dir.string()},
                   InheritedEnvironment());
    ASSERT_TRUE(exported.finished && exported.exitCode == 0) << exported.output;
    EXPECT_EQ(
        OpenedWorkbook("Протокол"),
        (std::vector<Row>{
            kHeader,
            {"float 1", "string Иванов Петр", "float 4", "date 2026-12-31", "time PT09H00M00S"},
            {"float 2", "string Петров; Иван", "float 5", "date 2026-12-31", "time PT10H30M15S"},
            {"float 3", "string Анна \"Ася\" Ли", "float 3", "date 2026-12-31", "time PT14H05M09S"},
            {"float 4", "string =1+2", "float 2", "date 2026-12-31", "time PT15H00M01S"},
            {"float 5", "string (запись повреждена)"},
        }));
}

JournalEntry Answered(const char* student, int question, const char* answer, const char* right,
                      int seconds, double stamp) {
    JournalEntry entry;
    entry.student = student;
    entry.question = question;
    entry.answer = answer;
    entry.rightAnswer = right;
    entry.right = std::string(answer) == right;
    entry.timedOut = std::string(answer).empty();
    entry.seconds = seconds;
    entry.limitSeconds = 60;
    entry.stamp = stamp;
    entry.computer = "КАБИНЕТ-12";
    entry.keyId = "k";
    return entry;
}

// The answer journal's table (`--export-answers`): numbers as numbers, the time run out as an
// empty cell between the others, names with ";" and formulas as the students typed them.
TEST_F(SpreadsheetRoundTrip, GivesTheAnswersWithTheirNumbersDatesAndTimes) {
    folder.WriteFile(
        std::string(kJournalFileName),
        EncodeAnswerRecord(1, Answered("Петров; Иван", 1, "Б", "В", 42, At(9, 0, 42))) +
            EncodeAnswerRecord(2, Answered("=1+2", 1, "", "В", 60, At(9, 1, 0))) +
            EncodeMarkingRecord(1, 2, At(9, 5, 0)));
    const CommandResult exported = RunCommand(
        {CLASSROOM_TEST_PROGRAM, "--export-answers", folder.dir.string()}, InheritedEnvironment());
    ASSERT_TRUE(exported.finished && exported.exitCode == 0) << exported.output;
    EXPECT_EQ(
        OpenedInCalc(",1049,false,true", "Ответы"),
        (std::vector<Row>{
            {"string № записи", "string Фамилия и имя", "string Вопрос", "string Ответ",
             "string Правильный ответ", "string Верно", "string Секунд", "string Время вышло",
             "string Дата", "string Время", "string Компьютер"},
            {"float 2", "string Петров; Иван", "float 1", "string Б", "string В", "float 0",
             "float 42", "float 0", "date 2026-12-31", "time PT09H00M42S", "string КАБИНЕТ-12"},
            {"", "string '=1+2", "float 1", "", "string В", "float 0", "float 60", "float 1",
             "date 2026-12-31", "time PT09H01M00S", "string КАБИНЕТ-12"},
        }));
}

// The answers as a workbook: the seconds and the marks of right as numbers, the answer not
// given an empty cell, a name with control characters and XML's own characters as text.
TEST_F(SpreadsheetRoundTrip, GivesTheWorkbooksAnswersWithTheirNumbersDatesAndTimes) {
    folder.WriteFile(
        std::string(kJournalFileName),
        EncodeAnswerRecord(1, Answered("Петров <&> Иван", 1, "Б", "В", 42, At(9, 0, 42))) +
            EncodeAnswerRecord(2, Answered("\x01=1+2\x7F", 1, "", "В", 60, At(9, 1, 0))) +
            EncodeMarkingRecord(1, 2, At(9, 5, 0)));
    const CommandResult exported =
        RunCommand({CLASSROOM_TEST_PROGRAM, "--export-answers",
                    folder.PathOf("Ответы.xlsx").string(), folder.dir.string()},
                   InheritedEnvironment());
    ASSERT_TRUE(exported.finished && exported.exitCode == 0) << exported.output;
    const std::vector<Row> rows = OpenedWorkbook("Ответы");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (Row{"float 2", "string Петров <&> Иван", "float 1", "string Б", "string В",
                            "float 0", "float 42", "float 0", "date 2026-12-31", "time PT09H00M42S",
                            "string КАБИНЕТ-12"}));
    EXPECT_EQ(rows[2],
              (Row{"", "string =1+2\x7F", "float 1", "", "string В", "float 0", "float 60",
                   "float 1", "date 2026-12-31", "time PT09H01M00S", "string КАБИНЕТ-12"}));
}

// Names that would run as formulas behind a control character (which Calc drops unseen) or
// behind spaces (which Calc's "remove spaces" takes away) are text, with or without that option.
TEST_F(SpreadsheetRoundTrip, RunsNoFormulaHiddenBehindControlsOrSpaces) {
    const std::string names[] = {std::string("\0=1+2", 5), " =2+3",
                                 "\x01=WEBSERVICE(\"http://127.0.0.1:9/\")", "\x7F=3+4"};
    std::string journal;
    for (int i = 0; i < 4; ++i) {
        JournalEntry entry = Answered("", 1, "Б", "В", 42, At(9, 0, i));
        entry.student = names[i];
        journal += EncodeAnswerRecord(static_cast<std::uint64_t>(i + 1), entry);
    }
    folder.WriteFile(std::string(kJournalFileName), journal);
    const CommandResult exported = RunCommand(
        {CLASSROOM_TEST_PROGRAM, "--export-answers", folder.dir.string()}, InheritedEnvironment());
    ASSERT_TRUE(exported.finished && exported.exitCode == 0) << exported.output;
    for (const char* options : {",1049,false,true", ",1049,false,true,false,false,true"}) {
        std::vector<std::string> cells;
        for (const Row& row : OpenedInCalc(options, "Ответы")) {
            cells.push_back(row.size() > 1 ? row[1] : "");
        }
        EXPECT_EQ(cells, (std::vector<std::string>{
                             "string Фамилия и имя", "string ' =1+2", "string ' =2+3",
                             "string ' =WEBSERVICE(\"http://127.0.0.1:9/\")", "string ' =3+4"}))
            << options;
    }
}

}  // namespace
