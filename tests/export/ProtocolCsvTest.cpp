/*
 * Checks that ReadProtocolTable turns the slots of Pro.DAT into the expected CSV, byte for byte.
 * The parameterised cases build a file from slots, have it read, and compare the text, the result
 * count, the damaged slots and the flag for a file written the old way. Separate tests cover an
 * absent file, a name in another letter case, paths that cannot be read, and an export that has to
 * wait while a RecordFile holds the same file open.
 */
#include "export/ProtocolCsv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "storage/RecordFile.h"

#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

// A \x escape takes in every hexadecimal digit that follows it, so a header beginning with a digit
// or a Latin A to F would need a new string literal after the mark.
const std::string kFileStart = "\xEF\xBB\xBF№;Фамилия и имя;Оценка;Дата;Время\r\n";

// The bytes of an exported table: the byte-order mark, the header, then the rows.
std::string Csv(const std::vector<std::string>& rows) {
    std::string csv = kFileStart;
    for (const std::string& row : rows) {
        csv += row + "\r\n";
    }
    return csv;
}

// 31.12.2026 at the given time of day.
double At(int hour, int minute = 0, int second = 0) {
    // The whole part counts days and the fraction is the share of the day gone by: At(10, 30) is
    // 46387 + 37800 / 86400 = 46387.4375. The divisor is a double because integer division would
    // drop the time of day.
    return 46387 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// In these cases slot 1 alone is given a counter, mostly the number of the slot after the last
// result: three results go with 4. The other slots keep the default 0.
Slot Result(std::string_view grade, std::string_view name, double stamp, int16_t counter = 0) {
    return Slot().Text("").Text(grade).Student(name).Stamp(stamp).Text("").Counter(counter);
}

struct TableCase {
    const char* name;
    std::string file;  // Pro.DAT
    std::vector<std::string> rows;
    // Slot numbers count from 1 and equal the row numbers in the table, since a damaged slot still
    // takes a row.
    std::vector<int> damagedSlots = {};
    bool oldWay = false;
};
void PrintTo(const TableCase& row, std::ostream* out) {
    *out << row.name;
}

// Rows follow the slots and are not sorted by time: OldWay gives 14:00, 12:00, 13:00. OldWay and
// OneStudentTwiceTheNewWay both repeat a student with the same grade, but slot 1 holds the latest
// time in the first and the earliest in the second. A time that is not a number, is negative or
// lies past the year 9999 (3.0e6 days) empties date and time and keeps name and grade. Where a
// name needs both the apostrophe and CSV quotes, the apostrophe goes inside them.
std::vector<TableCase> Cases() {
    return {
        {"NewWay",
         Slots({Result("4", "Иванов Петр", At(9), 4), Result("5", "Петров Иван", At(10, 30)),
                Result("3", "Сидорова Анна", At(14, 5, 9))}),
         {"1;Иванов Петр;4;2026-12-31;09:00:00", "2;Петров Иван;5;2026-12-31;10:30:00",
          "3;Сидорова Анна;3;2026-12-31;14:05:09"}},
        // Closed before the restart: the counter still stands at the last result.
        {"LastResultBeforeTheRestart",
         Slots({Result("4", "Иванов Петр", At(9), 2), Result("2", "Петров Иван", At(10))}),
         {"1;Иванов Петр;4;2026-12-31;09:00:00", "2;Петров Иван;2;2026-12-31;10:00:00"}},
        {"OneStudentTwiceTheNewWay",
         Slots({Result("4", "Иванов Петр", At(9), 3), Result("4", "Иванов Петр", At(10))}),
         {"1;Иванов Петр;4;2026-12-31;09:00:00", "2;Иванов Петр;4;2026-12-31;10:00:00"}},
        // Slot 1 overwritten with each result; slot n with the time of the result before it.
        {"OldWay",
         Slots({Result("2", "Сидорова Анна", At(14), 4), Result("4", "Петров Иван", At(12)),
                Result("2", "Сидорова Анна", At(13))}),
         {"1;Сидорова Анна;2;2026-12-31;14:00:00", "2;Петров Иван;4;2026-12-31;12:00:00",
          "3;Сидорова Анна;2;2026-12-31;13:00:00"},
         {},
         true},
        {"DamagedSlots",
         Slots({Result("4", "Иванов Петр", At(9), 4),
                Slot().Text("").Text("5").U16(5).Text("Петров"),         // no such Student tag
                Slot().Text("").Text("3").U16(8).U16(200).Hex("C8")}) +  // count past the slot
             Result("5", "Орлов Олег", At(11)).Cut(20),                  // cut short at the end
         {"1;Иванов Петр;4;2026-12-31;09:00:00", "2;(запись повреждена);;;",
          "3;(запись повреждена);;;", "4;(запись повреждена);;;"},
         {2, 3, 4}},
        {"EmptyFile", "", {}},
        {"OneEmptyRecord", Slot::Empty().Bytes(), {}},
        {"SeparatorsQuotesAndLineBreaksInNames",
         Slots({Result("4", "Петров; Иван", At(9), 4), Result("5", "Анна \"Ася\" Ли", At(10)),
                Result("3", "Иван\r\nПетров", At(11))}),
         {"1;\"Петров; Иван\";4;2026-12-31;09:00:00",
          "2;\"Анна \"\"Ася\"\" Ли\";5;2026-12-31;10:00:00",
          "3;\"Иван\r\nПетров\";3;2026-12-31;11:00:00"}},
        // Stored as the program stores them: what Windows-1251 lacks as "?", byte 98 as U+0098,
        // a control character, which the table gives as a space.
        {"NamesOutsideWindows1251",
         Slots({Result("5", "Ødegård Åse", At(9), 3),
                Slot().Text("").Text("4").U16(8).U16(6).Hex("B8 EB EA E0 98 B9").Stamp(At(10))}),
         {"1;?deg?rd ?se;5;2026-12-31;09:00:00", "2;ёлка №;4;2026-12-31;10:00:00"}},
        {"NamesThatASpreadsheetWouldCalculate",
         Slots({Result("2", "=1+2", At(9), 5), Result("3", "-Петров", At(10)),
                Result("4", "+7 Иван", At(11)), Result("5", "@Анна; =2", At(12))}),
         {"1;'=1+2;2;2026-12-31;09:00:00", "2;'-Петров;3;2026-12-31;10:00:00",
          "3;'+7 Иван;4;2026-12-31;11:00:00", "4;\"'@Анна; =2\";5;2026-12-31;12:00:00"}},
        {"SlotsWithoutNameOrTime",
         Slots({Result("4", "Иванов Петр", 1.5, 6), Slot::Empty(),
                Result("3", "Петров Иван", std::nan("")), Result("5", "Орлов Олег", -1),
                Result("2", "Сидорова Анна", 3.0e6)}),
         {"1;Иванов Петр;4;1899-12-31;12:00:00", "2;;;;", "3;Петров Иван;3;;", "4;Орлов Олег;5;;",
          "5;Сидорова Анна;2;;"}},
    };
}

class ProtocolTableTest : public testing::TestWithParam<TableCase> {
  protected:
    ScriptedHost folder;
};

TEST_P(ProtocolTableTest, IsTheseBytes) {
    const TableCase& row = GetParam();
    folder.WriteFile("Pro.DAT", row.file);
    ProtocolTable table;
    std::string error;
    ASSERT_TRUE(ReadProtocolTable(folder.dir, table, error)) << error;

    // The hex dump shows what plain text hides on a failure: the byte-order mark, CR LF and
    // control characters.
    EXPECT_EQ(table.bytes, Csv(row.rows)) << ToHex(table.bytes);
    // Damaged slots count as results, and so does an empty slot between others, but a file holding
    // one empty record has none.
    EXPECT_EQ(table.results, static_cast<int>(row.rows.size()));
    EXPECT_EQ(table.damagedSlots, row.damagedSlots);
    EXPECT_EQ(table.writtenTheOldWay, row.oldWay);
    // A file of no bytes is still a protocol; the flag is for a folder that has no such file.
    EXPECT_FALSE(table.noProtocolFile);
    // Exporting only reads: the protocol must come out with the bytes it had before.
    EXPECT_EQ(folder.ReadFile("Pro.DAT"), row.file);
}

INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolTableTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ProtocolTable, OfAnEmptyProtocolIsTheHeaderAlone) {
    ScriptedHost folder;
    folder.WriteFile("Pro.DAT", "");
    ProtocolTable table;
    std::string error;
    ASSERT_TRUE(ReadProtocolTable(folder.dir, table, error)) << error;
    // Spelled out instead of taken from kFileStart, with the number sign as its three UTF-8 bytes,
    // so that the constant the other tests lean on is itself checked.
    EXPECT_EQ(table.bytes, "\xEF\xBB\xBF\xE2\x84\x96;Фамилия и имя;Оценка;Дата;Время\r\n");
}

