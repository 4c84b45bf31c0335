/*
 * Checks the table of answers made from the answer journal, byte for byte, and the export command
 * that writes it out. Helpers build journal entries and, separately, the rows expected from them;
 * the entries are turned into journal bytes, written to a temporary class folder and read back
 * through ReadAnswersTable or ExportAnswers. Cutting bytes off the end of a journal imitates a
 * program killed in the middle of a write. The entry and row helpers follow the same formulas, so
 * a change to one needs the same change in the other.
 */
#include "export/AnswersCsv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "export/ExportCommand.h"
#include "storage/AnswerJournal.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"

namespace {

// The first three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
// encoding. A hex escape runs on for as long as hex digits follow, and it ends here only because
// "№" is not one. The heading names eleven columns, and each expected row has to have as many.
const std::string kFileStart =
    "\xEF\xBB\xBF№ записи;Фамилия и имя;Вопрос;Ответ;Правильный ответ;Верно;Секунд;Время вышло;"
    "Дата;Время;Компьютер\r\n";
const std::string kJournal(kJournalFileName);

// Each row gets its own CRLF, so an empty list gives the heading alone, as expected from an empty
// or absent journal.
std::string Csv(const std::vector<std::string>& rows) {
    std::string csv = kFileStart;
    for (const std::string& row : rows) {
        csv += row + "\r\n";
    }
    return csv;
}

// 31.12.2026 at the given time of day.
double At(int hour, int minute, int second) {
    // The whole part counts days and the fraction is the time of day: At(12, 0, 4) adds 43204 /
    // 86400. The divisor has to be a double, or integer division would give 0 for every time.
    return 46387 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

JournalEntry Entry(int slot, const char* student, int question, const char* answer,
                   const char* right, int seconds, double stamp, const char* computer = "К-1") {
    JournalEntry entry;
    entry.slot = slot;
    entry.student = student;
    entry.question = question;
    entry.answer = answer;
    entry.rightAnswer = right;
    // One side is made a std::string so that the texts are compared; two plain char pointers would
    // be compared by address.
    entry.right = std::string(answer) == right;
    // An empty answer stands for a question that ran out of time, so such an entry is timed out
    // and, against a non-empty right answer, also wrong.
    entry.timedOut = std::string(answer).empty();
    entry.seconds = seconds;
    entry.limitSeconds = 120;
    entry.stamp = stamp;
    entry.computer = computer;
    entry.keyId = "k";
    return entry;
}

// Everything in an entry follows from the question number: question 4 is the one wrong answer, and
// question 10 took 20 seconds and is stamped 09:10:20. A slot of 0 stands for an exam not yet
// marked.
std::vector<JournalEntry> OneStudent(int slot = 3) {
    std::vector<JournalEntry> entries;
    for (int q = 1; q <= 10; ++q) {
        entries.push_back(Entry(slot, "Иванов Петр", q, q == 4 ? "Б" : "А", "А", q * 2,
                                At(9, q, q * 2), "КАБИНЕТ-12"));
    }
    return entries;
}

// The first `count` rows of OneStudent's table.
std::vector<std::string> OneStudentRows(int count = 10, const std::string& slot = "3") {
    std::vector<std::string> rows;
    for (int q = 1; q <= count; ++q) {
        const std::string n = std::to_string(q);
        const std::string pad = q < 10 ? "0" : "";
        // For question 4 and slot "3" this gives 3;Иванов
        // Петр;4;Б;А;0;8;0;2026-12-31;09:04:08;КАБИНЕТ-12. The slot is passed as text so that an
        // unmarked exam can leave its column empty.
        rows.push_back(slot + ";Иванов Петр;" + n + (q == 4 ? ";Б;А;0;" : ";А;А;1;") +
                       std::to_string(q * 2) + ";0;2026-12-31;09:" + pad + n + ":" +
                       (q * 2 < 10 ? "0" : "") + std::to_string(q * 2) + ";КАБИНЕТ-12");
    }
    return rows;
}

struct TableCase {
    const char* name;
    std::string journal;  // the bytes of the journal file
    std::string csv;
    // The default lets rows whose journal is whole leave this out.
    int skipped = 0;
};
void PrintTo(const TableCase& row, std::ostream* out) {
    *out << row.name;
}

// In the last case a field holding a semicolon or a quote is put in quotes with its inner quotes
// doubled, and a name that starts with "=" also gets an apostrophe in front, so a spreadsheet
// shows it as text and does not run it as a formula.
std::vector<TableCase> Cases() {
    const std::string one = JournalBytes(OneStudent());
    // With slot 0 the journal ends in the tenth answer's record, while the bytes in one end in the
    // record of the mark. Cutting seven bytes therefore loses an answer from the first, leaving 9
    // rows, but only the slot from the second, leaving 10 rows with an empty first column. Either
    // way one record counts as skipped.
    const std::string killed = JournalBytes(OneStudent(0));
    return {
        {"OneStudent", one, Csv(OneStudentRows())},
        {"EmptyJournal", "", Csv({})},
        // The copy was killed in the middle of the last answer's record, before the mark.
        {"TornLastEntry", killed.substr(0, killed.size() - 7), Csv(OneStudentRows(9, "")), 1},
        // ... or in the middle of the mark's record: the answers keep no slot.
        {"TornMarking", one.substr(0, one.size() - 7), Csv(OneStudentRows(10, "")), 1},
        // Killed before the mark: the exam's answers have no record of the protocol yet.
        {"NotMarkedYet", JournalBytes({Entry(0, "Орлов Олег", 1, "", "г", 120, At(11, 2, 0))}),
         Csv({";Орлов Олег;1;;г;0;120;1;2026-12-31;11:02:00;К-1"})},
        {"NamesThatASpreadsheetWouldSplitOrRun",
         JournalBytes({Entry(1, "Сидорова; Анна", 1, "а", "а", 4, At(12, 0, 4)),
                       Entry(2, "=HYPERLINK(\"x\")", 1, "б", "а", 9, At(12, 1, 9), "ПК;7")}),
         Csv({"1;\"Сидорова; Анна\";1;а;а;1;4;0;2026-12-31;12:00:04;К-1",
              "2;\"'=HYPERLINK(\"\"x\"\")\";1;б;а;0;9;0;2026-12-31;12:01:09;\"ПК;7\""})},
    };
}

class AnswersTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(AnswersTableTest, IsTheseBytes) {
    ScriptedHost folder;
    folder.WriteFile(kJournal, GetParam().journal);
    AnswersTable table;
    std::string error;
    ASSERT_TRUE(ReadAnswersTable(folder.dir, table, error)) << error;
    EXPECT_EQ(table.bytes, GetParam().csv);
    EXPECT_EQ(table.skipped, GetParam().skipped);
    // The journal file exists in every case, even the one of zero bytes, so it must not be
    // reported as absent.
    EXPECT_FALSE(table.noJournalFile);
}

INSTANTIATE_TEST_SUITE_P(Journals, AnswersTableTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

// Thirty students, a time-out, and a key that changed after the 24th: one row per answer in
// the order given, the questions never shown left out.
TEST(AnswersTable, OfAClassOfThirtyHasARowForEveryAnswerGiven) {
    ScriptedHost folder;
    const ClassFiles files = ClassOfThirty();
    folder.WriteFile(kJournal, JournalBytes(files.journal));
    AnswersTable table;
    std::string error;
    ASSERT_TRUE(ReadAnswersTable(folder.dir, table, error)) << error;
    // Twenty-nine students answered all ten questions and one only seven, which makes 297 rows.
    EXPECT_EQ(table.rows, 29 * 10 + 7);
    std::vector<std::string> lines;
    std::istringstream in(table.bytes);
    // getline splits at the line feed and leaves the carriage return, which is checked and then
    // cut off before the rows are compared.
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(line.ends_with("\r")) << line;
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_EQ(lines.size(), 1u + 297u);
    EXPECT_EQ(lines[0] + "\r\n", kFileStart);
    EXPECT_EQ(lines[1], "1;S1;1;А;А;1;11;0;2026-12-31;12:14:33;КЛАСС-1");
    // W8, slot 24, ran out of time on question 7 and saw no question after it.
    EXPECT_EQ(lines[230 + 7], "24;W8;7;;В;0;60;1;2026-12-31;17:46:36;КЛАСС-1");
    // P2, the second of the new key's students, on its last question.
    EXPECT_EQ(lines[237 + 20], "26;P2;10;;Г;0;60;1;2026-12-31;18:15:50;КЛАСС-1");
    EXPECT_EQ(lines[237 + 1], "25;P1;1;В;В;1;11;0;2026-12-31;18:00:09;КЛАСС-1");
}

TEST(AnswersTable, OfAFolderWithoutAJournalIsEmptyAndMakesNoFile) {
    ScriptedHost folder;
    AnswersTable table;
    std::string error;
    ASSERT_TRUE(ReadAnswersTable(folder.dir, table, error)) << error;
    EXPECT_EQ(table.bytes, Csv({}));
    EXPECT_TRUE(table.noJournalFile);
    EXPECT_TRUE(EntryNames(folder.dir).empty());
}

TEST(ExportAnswers, WritesOtvetyCsvInTheClassFolderAndTellsWhatItLeftOut) {
    ScriptedHost folder;
    const std::string killed = JournalBytes(OneStudent(0));
    folder.WriteFile(kJournal, killed.substr(0, killed.size() - 7));
    std::ostringstream out;
    std::ostringstream err;
    // An empty target stands for the default file name in the class folder. The count of answers
    // goes to out, and the count of skipped records to err.
    const ExportOutcome outcome = ExportAnswers(folder.dir, {}, out, err);
    EXPECT_EQ(outcome.exitStatus, 0) << err.str();
    // The name is not ASCII, so it is converted explicitly; on Windows a path built from a narrow
    // string would be read in the system code page.
    EXPECT_EQ(outcome.writtenTo, folder.dir / PathFromUtf8("Ответы.csv"));
    EXPECT_EQ(folder.ReadFile("Ответы.csv"), Csv(OneStudentRows(9, "")));
    EXPECT_NE(out.str().find("(ответов: 9)"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("(1)"), std::string::npos) << err.str();

    std::ostringstream table;
    // The target "-" sends the table to the stream instead of a file, with the same bytes.
    EXPECT_EQ(ExportAnswers(folder.dir, "-", table, err).exitStatus, 0);
    EXPECT_EQ(table.str(), folder.ReadFile("Ответы.csv"));
}

// The answers table goes through the same write as the protocol's: never into the journal it
// was made from, nor into another data file of the class folder, whatever the letter case.
TEST(ExportAnswers, IntoADataFileIsRefusedAndNothingChanges) {
    // Where file names are case-sensitive, "answers.dat" names no existing file, so its refusal
    // has to come from comparing names without regard to case.
    for (const char* target : {"Answers.DAT", "answers.dat", "Pro.DAT", "CODE.DAT"}) {
        SCOPED_TRACE(target);
        ScriptedHost folder;
        const std::string journal = JournalBytes(OneStudent());
        folder.WriteFile(kJournal, journal);
        folder.WriteFile("Pro.DAT", std::string(38, 'p'));
        folder.WriteFile("CODE.DAT", std::string(380, 'k'));
        std::ostringstream out;
        std::ostringstream err;
        const ExportOutcome outcome = ExportAnswers(folder.dir, folder.PathOf(target), out, err);
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_NE(err.str().find("Ничего не записано"), std::string::npos) << err.str();
        EXPECT_EQ(folder.ReadFile(kJournal), journal);
        EXPECT_EQ(folder.ReadFile("Pro.DAT"), std::string(38, 'p'));
        EXPECT_EQ(folder.ReadFile("CODE.DAT"), std::string(380, 'k'));
        // The list of names also shows that the refused export left no new or temporary file
        // behind.
        EXPECT_EQ(EntryNames(folder.dir),
                  (std::vector<std::string>{"Answers.DAT", "CODE.DAT", "Pro.DAT"}));
    }
}

}  // namespace
