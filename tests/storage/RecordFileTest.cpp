/*
 * Runs RecordFile against real files in the folder of a ScriptedHost. A test usually lays raw slot
 * bytes or starts with no file, opens it with OpenSlots, moves records through GetSlot, PutSlot
 * and PutNextSlot, closes it, and compares the bytes on disk with ones built by Slot. The slot
 * number that follows a read or write is state inside the RecordFile, so the order of calls within
 * a test matters. Failures go through one table that checks the result, the closed state and the
 * exact message. Faults that need file permissions or a size limit are laid separately and skip
 * where the machine cannot make them.
 */
#include "storage/RecordFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/DataFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnly.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

// GoogleTest builds a new fixture for each test, so a test may overwrite `full` or leave the file
// open without touching the next one.
class RecordFileTest : public testing::Test {
  protected:
    ScriptedHost host;
    // Must stay below `host`: members are initialised in order of declaration, and this one reads
    // host.dir.
    RecordFile file{host.dir};
    // Something in every field, so that a read that leaves a field alone shows.
    TestRecord full{.Answer = "ответ",
                    .Grade = "5",
                    .Student = "Иванов Петр",
                    .Stamp = 46387.5,
                    .PasswordText = "",
                    .Counter = 9};
};

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndReadsAsTheEmptyRecord) {
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    EXPECT_EQ(file.NextSlot(), 1);
    ASSERT_TRUE(file.GetSlot(1, full));
    file.CloseSlots();
    EXPECT_EQ(full, TestRecord{});
    EXPECT_EQ(EntryNames(host.dir), std::vector<std::string>{"Pro.DAT"});
    // Reading slot 1 of an empty file succeeded but must not have grown it.
    EXPECT_EQ(std::filesystem::file_size(host.PathOf("Pro.DAT")), 0u);
}

TEST_F(RecordFileTest, TenPutNextSlotAfterOpeningFillSlotsOneToTen) {
    std::string expected;
    ASSERT_TRUE(file.OpenSlots("CODE.DAT"));
    for (int i = 1; i <= 10; ++i) {
        const TestRecord record{.Answer = std::to_string(i), .Counter = static_cast<int16_t>(i)};
        // No slot number is given: the write goes to the next slot, which is 1 after opening and
        // moves on by one with each write.
        ASSERT_TRUE(file.PutNextSlot(record));
        expected += Slot()
                        .Text(record.Answer)
                        .Text("")
                        .NoStudent()
                        .Stamp(0)
                        .Text("")
                        .Counter(static_cast<int16_t>(i))
                        .Bytes();
    }
    file.CloseSlots();
    // Ten slots of 38 bytes make 380.
    EXPECT_EQ(host.ReadFile("CODE.DAT").size(), 380u);
    EXPECT_EQ(ToHex(host.ReadFile("CODE.DAT")), ToHex(expected));
}

TEST_F(RecordFileTest, SlotWrittenPastTheEndExtendsTheFileWithEmptySlotsBetween) {
    const std::string first = Slot::Empty(1.5, 1).Bytes();
    host.WriteFile("Pro.DAT", first);
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    // Slot n starts at byte (n - 1) * 38, so slot 3 starts at 76 while the file ends at 38. The 38
    // bytes between have to be filled so that they read as an empty record.
    ASSERT_TRUE(file.PutSlot(3, full));
    // Checked before the read below, because GetSlot moves the next slot too and would leave it at
    // 3.
    EXPECT_EQ(file.NextSlot(), 4);
    ASSERT_TRUE(file.GetSlot(2, full));
    EXPECT_EQ(full, TestRecord{});
    file.CloseSlots();
    const std::string bytes = host.ReadFile("Pro.DAT");
    ASSERT_EQ(bytes.size(), 3u * 38);
    EXPECT_EQ(bytes.substr(0, 38), first);
}

TEST_F(RecordFileTest, SlotBeyondTheEndLeavesNoTraceOfThePreviousRecord) {
    host.WriteFile("Pro.DAT", Slot::Empty(2.0, 4).Bytes());
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    ASSERT_TRUE(file.GetSlot(5, full));
    EXPECT_EQ(full, TestRecord{});
    // A read past the end moves the next slot on just as a read of a stored slot does.
    EXPECT_EQ(file.NextSlot(), 6);
}