TEST(ProtocolTable, OfAFolderWithoutAProtocolIsEmptyAndMakesNoFile) {
    ScriptedHost folder;
    ProtocolTable table;
    std::string error;
    // An absent protocol is a success with a header-only table; noProtocolFile is what tells it
    // from an empty one.
    ASSERT_TRUE(ReadProtocolTable(folder.dir, table, error)) << error;
    EXPECT_EQ(table.bytes, kFileStart);
    EXPECT_TRUE(table.noProtocolFile);
    EXPECT_TRUE(EntryNames(folder.dir).empty());
}

TEST(ProtocolTable, FindsTheProtocolWhateverTheLetterCase) {
    ScriptedHost folder;
    folder.WriteFile("pro.dat", Slots({Result("4", "Иванов Петр", At(9), 2)}));
    ProtocolTable table;
    std::string error;
    ASSERT_TRUE(ReadProtocolTable(folder.dir, table, error)) << error;
    EXPECT_EQ(table.bytes, Csv({"1;Иванов Петр;4;2026-12-31;09:00:00"}));
    // The file keeps its lower-case name, and no second one appears beside it.
    EXPECT_EQ(EntryNames(folder.dir), std::vector<std::string>{"pro.dat"});
}

TEST(ProtocolTable, ThatCannotBeReadSaysWhy) {
    ScriptedHost folder;
    // A directory under the file's name makes the read fail without depending on access rights.
    std::filesystem::create_directory(folder.PathOf("Pro.DAT"));
    ProtocolTable table;
    std::string error;
    EXPECT_FALSE(ReadProtocolTable(folder.dir, table, error));
    EXPECT_NE(error.find("Pro.DAT"), std::string::npos) << error;

    // A missing folder is an error, unlike a missing file in a folder that exists.
    EXPECT_FALSE(ReadProtocolTable(folder.PathOf("нет такой папки"), table, error));
    EXPECT_NE(error.find("нет такой папки"), std::string::npos) << error;
}

