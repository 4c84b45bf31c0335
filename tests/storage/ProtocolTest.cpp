/*
 * Follows test results into Pro.DAT, a file of 38 byte slots in which the counter of slot 1 tells
 * where the next result goes. RecordResult writes a result and remembers its slot in the caller's
 * slot number, AdvanceCounter moves on at a restart, and ListProtocol turns the slots into lines
 * for the window. The tests lay the file through RecordFile or as raw bytes, run these steps by
 * call or by button, and read back lines, slots and file size. The host's clock gives each result
 * its time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "storage/ProtocolFile.h"
#include "storage/RecordFile.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SlotBuilder.h"

namespace {

const std::string kTitle = "Протокол тестирования";
// Goes before every entry, so a listing of n slots has 1 + 2n lines with the title.
const std::string kSeparator(45, '_');

// Sets only the fields a result uses. A student of nullopt means that no name is stored, which the
// listing shows as a blank.
TestRecord Result(std::string grade, std::optional<std::string> student, double stamp,
                  int16_t counter = 0) {
    TestRecord record;
    record.Grade = std::move(grade);
    record.Student = std::move(student);
    record.Stamp = stamp;
    record.Counter = counter;
    return record;
}

class Protocol : public ExamTest {
  protected:
    // Pro.DAT made of the given slots, each written as the program writes a slot.
    void WriteProtocol(const std::vector<std::pair<int, TestRecord>>& slots) {
        // A file object of its own, closed before the code under test opens Pro.DAT. A failed
        // ASSERT leaves only this helper, not the test that called it.
        RecordFile file(host.dir);
        ASSERT_TRUE(file.OpenSlots("Pro.DAT")) << file.LastError();
        for (const auto& [k, record] : slots) {
            ASSERT_TRUE(file.PutSlot(k, record)) << file.LastError();
        }
        file.CloseSlots();
    }

    // Lists without the window's buttons, but with the window's own storage and slot number, so it
    // sees the same state as a click would.
    std::vector<std::string> Listing() {
        TextLines lines;
        EXPECT_TRUE(ListProtocol(window.storage, window.SlotNo, lines))
            << window.storage.File.LastError();
        return lines.Copy();
    }

    int16_t Record(const std::string& grade, const std::string& name) {
        // EXPECT, because the fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(RecordResult(window.storage, grade, name, window.SlotNo), ProtocolOutcome::Done)
            << window.storage.File.LastError();
        return window.SlotNo;
    }

    // 31.12.2026 12:00:00 and the hours after it.
    double At(int hour) const { return 46387.5 + (hour - 12) / 24.0; }
};

TEST_F(Protocol, TheListingShowsEachSlotBeforeTheCounterToTheCharacter) {
    // The counter 3 in slot 1 stands for two results before it. The second has no student, so its
    // line keeps the two spaces before the name and the three after it, five in a row.
    WriteProtocol(
        {{1, Result("4", "Иванов Петр", At(12), 3)}, {2, Result("5", std::nullopt, At(13))}});
    Click("Command16");

    EXPECT_EQ(form.List1.Items, (std::vector<std::string>{
                                    kTitle,
                                    kSeparator,
                                    "1.  Иванов Петр   Оценка-4    31.12.2026 12:00:00",
                                    kSeparator,
                                    "2.     Оценка-5    31.12.2026 13:00:00",
                                }));
    EXPECT_TRUE(form.List1.Visible);
    EXPECT_TRUE(form.Command17.Visible);
    EXPECT_FALSE(form.Command16.Visible);
    EXPECT_EQ(window.SlotNo, 3);
}

TEST_F(Protocol, ASlotThatDoesNotDecodeIsListedAsDamagedInTheWindow) {
    // Neither the mark nor the time of a damaged slot is shown: what it holds is not a result.
    auto result = [](std::string_view grade, std::string_view name, double stamp, int16_t c) {
        return Slot().Text("").Text(grade).Student(name).Stamp(stamp).Text("").Counter(c);
    };
    // Four whole slots and a piece of 20 bytes make 4 * 38 + 20 = 172 bytes. The piece still
    // counts as slot 5, and a damaged slot in the middle does not stop the ones behind it from
    // being listed. In slot 4 a length of 200 cannot fit into 38 bytes.
    host.WriteFile("Pro.DAT",
                   Slots({result("4", "Иванов Петр", At(12), 5),
                          Slot().Text("").Text("5").U16(5).Text("Петров"),  // no such Student tag
                          result("3", "Сидорова Анна", At(13), 0),
                          Slot().Text("").Text("3").U16(8).U16(200).Hex("C8")}) +  // count too long
                       result("5", "Орлов Олег", At(14), 0).Cut(20));  // cut short at the end
    Click("Command16");

    EXPECT_EQ(form.List1.Items, (std::vector<std::string>{
                                    kTitle,
                                    kSeparator,
                                    "1.  Иванов Петр   Оценка-4    31.12.2026 12:00:00",
                                    kSeparator,
                                    "2.  (запись повреждена)",
                                    kSeparator,
                                    "3.  Сидорова Анна   Оценка-3    31.12.2026 13:00:00",
                                    kSeparator,
                                    "4.  (запись повреждена)",
                                    kSeparator,
                                    "5.  (запись повреждена)",
                                }));
}

TEST_F(Protocol, AFileWrittenTheOldWayListsAsItStands) {
    // Three students with restarts, recorded by earlier versions: slot 1 was overwritten with
    // each result, and slot n got the time of the result before it.
    auto result = [](std::string_view grade, std::string_view name, double stamp, int16_t c) {
        return Slot().Text("").Text(grade).Student(name).Stamp(stamp).Text("").Counter(c);
    };
    // Every slot carries a counter here, 4, 2 and 3, but only the one in slot 1 is followed: three
    // entries are listed and the next result goes to slot 4.
    host.WriteFile("Pro.DAT", Slots({result("2", "Сидорова Анна", At(14), 4),
                                     result("4", "Петров Иван", At(12), 2),
                                     result("2", "Сидорова Анна", At(13), 3)}));
    EXPECT_EQ(Listing(), (std::vector<std::string>{
                             kTitle,
                             kSeparator,
                             "1.  Сидорова Анна   Оценка-2    31.12.2026 14:00:00",
                             kSeparator,
                             "2.  Петров Иван   Оценка-4    31.12.2026 12:00:00",
                             kSeparator,
                             "3.  Сидорова Анна   Оценка-2    31.12.2026 13:00:00",
                         }));

    host.now = At(15);
    EXPECT_EQ(Record("5", "Орлов Олег"), 4);
    EXPECT_EQ(ProtocolSlot(4), Result("5", "Орлов Олег", At(15), 4));
    // Recording now leaves slot 1 alone apart from its counter, which already was 4.
    EXPECT_EQ(ProtocolSlot(1), Result("2", "Сидорова Анна", At(14), 4));
    EXPECT_EQ(ProtocolSlot(3), Result("2", "Сидорова Анна", At(13), 3));
}

TEST_F(Protocol, AMissingFileListsTheTitleAloneAndIsCreatedEmpty) {
    Click("Command16");
    EXPECT_EQ(form.List1.Items, std::vector<std::string>{kTitle});
    EXPECT_TRUE(std::filesystem::exists(host.PathOf("Pro.DAT")));
    EXPECT_EQ(host.ReadFile("Pro.DAT"), "");
    // With no first record there is no counter to read, and the slot number stays 0.
    EXPECT_EQ(window.SlotNo, 0);
}

TEST_F(Protocol, TheResultOfTheTestOnScreenIsListedOnlyAfterTheRestart) {
    EXPECT_EQ(Record("3", "Иванов Петр"), 1);
    // Slot 1 is filled, but it belongs to the test still on screen, so only the title is listed.
    EXPECT_EQ(Listing(), std::vector<std::string>{kTitle});
    ASSERT_TRUE(AdvanceCounter(window.storage, window.SlotNo));
    EXPECT_EQ(window.SlotNo, 2);
    // The restart changed nothing in the slot but the counter, which went from 1 to 2.
    EXPECT_EQ(ProtocolSlot(1), Result("3", "Иванов Петр", At(12), 2));
    EXPECT_EQ(Listing().size(), 3u);

    EXPECT_EQ(Record("4", "Петров Иван"), 2);
    // The slot number is still 2, so the new mark overwrites the old one and the file stays at two
    // slots.
    EXPECT_EQ(Record("5", "Петров Иван"), 2);  // a second marking before the restart
    EXPECT_EQ(Listing().size(), 3u);
    EXPECT_EQ(ProtocolSlot(2).Grade, "5");
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), 2u * 38u);
}

TEST_F(Protocol, ListingsAddUpUntilTheListIsClosed) {
    WriteProtocol({{1, Result("4", "Иванов Петр", At(12), 2)}});
    Click("Command16");
    form.List1.Visible = false;  // the exam closed the view and kept its lines
    form.Command16.Visible = true;
    form.Command17.Visible = false;
    Click("Command16");
    // Each listing adds a title, a separator and one entry, so two make 6 lines and the second
    // title is at index 3.
    ASSERT_EQ(form.List1.Items.size(), 6u);
    EXPECT_EQ(form.List1.Items[3], kTitle);

    Click("Command17");
    EXPECT_TRUE(form.List1.Items.empty());
    EXPECT_FALSE(form.List1.Visible);
    EXPECT_FALSE(form.Command17.Visible);
    EXPECT_TRUE(form.Command16.Visible);
}

TEST_F(Protocol, AFileThatCannotBeOpenedIsReportedAndTheViewStaysClosed) {
    // A folder under the file's name makes the opening fail on every platform without touching
    // access rights.
    std::filesystem::create_directory(host.PathOf("Pro.DAT"));
    Click("Command16");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_FALSE(form.List1.Visible);
    EXPECT_TRUE(form.List1.Items.empty());
    EXPECT_TRUE(form.Command16.Visible);
}

// One row: the counter put into slot 1, how many results the file holds, and what listing and
// recording must make of them.
struct CounterCase {
    const char* name;
    int16_t counter;
    size_t slotsInFile;  // results in slots 1 onward
    size_t listed;       // entries listed
    int16_t nextSlot;    // where the next result goes
};
// GoogleTest calls this to show a row in its messages; without it the row would be printed as raw
// bytes.
void PrintTo(const CounterCase& row, std::ostream* out) {
    *out << row.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Counter : public Protocol, public testing::WithParamInterface<CounterCase> {};

TEST_P(Counter, NeverLosesAResultNorWritesOutsideTheFile) {
    const CounterCase& row = GetParam();
    std::vector<std::pair<int, TestRecord>> slots = {
        {1, Result("4", "Иванов Петр", At(12), row.counter)},
        {2, Result("3", "Петров Иван", At(13))},
        {3, Result("5", "Сидорова Анна", At(14))}};
    // Cuts the three prepared results down to the number the row asks for; slot 1 with its counter
    // stays in every row.
    slots.resize(row.slotsInFile);
    WriteProtocol(slots);
    EXPECT_EQ(Listing().size(), 1 + 2 * row.listed);

    host.now = At(15);
    EXPECT_EQ(Record("2", "Орлов Олег"), row.nextSlot);
    EXPECT_EQ(ProtocolSlot(row.nextSlot), Result("2", "Орлов Олег", At(15), row.nextSlot));
    // The counter in slot 1 is the only thing in the older slots that recording may change.
    slots[0].second.Counter = row.nextSlot;
    for (const auto& [k, record] : slots) {
        EXPECT_EQ(ProtocolSlot(k), record) << "slot " << k;
    }
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), 38u * static_cast<size_t>(row.nextSlot));
}

// Whatever the counter says, in every row all results are listed and the next slot is the number
// of results plus one. With 30000 over three results the new one goes to slot 4 and the file grows
// to 4 * 38 = 152 bytes; taken literally, the counter would put it at byte 29999 * 38 = 1139962.
INSTANTIATE_TEST_SUITE_P(Counters, Counter,
                         testing::Values(CounterCase{"AfterARestart", 3, 2, 2, 3},
                                         CounterCase{"OnTheLastResultOfAnEarlierRun", 3, 3, 3, 4},
                                         CounterCase{"OnTheFirstResultOfAnEarlierRun", 1, 1, 1, 2},
                                         // Damaged: read as the slot after the file's end.
                                         CounterCase{"Negative", -7, 2, 2, 3},
                                         CounterCase{"Lowest", -32768, 3, 3, 4},
                                         CounterCase{"ZeroInAFileOfResults", 0, 2, 2, 3},
                                         CounterCase{"BehindTheLastSlot", 1, 3, 3, 4},
                                         CounterCase{"PastTheSlotAfterTheEnd", 4, 2, 2, 3},
                                         CounterCase{"FarBeyondTheEnd", 30000, 3, 3, 4},
                                         CounterCase{"Highest", 32767, 2, 2, 3}),
                         [](const testing::TestParamInfo<CounterCase>& info) {
                             return std::string(info.param.name);
                         });

// Record 1 of 38 zero bytes: a counter of 0 and no result, so nothing to list yet.
TEST_F(Protocol, AnEmptyFirstRecordListsNothingAndTakesTheFirstResult) {
    host.WriteFile("Pro.DAT", std::string(38, '\0'));
    EXPECT_EQ(Listing(), std::vector<std::string>{"Протокол тестирования"});
    host.now = At(15);
    // Slot 1 holds no result, so it is used itself. The row with a zero counter over real results
    // goes on behind them instead.
    EXPECT_EQ(Record("2", "Орлов Олег"), 1);
    EXPECT_EQ(ProtocolSlot(1), Result("2", "Орлов Олег", At(15), 1));
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), 38u);
}

TEST_F(Protocol, AFullProtocolRefusesAnotherResultAndTellsWhy) {
    // Only the first slot and one near the end are written, which makes the file long enough
    // without filling 32 thousand slots one by one.
    WriteProtocol({{1, Result("4", "Иванов Петр", At(12), kLastProtocolSlot - 1)},
                   {kLastProtocolSlot - 2, Result("3", "Петров Иван", At(13))}});
    EXPECT_EQ(Record("5", "Сидорова Анна"), kLastProtocolSlot - 1);
    ASSERT_TRUE(AdvanceCounter(window.storage, window.SlotNo));
    EXPECT_EQ(Record("5", "Сидорова Анна"), kLastProtocolSlot);  // the last slot there is
    ASSERT_TRUE(AdvanceCounter(window.storage, window.SlotNo));
    // The counter stays at 32767 after the last restart, because 32768 does not fit into an
    // int16_t.
    EXPECT_EQ(ProtocolSlot(1).Counter, kLastProtocolSlot);
    const std::string before = host.ReadFile("Pro.DAT");

    // A refusal has to leave the bytes as they were and the file closed, and the protocol can
    // still be listed: 1 + 2 * 32767 = 65535 lines.
    EXPECT_EQ(RecordResult(window.storage, "2", "Орлов Олег", window.SlotNo),
              ProtocolOutcome::Full);
    EXPECT_EQ(host.ReadFile("Pro.DAT"), before);
    EXPECT_FALSE(window.storage.File.IsOpen());
    EXPECT_EQ(Listing().size(), 1u + 2u * kLastProtocolSlot);
}

// Two copies on one folder, their steps interleaved as a class's are: each result keeps a
// slot of its own, and neither the second marking nor the restarts move the counter back.
TEST_F(Protocol, TwoCopiesInTurnEachKeepTheirOwnSlotAndTheCounterOnlyRises) {
    // Shares the folder through the host but has a record and a slot number of its own, as a
    // second running copy would.
    Storage other(host);
    int16_t otherSlotNo = 0;
    EXPECT_EQ(Record("4", "Иванов Петр"), 1);
    EXPECT_EQ(RecordResult(other, "3", "Петров Иван", otherSlotNo), ProtocolOutcome::Done);
    // The counter was still 1, but slot 1 already held the first copy's result, so the second copy
    // moves on to slot 2 and raises the counter to 2.
    EXPECT_EQ(otherSlotNo, 2);
    EXPECT_EQ(Record("5", "Иванов Петр"), 1) << "a second marking goes to the same slot";
    EXPECT_EQ(ProtocolSlot(1).Counter, 2);

    ASSERT_TRUE(AdvanceCounter(other, otherSlotNo));
    EXPECT_EQ(ProtocolSlot(1).Counter, 3);
    // Counted from its own slot 1 this copy would write 2; the 3 already in the file is higher and
    // stays, and the slot number follows it.
    ASSERT_TRUE(AdvanceCounter(window.storage, window.SlotNo));
    EXPECT_EQ(ProtocolSlot(1).Counter, 3) << "the later restart of the earlier result";
    EXPECT_EQ(window.SlotNo, 3);

    EXPECT_EQ(Listing(), (std::vector<std::string>{
                             kTitle,
                             kSeparator,
                             "1.  Иванов Петр   Оценка-5    31.12.2026 12:00:00",
                             kSeparator,
                             "2.  Петров Иван   Оценка-3    31.12.2026 12:00:00",
                         }));
    EXPECT_EQ(RecordResult(other, "2", "Сидорова Анна", otherSlotNo), ProtocolOutcome::Done);
    // Both copies stood at slot 3 after their restarts, and the one that records first gets it.
    EXPECT_EQ(otherSlotNo, 3);
}

// The disk fills up in the middle of a result slot: the piece is cut off again, and once
// there is room the result goes into that slot whole, listed once.
TEST_F(Protocol, ASlotTornByAFullDiskIsCutOffAndWrittenWholeLater) {
    WriteProtocol(
        {{1, Result("4", "Иванов Петр", At(12), 3)}, {2, Result("3", "Петров Иван", At(13))}});
    if (!FileSizeLimit::kPossible) {
        GTEST_SKIP() << "this system cannot fill the disk for one process";
    }
    ProtocolOutcome outcome;
    {
        // Slot 3 starts at byte 76, so a limit of 106 bytes lets 30 of its 38 bytes through. The
        // limit ends with this block, before the file is checked and written again.
        const FileSizeLimit full(2 * 38 + 30);
        ASSERT_TRUE(full.IsSet());
        outcome = RecordResult(window.storage, "5", "Орлов Олег", window.SlotNo);
    }

    EXPECT_EQ(outcome, ProtocolOutcome::FileFailed);
    EXPECT_EQ(window.storage.File.LastError(), "Не удалось записать данные в файл Pro.DAT.");
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), 2u * 38) << "no piece of a slot is left";
    // The counter still names slot 3, which is why the later attempt lands there and leaves no
    // gap.
    EXPECT_EQ(ProtocolSlot(1).Counter, 3);

    host.now = At(15);
    EXPECT_EQ(Record("5", "Орлов Олег"), 3);
    EXPECT_EQ(ProtocolSlot(3), Result("5", "Орлов Олег", At(15), 3));
    ASSERT_TRUE(AdvanceCounter(window.storage, window.SlotNo));
    EXPECT_EQ(Listing().size(), 1u + 2u * 3u);
}

// A file far longer than its last possible slot (grown to 3 GB): the first 32 767 slots are
// listed, the two real results first, and the rest is said to be ignored.
TEST_F(Protocol, AFileBeyondTheLastSlotListsTheFirst32767AndSaysTheRestIsIgnored) {
    WriteProtocol(
        {{1, Result("4", "Иванов Петр", At(12), 3)}, {2, Result("3", "Петров Иван", At(13))}});
    std::error_code error;
    // The cast comes first because 3 << 30 is 3221225472, more than a 32 bit int holds. That is
    // room for about 84.8 million slots, while the disk keeps only the part really written.
    std::filesystem::resize_file(host.PathOf("Pro.DAT"), std::uintmax_t{3} << 30, error);
    if (error) {
        GTEST_SKIP() << "this file system cannot hold a sparse file of 3 GB";
    }
    Click("Command16");
    ASSERT_EQ(form.List1.Items.size(), 1u + 2u * kLastProtocolSlot);
    EXPECT_EQ(form.List1.Items[2], "1.  Иванов Петр   Оценка-4    31.12.2026 12:00:00");
    EXPECT_EQ(form.List1.Items[4], "2.  Петров Иван   Оценка-3    31.12.2026 13:00:00");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // last line begins with the number 32767.
    EXPECT_EQ(form.List1.Items.back().rfind("32767.  ", 0), 0u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kProtocolTooLongMessage);
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);

    // Refused although the counter in slot 1 is 3: the file already reaches past its last possible
    // slot, which ends at byte 32767 * 38 = 1245146.
    EXPECT_EQ(RecordResult(window.storage, "2", "Орлов Олег", window.SlotNo),
              ProtocolOutcome::Full);
}

}  // namespace