TEST_F(RecordFileTest, ReadReplacesEveryFieldAndMovesTheNextSlotOn) {
    host.WriteFile(
        "Pro.DAT",
        Slots({Slot::Empty(),
               Slot().Text("").Text("3").Student("Ли").Stamp(7.25).Text("").Counter(0)}));
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    ASSERT_TRUE(file.GetSlot(2, full));
    EXPECT_EQ(full, (TestRecord{.Grade = "3", .Student = "Ли", .Stamp = 7.25}));
    // The read of slot 2 made slot 3 the next one, so this record lands at byte 2 * 38 = 76.
    ASSERT_TRUE(file.PutNextSlot(TestRecord{.Counter = 5}));
    file.CloseSlots();
    // Taking everything from byte 76 on also shows that nothing follows the new slot.
    EXPECT_EQ(host.ReadFile("Pro.DAT").substr(76), Slot::Empty(0, 5).Bytes());
}

TEST_F(RecordFileTest, RecordTooLongForItsSlotLeavesTheNextSlotUntouched) {
    const std::string second =
        Slot().Text("второй").Text("").NoStudent().Stamp(0).Text("").Counter(2).Bytes();
    host.WriteFile("CODE.DAT", Slots({Slot::Empty()}) + second);
    // An empty record needs 18 bytes, so 21 letters make 39, one more than a slot holds.
    TestRecord longRecord{.Answer = std::string(21, 'a')};  // 39 bytes
    ASSERT_TRUE(file.OpenSlots("CODE.DAT"));
    // Shortening is no failure: the write gives true and drops the one letter that does not fit.
    ASSERT_TRUE(file.PutSlot(1, longRecord));
    TestRecord back;
    ASSERT_TRUE(file.GetSlot(1, back));
    file.CloseSlots();
    EXPECT_EQ(longRecord.Answer.size(), 21u) << "the record in memory is not changed";
    EXPECT_EQ(back.Answer, std::string(20, 'a'));
    const std::string bytes = host.ReadFile("CODE.DAT");
    ASSERT_EQ(bytes.size(), 76u);
    // A record written at its full 39 bytes would have overwritten the first byte of this slot.
    EXPECT_EQ(bytes.substr(38), second);
}

TEST_F(RecordFileTest, NamesAreMatchedWithoutRegardToCase) {
    host.WriteFile("code.dat",
                   Slot().Text("б").Text("").NoStudent().Stamp(0).Text("").Counter(0).Bytes());
    ASSERT_TRUE(file.OpenSlots("CODE.DAT"));
    ASSERT_TRUE(file.GetSlot(1, full));
    // A write as well as a read, because on a file system that tells case apart, a write under the
    // name as given would create a second file. The listing below must show only "code.dat", grown
    // to two slots.
    ASSERT_TRUE(file.PutSlot(2, full));
    file.CloseSlots();
    EXPECT_EQ(full.Answer, "б");
    EXPECT_EQ(EntryNames(host.dir), std::vector<std::string>{"code.dat"});
    EXPECT_EQ(host.ReadFile("code.dat").size(), 76u);
}

TEST_F(RecordFileTest, LastSlotCutShortReadsWhatItHolds) {
    const Slot whole = Slot().Text("в").Text("4").Student("Ким").Stamp(3.5).Text("").Counter(2);
    // Answer takes 3 bytes, Grade 3 and Student 2 + 2 + 3 = 7, so the stamp covers bytes 13 to 20.
    // A cut to 20 bytes leaves seven of its eight, and so the stamp and the counter after it read
    // as zero.
    host.WriteFile("Pro.DAT", Slot::Empty().Bytes() + whole.Cut(20));
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    ASSERT_TRUE(file.GetSlot(2, full));
    EXPECT_EQ(full, (TestRecord{.Answer = "в", .Grade = "4", .Student = "Ким"}));
}

