/*
 * Checks how steps on the data files behave while a second PlatformFile keeps a shared or
 * exclusive lock on the same file. A table pairs a locked file and a lock kind with a step. The
 * parameterised test takes the lock, snapshots the folder and runs the step through its own
 * Storage; a refused step is run again after the lock is released. Small wrappers reduce the
 * storage calls to a bool, so that one test body serves them all. The last test takes the exam
 * form through the same refusal and a second click.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "storage/AnswerKeyFile.h"
#include "storage/PasswordFile.h"
#include "storage/PlatformFile.h"
#include "storage/ProtocolFile.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/SlotBuilder.h"

// Another copy of the program holds a data file's lock, for reading (a listing) or for a step
// that reads and writes (a marking). A step that must not run beside it waits, then is told
// that the file is busy and writes nothing; readers run beside readers.

namespace {

using Kind = PlatformFile::LockKind;

struct BusyCase {
    const char* name;
    const char* file;  // held by the other copy
    Kind held;
    // Returns true when the step did its work; a refusal because of the lock has to come back as
    // false.
    std::function<bool(Storage&)> step;
    bool runs;  // beside that lock
};
// GoogleTest calls this to print a parameter, so a failure shows the row's name and not a dump of
// the struct's bytes.
void PrintTo(const BusyCase& row, std::ostream* out) {
    *out << row.name;
}

class BusyFile : public testing::TestWithParam<BusyCase> {
  protected:
    void SetUp() override {
        host.WriteFile(
            "Pro.DAT",
            Slots({Slot().Text("").Text("4").Student("Иванов Петр").Stamp(1).Text("").Counter(2)}));
        host.WriteFile(
            "Pasw.DAT",
            Slot().Text("").Text("").NoStudent().Stamp(0).Text("тайна").Counter(0).Bytes());
        host.WriteFile("CODE.DAT",
                       Slots({Slot().Text("а").Text("").NoStudent().Stamp(0).Text("").Counter(0)}));
        // Even empty, it gives the other copy something to open: the KeyEntryBesideAnother row
        // locks CODE.NEW, not CODE.DAT.
        host.WriteFile("CODE.NEW", "");
        // With no patience a held lock is reported at once, which keeps the refused rows fast.
        storage.File.SetPatience(std::chrono::milliseconds(0));
    }

    // Every entry of the folder with its bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : EntryNames(host.dir)) {
            files[name] = host.ReadFile(name);
        }
        return files;
    }

    // Must stay declared before storage: members are initialised in this order, and storage is
    // built from host.
    ScriptedHost host;
    Storage storage{host};
};

TEST_P(BusyFile, WaitsThenTellsAndWritesNothingOrRunsBesideAReader) {
    const BusyCase& row = GetParam();
    PlatformFile other;
    ASSERT_EQ(other.Open(host.PathOf(row.file), false), PlatformFile::Opened::ReadWrite);
    ASSERT_TRUE(other.Lock(row.held, std::chrono::milliseconds(0)));
    // Taken after the other copy has opened and locked the file, so a later difference comes from
    // the step.
    const auto before = Folder();

    const bool ran = row.step(storage);

    // Holds for both outcomes: a step that ran and a step that was refused each leave the file
    // closed.
    EXPECT_FALSE(storage.File.IsOpen());
    if (row.runs) {
        EXPECT_TRUE(ran) << storage.File.LastError();
        return;
    }
    EXPECT_FALSE(ran);
    const std::string& message = storage.File.LastError();
    // With position 0, rfind can match only at the very start, so the message must begin with this
    // text and the row's file name; what follows it is left open.
    EXPECT_EQ(message.rfind(std::string("Не удалось открыть файл ") + row.file +
                                ": файл занят другим экземпляром программы",
                            0),
              0u)
        << message;
    // The maps hold names as well as bytes, so a file that was added or removed fails here too.
    EXPECT_EQ(Folder(), before);

    // Once the other copy is done, the step runs.
    other.Close();
    // The same Storage is used again, so a refusal must leave nothing in it that blocks the next
    // try.
    EXPECT_TRUE(row.step(storage)) << storage.File.LastError();
}

bool Record(Storage& storage) {
    int16_t slotNo = 0;
    // Only Done counts as having run; any other outcome reads as false.
    return RecordResult(storage, "5", "Петров Иван", slotNo) == ProtocolOutcome::Done;
}
bool Advance(Storage& storage) {
    int16_t slotNo = 2;
    return AdvanceCounter(storage, slotNo);
}
bool List(Storage& storage) {
    int16_t slotNo = 0;
    TextLines lines;
    return ListProtocol(storage, slotNo, lines);
}
bool Load(Storage& storage) {
    std::string password;
    return LoadPassword(storage, password);
}
bool Save(Storage& storage) {
    return SavePassword(storage, "новый");
}
bool ReadKey(Storage& storage) {
    AnswerList answers;
    return ReadAnswerKey(storage, answers);
}
bool StartKey(Storage& storage) {
    const bool started = StartAnswerKey(storage);
    // Called even after a refused start, since the test expects storage.File to be closed; the
    // result is kept first because it is what the row judges.
    FinishAnswerKey(storage);
    return started;
}

// Only a reading step beside a Shared lock has true in the last column. Record, Advance and Save
// are refused by a Shared lock already, and an Exclusive lock refuses readers as well.
INSTANTIATE_TEST_SUITE_P(
    Steps, BusyFile,
    testing::Values(BusyCase{"MarkingBesideAListing", "Pro.DAT", Kind::Shared, Record, false},
                    BusyCase{"MarkingBesideAMarking", "Pro.DAT", Kind::Exclusive, Record, false},
                    BusyCase{"RestartBesideAListing", "Pro.DAT", Kind::Shared, Advance, false},
                    BusyCase{"ListingBesideAMarking", "Pro.DAT", Kind::Exclusive, List, false},
                    BusyCase{"ListingBesideAListing", "Pro.DAT", Kind::Shared, List, true},
                    BusyCase{"PasswordReadBesideASave", "Pasw.DAT", Kind::Exclusive, Load, false},
                    BusyCase{"PasswordReadBesideARead", "Pasw.DAT", Kind::Shared, Load, true},
                    BusyCase{"PasswordSaveBesideARead", "Pasw.DAT", Kind::Shared, Save, false},
                    BusyCase{"KeyReadBesideAKeyRead", "CODE.DAT", Kind::Shared, ReadKey, true},
                    BusyCase{"KeyReadBesideAWriter", "CODE.DAT", Kind::Exclusive, ReadKey, false},
                    BusyCase{"KeyEntryBesideAnother", "CODE.NEW", Kind::Exclusive, StartKey,
                             false}),
    [](const testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

// The student is told and clicks again once the other copy is done: the result is recorded
// once, in a slot of its own.
class BusyProtocol : public ExamTest {};

TEST_F(BusyProtocol, AtTheMarkingKeepsTheMarkButtonForAnotherClick) {
    Open(std::vector<std::string>(10, "а"));
    window.storage.File.SetPatience(std::chrono::milliseconds(0));
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        Press("а");
    }
    PlatformFile other;
    ASSERT_EQ(other.Open(host.PathOf("Pro.DAT"), true), PlatformFile::Opened::ReadWrite);
    ASSERT_TRUE(other.Lock(Kind::Exclusive, std::chrono::milliseconds(0)));

    Click("Command10");
    // Stops the test here if the second message is absent, because the next line reads
    // messages[1].
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].text.find("файл занят"), std::string::npos);
    EXPECT_TRUE(form.Command10.Visible);
    EXPECT_EQ(host.ReadFile("Pro.DAT"), "");

    other.Close();
    Click("Command10");
    EXPECT_FALSE(form.Command10.Visible);
    EXPECT_EQ(ProtocolSlot(1).Student, "Иванов Петр");
    // 38 bytes are one slot, so the refused click left no record of its own beside the one from
    // the second click.
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), 38u);
}

}  // namespace