TEST(ProtocolTable, WaitsForACopyThatIsRecordingAndGivesItsResult) {
    ScriptedHost folder;
    folder.WriteFile("Pro.DAT", Slots({Result("4", "Иванов Петр", At(9), 2)}));
    RecordFile recording(folder.dir);
    ASSERT_TRUE(recording.OpenSlots("Pro.DAT", RecordFile::Access::Update));

    ProtocolTable table;
    std::string error;
    bool read = false;
    // The thread writes table, error and read through references, so this thread must not look at
    // them before the join.
    std::thread exporting([&] { read = ReadProtocolTable(folder.dir, table, error); });
    // The export is under way meanwhile; without the lock it would read the file as it is.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TestRecord result;
    result.Grade = "5";
    result.Student = "Петров Иван";
    result.Stamp = At(10);
    // EXPECT rather than ASSERT: returning early would destroy a thread not yet joined, which ends
    // the whole program.
    EXPECT_TRUE(recording.PutSlot(2, result)) << recording.LastError();
    // The file has to be released before the join; otherwise this thread would wait for an export
    // that is itself waiting for the file.
    recording.CloseSlots();
    exporting.join();

    EXPECT_TRUE(read) << error;
    EXPECT_EQ(table.bytes,
              Csv({"1;Иванов Петр;4;2026-12-31;09:00:00", "2;Петров Иван;5;2026-12-31;10:00:00"}));
}

}  // namespace