// A listing reads thousands of slots in order: each read gives its own slot, past any number of
// slots read before, a slot written meanwhile as written, and the file's end as it is.
TEST_F(RecordFileTest, ReadsInSlotOrderGiveEachSlotAndWhatWasWrittenMeanwhile) {
    // Has to stay below 32767, since the counter of each slot holds its own number as an int16_t
    // and two more slots are read after the last whole one.
    constexpr int kSlots = 2500;
    std::string bytes;
    for (int i = 1; i <= kSlots; ++i) {
        bytes += Slot::Empty(0, static_cast<int16_t>(i)).Bytes();
    }
    bytes += Slot().Text("в").Text("4").Student("Ким").Stamp(3.5).Text("").Counter(2).Cut(20);
    host.WriteFile("Pro.DAT", bytes);
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    TestRecord record;
    for (int i = 1; i <= kSlots; ++i) {
        ASSERT_TRUE(file.GetSlot(i, record));
        ASSERT_EQ(record.Counter, i);
        // Breaks the run of reads with a write to the slot that comes next. A reader that had
        // fetched slots ahead would still hold the old bytes of slot 1501 and give counter 1501 in
        // place of 7.
        if (i == 1500) {
            const TestRecord written{.Grade = "5", .Counter = 7};
            ASSERT_TRUE(file.PutSlot(i + 1, written));
            ASSERT_TRUE(file.GetSlot(i + 1, record));
            EXPECT_EQ(record, written);
            // Slot 1501 has been checked here and no longer holds its own number, so the loop goes
            // on at 1502, which also shows that reading in order resumes after the write.
            ++i;
        }
    }
    // The cut slot after the 2500 whole ones, followed by one wholly past the end: the first gives
    // the fields it holds, the second the empty record.
    ASSERT_TRUE(file.GetSlot(kSlots + 1, record));
    EXPECT_EQ(record, (TestRecord{.Answer = "в", .Grade = "4", .Student = "Ким"}));
    ASSERT_TRUE(file.GetSlot(kSlots + 2, record));
    EXPECT_EQ(record, TestRecord{});
    EXPECT_FALSE(file.SlotDamaged());
    file.CloseSlots();
}

TEST_F(RecordFileTest, ClosingWithNoFileOpenDoesNothing) {
    file.CloseSlots();
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    file.CloseSlots();
    // A second close in a row must be as harmless as one before any opening, and neither may set
    // an error.
    file.CloseSlots();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.LastError(), "");
}

// Failures: the operation gives false, says why, and leaves no file open.
struct Failure {
    // Becomes part of the test's name, so only letters, digits and underscores will do, and no two
    // rows may share one.
    const char* name;
    // Null when the row needs nothing laid in the folder first.
    std::function<void(ScriptedHost&)> arrange;
    // Gives the result of the operation that is to fail. Steps before it must succeed, or the row
    // would be testing something else.
    std::function<bool(RecordFile&)> act;
    std::string message;
};

class RecordFileFailure : public testing::TestWithParam<Failure> {
  protected:
    ScriptedHost host;
    RecordFile file{host.dir};
};

TEST_P(RecordFileFailure, ReportsAndLeavesNoFileOpen) {
    const Failure& row = GetParam();
    // Calling an empty std::function throws, so rows without an arrangement are passed over.
    if (row.arrange) {
        row.arrange(host);
    }
    EXPECT_FALSE(row.act(file));
    EXPECT_FALSE(file.IsOpen());
    // The whole text is compared, so a change of wording in RecordFile has to be made in the table
    // too.
    EXPECT_EQ(file.LastError(), row.message);
}

TestRecord Sample() {
    return {.Answer = "а"};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileFailure,
    testing::Values(
        Failure{
            "FolderInTheFilesPlace",
            [](ScriptedHost& host) { std::filesystem::create_directory(host.PathOf("pro.dat")); },
            [](RecordFile& file) { return file.OpenSlots("Pro.DAT"); },
            "Не удалось открыть файл Pro.DAT"
            ": на его месте не обычный файл, а папка, канал, устройство или ссылка (в том числе "
            "второе имя другого файла). Ничего не записано."},
        Failure{"OpenWhileAnotherIsOpen", nullptr,
                [](RecordFile& file) {
                    // The refused second opening also closes the first file, since the test
                    // expects none open afterwards. Should the first opening fail, the result
                    // would be false as well, but the message would not match.
                    return file.OpenSlots("Pasw.DAT") && file.OpenSlots("CODE.DAT");
                },
                "Не удалось открыть файл CODE.DAT: уже открыт файл Pasw.DAT."},
        Failure{"NameWithAFolder", nullptr,
                [](RecordFile& file) { return file.OpenSlots("../CODE.DAT"); },
                "Не удалось открыть файл ../CODE.DAT для записи."},
        Failure{"ReadWithNoFileOpen", nullptr,
                [](RecordFile& file) {
                    TestRecord record;
                    return file.GetSlot(1, record);
                },
                "Не удалось прочитать запись 1: файл данных не открыт."},
        Failure{"WriteAfterClosing", nullptr,
                [](RecordFile& file) {
                    if (!file.OpenSlots("Pro.DAT")) {
                        // The test expects false, so true here makes the row fail when the
                        // preparation itself goes wrong.
                        return true;
                    }
                    file.CloseSlots();
                    return file.PutNextSlot(Sample());
                },
                "Не удалось записать запись 1: файл данных не открыт."},
        Failure{"SlotZero", nullptr,
                [](RecordFile& file) {
                    TestRecord record;
                    return file.OpenSlots("Pro.DAT") && file.GetSlot(0, record);
                },
                "Не удалось прочитать запись 0 файла Pro.DAT: номер записи вне пределов "
                "1-32767."},
        Failure{"NextSlotPastTheLast", nullptr,
                [](RecordFile& file) {
                    // Slot 32767 is the last one allowed, and writing it extends the file to 32767
                    // * 38 = 1245146 bytes. The next number must then be 32768, refused by the
                    // range check, and not wrapped round to a negative one as an int16_t would be.
                    return file.OpenSlots("Pro.DAT") && file.PutSlot(32767, Sample()) &&
                           file.PutNextSlot(Sample());
                },
                "Не удалось записать запись 32768 файла Pro.DAT: номер записи вне пределов "
                "1-32767."}),
    [](const auto& info) { return std::string(info.param.name); });

// Files and folders that refuse writing, root included.
class ReadOnlyTest : public RecordFileTest {
  protected:
    // GTEST_SKIP returns from this function only, not from the test that called it. A test must
    // therefore check IsSkipped() after each call and return, or it would run on with a path that
    // can still be written.
    void Protect(const std::filesystem::path& path) {
        if (!MakeReadOnly(path)) {
            GTEST_SKIP() << "this machine cannot make " << path << " read-only for this user";
        }
        protected_.push_back(path);
    }
    // Runs after a failed or skipped test too, and before `host` is destroyed, so the folder is
    // writable again by then.
    void TearDown() override {
        for (const auto& path : protected_) {
            MakeWritable(path);
        }
    }
    // Holds only paths that were really made read-only, so TearDown changes nothing else.
    std::vector<std::filesystem::path> protected_;
};

// A write-protected key must still serve the exam: it is read, and only a write fails.
TEST_F(ReadOnlyTest, ReadOnlyFileIsReadButNotWritten) {
    const std::string bytes =
        Slot().Text("а").Text("").NoStudent().Stamp(0).Text("").Counter(0).Bytes();
    host.WriteFile("CODE.DAT", bytes);
    Protect(host.PathOf("CODE.DAT"));
    if (IsSkipped()) {
        return;
    }
    // Opening must succeed although the file refuses writing. The name differs in case from the
    // one on disk, and the message below repeats it as given here.
    ASSERT_TRUE(file.OpenSlots("code.dat"));
    TestRecord record;
    ASSERT_TRUE(file.GetSlot(1, record));
    EXPECT_EQ(record.Answer, "а");

    EXPECT_FALSE(file.PutSlot(2, record));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.LastError(),
              "Не удалось записать данные в файл code.dat: файл защищён от записи.");
    EXPECT_EQ(host.ReadFile("CODE.DAT"), bytes);
}

TEST_F(ReadOnlyTest, MissingFileInAReadOnlyFolderIsNotCreated) {
    // The folder is protected, not a file: opening a missing file has to create it, and that is
    // what must fail.
    Protect(host.dir);
    if (IsSkipped()) {
        return;
    }
    EXPECT_FALSE(file.OpenSlots("Pro.DAT"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.LastError(), "Не удалось открыть файл Pro.DAT для записи.");
    EXPECT_TRUE(EntryNames(host.dir).empty());
}

// A write that the system refuses half-way (here: a file size limit, which binds root too).
TEST_F(RecordFileTest, RefusedWriteIsReportedAndEarlierSlotsStay) {
    if (!FileSizeLimit::kPossible) {
        GTEST_SKIP() << "this system has no limit of a file's size";
    }
    ASSERT_TRUE(file.OpenSlots("Pro.DAT"));
    ASSERT_TRUE(file.PutSlot(1, full));
    // Declared outside the block because it is checked only after the limit is gone.
    bool written = true;
    {
        // 38 bytes is exactly the slot already written, so any byte of slot 2 goes over the limit.
        // The block ends the life of `limit` before the checks, which then run without it.
        const FileSizeLimit limit(38);
        ASSERT_TRUE(limit.IsSet());
        written = file.PutSlot(2, full);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.LastError(), "Не удалось записать данные в файл Pro.DAT.");
    // Nothing of the refused slot may remain: the file is slot 1 alone, and a part of slot 2 left
    // behind would make it longer.
    EXPECT_EQ(host.ReadFile("Pro.DAT"), Slot()
                                            .Text("ответ")
                                            .Text("5")
                                            .Student("Иванов Петр")
                                            .Stamp(46387.5)
                                            .Text("")
                                            .Counter(9)
                                            .Bytes());
}

}  // namespace
