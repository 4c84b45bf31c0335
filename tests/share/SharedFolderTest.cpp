#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "export/ClassReport.h"
#include "export/ProtocolResults.h"
#include "form/Messages.h"
#include "storage/AnswerJournal.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ProtocolFile.h"
#include "tests/e2e/Processes.h"
#include "tests/share/ClassFolder.h"
#include "tests/support/DataFolder.h"
#include "tests/support/SlotBuilder.h"

// Many copies of the program, each a process of its own, on one class folder: the students of
// a computer room finishing at once, a teacher entering a key meanwhile, a student account
// planting files for the teacher's copy.

namespace {

namespace fs = std::filesystem;

// The lines of a copy's output that begin with `word`, without it.
std::vector<std::string> LinesOf(const std::string& output, const std::string& word) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(word + " ", 0) == 0) {
            lines.push_back(line.substr(word.size() + 1));
        }
    }
    return lines;
}

std::string StudentName(int n) {
    return "Ученик " + std::to_string(100 + n).substr(1);
}

constexpr int kCopies = 32;

// Every copy signs in, answers, waits until all are at their mark, and then all take their
// mark and restart at once, each write slowed down like a busy share's.
TEST_F(ClassFolder, ManyCopiesMarkingAtOnceKeepEveryResultInASlotOfItsOwn) {
    const fs::path go = Control() / "go";
    std::vector<std::unique_ptr<Child>> copies;
    for (int n = 1; n <= kCopies; ++n) {
        copies.push_back(
            Start({"exam", Folder().string(), StudentName(n), n % 2 ? "а" : "б", go.string()},
                  SlowWrites(50)));
    }
    WaitForReady(go, kCopies);
    Touch(go);

    std::set<int> slots;
    for (int n = 1; n <= kCopies; ++n) {
        const std::string output = copies[n - 1]->ReadOutput(180s);
        const auto recorded = LinesOf(output, "RECORDED");
        ASSERT_EQ(recorded.size(), 1u) << output;
        EXPECT_TRUE(slots.insert(std::stoi(recorded[0])).second) << "slot taken twice: " << output;
        EXPECT_EQ(LinesOf(output, "MESSAGE").front(),
                  std::string("Результат тестирования: Ваша оценка-") + (n % 2 ? "5" : "1"));
    }

    std::map<std::string, int> found;
    for (int k = 1; k <= kCopies; ++k) {
        const TestRecord slot = ProtocolSlot(k);
        ++found[slot.Student.value_or("(empty)")];
    }
    for (int n = 1; n <= kCopies; ++n) {
        EXPECT_EQ(found[StudentName(n)], 1) << StudentName(n);
    }
    EXPECT_EQ(ProtocolSlot(1).Counter, kCopies + 1) << "the counter went back";
    EXPECT_EQ(ReadFile("Pro.DAT").size(), size_t{SlotLength} * kCopies);
    EXPECT_EQ(Listing().size(), 1u + 2u * kCopies);
}

// A computer room answering at once, every write slowed down like a busy share's: each answer
// is in the journal once, in the order each student gave them, with the slot of its result.
TEST_F(ClassFolder, ManyCopiesAnsweringAtOnceKeepEveryAnswerInTheJournalOnce) {
    constexpr int kAnswering = 24;
    std::vector<std::unique_ptr<Child>> copies;
    for (int n = 1; n <= kAnswering; ++n) {
        copies.push_back(
            Start({"exam", Folder().string(), StudentName(n), n % 2 ? "а" : "б"}, SlowWrites(15)));
    }
    std::map<std::string, int> slotOf;
    for (int n = 1; n <= kAnswering; ++n) {
        const std::string output = copies[n - 1]->ReadOutput(180s);
        const auto recorded = LinesOf(output, "RECORDED");
        ASSERT_EQ(recorded.size(), 1u) << output;
        slotOf[StudentName(n)] = std::stoi(recorded[0]);
        EXPECT_EQ(LinesOf(output, "MESSAGE").size(), 1u) << "more than the mark: " << output;
    }

    JournalContents journal;
    std::string error;
    ASSERT_TRUE(ReadAnswerJournal(Folder(), journal, error)) << error;
    EXPECT_EQ(journal.skipped, 0);
    std::map<std::string, std::vector<int>> questions;
    for (const JournalEntry& entry : journal.entries) {
        questions[entry.student].push_back(entry.question);
        EXPECT_EQ(entry.slot, slotOf[entry.student]) << entry.student;
        EXPECT_EQ(entry.right, entry.answer == "а") << entry.student;
    }
    EXPECT_EQ(journal.entries.size(), size_t{10} * kAnswering);
    for (int n = 1; n <= kAnswering; ++n) {
        EXPECT_EQ(questions[StudentName(n)], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
            << StudentName(n);
    }
}

// The share goes away in the middle of a result slot and the piece cannot be cut off again:
// the student is told, clicks again, and the result is written over the piece, in place,
// listed once.
TEST_F(ClassFolder, ASlotTornWhenTheShareGoesAwayIsWrittenOverInPlace) {
    const auto result = [](const char* name, int16_t counter) {
        return Slot().Text("").Text("4").Student(name).Stamp(46386.4).Text("").Counter(counter);
    };
    WriteFile("Pro.DAT", Slots({result("Иванов Петр", 3), result("Петров Иван", 0)}));
    const CommandResult exam =
        Run({"exam", Folder().string(), "Орлов Олег", "а"}, TornWrite(2 * SlotLength + 30));

    const auto messages = LinesOf(exam.output, "MESSAGE");
    ASSERT_GE(messages.size(), 3u) << exam.output;
    EXPECT_EQ(messages[1], "Ошибка: Не удалось записать данные в файл Pro.DAT.");
    EXPECT_EQ(LinesOf(exam.output, "RECORDED"), std::vector<std::string>{"3"});
    EXPECT_EQ(ReadFile("Pro.DAT").size(), 3u * SlotLength);
    EXPECT_EQ(ProtocolSlot(3).Student, "Орлов Олег");
    EXPECT_EQ(Listing().size(), 1u + 2u * 3u);
}

// The share goes away in the middle of an answer's record, and the piece cannot be cut off:
// the exam goes on unaware, the student hears of it at the mark, the result is recorded, and
// every reader skips the piece and takes the answers after it.
TEST_F(ClassFolder, AnAnswerTornWhenTheShareGoesAwayIsSkippedAndTheRestKept) {
    const CommandResult exam =
        Run({"exam", Folder().string(), "Орлов Олег", "а"}, TornWrite(150, "Answers.DAT"));

    const auto messages = LinesOf(exam.output, "MESSAGE");
    ASSERT_EQ(messages.size(), 2u) << exam.output;
    EXPECT_EQ(messages[0], "Результат тестирования: Ваша оценка-5");
    EXPECT_EQ(
        messages[1].rfind(std::string("Ошибка: ") + std::string(kJournalNotWrittenMessage), 0), 0u)
        << messages[1];
    EXPECT_EQ(ProtocolSlot(1).Student, "Орлов Олег");
    JournalContents journal;
    std::string error;
    ASSERT_TRUE(ReadAnswerJournal(Folder(), journal, error)) << error;
    EXPECT_EQ(journal.skipped, 1);
    std::vector<int> questions;
    for (const JournalEntry& entry : journal.entries) {
        questions.push_back(entry.question);
        EXPECT_EQ(entry.slot, 1);
    }
    EXPECT_EQ(questions, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The teacher's copy killed at answer prompt k: the old key stays, whole, and the next entry
// writes the new key exactly as an entry that nothing stopped.
class KilledKeyEntry : public ClassFolder, public testing::WithParamInterface<int> {};

TEST_P(KilledKeyEntry, LeavesTheOldKeyWhole) {
    const std::string old = ReadFile("CODE.DAT");
    const CommandResult killed =
        Run({"key", Folder().string(), "б", std::to_string(GetParam()), "kill"});
    ASSERT_TRUE(killed.finished);
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
    EXPECT_EQ(ReadFile("CODE.DAT"), old);
    const AnswerList answers = Answers();
    EXPECT_EQ(std::vector<std::string>(answers.begin() + 1, answers.end()),
              std::vector<std::string>(10, "а"));

    const CommandResult entered = Run({"key", Folder().string(), "б", "0", "none"});
    ASSERT_TRUE(entered.finished);
    EXPECT_EQ(LinesOf(entered.output, "MESSAGE"), std::vector<std::string>{}) << entered.output;
    EXPECT_EQ(ToHex(ReadFile("CODE.DAT")), ToHex(KeyOf("б")));
    EXPECT_FALSE(fs::exists(Folder() / "CODE.NEW"));
}

INSTANTIATE_TEST_SUITE_P(AtEveryPrompt, KilledKeyEntry, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Prompt" + std::to_string(info.param);
                         });

// A student takes the test while the teacher is at prompt 5 of a new key in another copy: the
// whole test is judged against the old key. Once the tenth answer is in, the next student's
// test is judged against the new key.
TEST_F(ClassFolder, AnExamDuringAKeyEntryIsJudgedAgainstOneWholeKey) {
    const fs::path resume = Control() / "resume";
    auto teacher = Start({"key", Folder().string(), "б", "5", resume.string()}, {});
    WaitForReady(resume, 1);

    const CommandResult during = Run({"exam", Folder().string(), "Петров Иван", "а"});
    EXPECT_EQ(LinesOf(during.output, "MESSAGE").front(), "Результат тестирования: Ваша оценка-5");

    Touch(resume);
    const std::string teacherOutput = teacher->ReadOutput(60s);
    EXPECT_EQ(LinesOf(teacherOutput, "MESSAGE"), std::vector<std::string>{}) << teacherOutput;
    const CommandResult after = Run({"exam", Folder().string(), "Сидорова Анна", "б"});
    EXPECT_EQ(LinesOf(after.output, "MESSAGE").front(), "Результат тестирования: Ваша оценка-5");
    EXPECT_EQ(ProtocolSlot(1).Student, "Петров Иван");
    EXPECT_EQ(ProtocolSlot(2).Student, "Сидорова Анна");
}

// A student account puts a FIFO, a device, a symbolic link or a second name of another file (a
// hard link) in the place of a data file; the teacher's or another student's copy, run under
// an account of its own, meets it.
enum class Planted { Fifo, Device, Link, HardLink, LinkToProtocol, HardLinkToProtocol };

struct HostileCase {
    const char* name;
    const char* file;
    Planted planted;
    std::vector<std::string> commands;  // the commands that open that file
};
void PrintTo(const HostileCase& row, std::ostream* out) {
    *out << row.name;
}

class HostileFolder : public ClassFolder, public testing::WithParamInterface<HostileCase> {
  protected:
    // What the planted entry stands for: another account's file that a link points to.
    fs::path Target() const { return Control() / "teacher-file"; }

    bool Plant(const HostileCase& row) {
        const fs::path place = Folder() / row.file;
        fs::remove(place);
        switch (row.planted) {
            case Planted::Fifo:
                return ::mkfifo(place.c_str(), 0644) == 0;
            case Planted::Device:
                return ::mknod(place.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
            case Planted::Link:
                fs::create_symlink(Target(), place);
                return true;
            case Planted::HardLink:
                return ::link(Target().c_str(), place.c_str()) == 0;
            case Planted::LinkToProtocol:
                fs::create_symlink(Folder() / "Pro.DAT", place);
                return true;
            case Planted::HardLinkToProtocol:
                return ::link((Folder() / "Pro.DAT").c_str(), place.c_str()) == 0;
        }
        return false;
    }
};

TEST_P(HostileFolder, IsRefusedAtOnceWithAMessageAndNothingIsWritten) {
    const HostileCase& row = GetParam();
    WriteFile(Target(), "a file of the teacher's own");
    fs::permissions(Target(), fs::perms::all & ~fs::perms::others_exec & ~fs::perms::group_exec &
                                  ~fs::perms::owner_exec);
    // The files that the commands would create when missing are there: an empty password
    // and a protocol of two results.
    const auto result = [](const char* name, int16_t counter) {
        return Slot().Text("").Text("4").Student(name).Stamp(46386.4).Text("").Counter(counter);
    };
    if (std::string(row.file) != "Pro.DAT") {
        WriteFile("Pro.DAT", Slots({result("Иванов Петр", 3), result("Петров Иван", 0)}));
    }
    if (std::string(row.file) != "Pasw.DAT") {
        WriteFile("Pasw.DAT", "");
    }
    if (!Plant(row)) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << "cannot make a " << row.name << " here";
        }
        GTEST_SKIP() << "this machine cannot make a " << row.name << " here";
    }
    const auto before = Snapshot();
    std::vector<std::string> args = {"visit", Folder().string()};
    args.insert(args.end(), row.commands.begin(), row.commands.end());

    const CommandResult visit = RunAsAnotherAccount(args);

    ASSERT_TRUE(visit.finished) << "the copy hung on the " << row.name;
    EXPECT_EQ(visit.exitCode, 0) << visit.output;
    const auto messages = LinesOf(visit.output, "MESSAGE");
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& text) {
        return text.find(std::string("файл ") + row.file + ": на его месте") != std::string::npos;
    })) << visit.output;
    // The answers of the exam go into the journal as ever (its own entries: JournalInTheWay).
    auto after = Snapshot();
    after.erase(std::string(kJournalFileName));
    EXPECT_EQ(after, before);
    EXPECT_EQ(ReadFile(Target()), "a file of the teacher's own");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostileFolder,
    testing::Values(
        HostileCase{"FifoAsProDat", "Pro.DAT", Planted::Fifo, {"exam", "list"}},
        HostileCase{"DeviceAsProDat", "Pro.DAT", Planted::Device, {"exam", "list"}},
        HostileCase{"LinkAsProDat", "Pro.DAT", Planted::Link, {"exam", "list"}},
        HostileCase{"FifoAsCodeDat", "CODE.DAT", Planted::Fifo, {"exam", "newtest"}},
        HostileCase{"DeviceAsCodeDat", "CODE.DAT", Planted::Device, {"exam", "newtest"}},
        HostileCase{"LinkAsCodeDat", "CODE.DAT", Planted::Link, {"exam", "newtest"}},
        HostileCase{"FifoAsPaswDat", "Pasw.DAT", Planted::Fifo, {"obuch", "password", "newtest"}},
        HostileCase{
            "DeviceAsPaswDat", "Pasw.DAT", Planted::Device, {"obuch", "password", "newtest"}},
        HostileCase{"LinkAsPaswDat", "Pasw.DAT", Planted::Link, {"obuch", "password", "newtest"}},
        // The new key's own file, planted before the teacher enters a key.
        HostileCase{"FifoAsCodeNew", "CODE.NEW", Planted::Fifo, {"newtest"}},
        HostileCase{"LinkAsCodeNew", "CODE.NEW", Planted::Link, {"newtest"}},
        HostileCase{"HardLinkAsCodeNew", "CODE.NEW", Planted::HardLink, {"newtest"}},
        HostileCase{"LinkToTheProtocolAsCodeNew", "CODE.NEW", Planted::LinkToProtocol, {"newtest"}},
        HostileCase{
            "HardLinkToTheProtocolAsCodeNew", "CODE.NEW", Planted::HardLinkToProtocol, {"newtest"}},
        HostileCase{"HardLinkAsCodeDat", "CODE.DAT", Planted::HardLink, {"exam", "newtest"}},
        HostileCase{"HardLinkToTheProtocolAsCodeDat",
                    "CODE.DAT",
                    Planted::HardLinkToProtocol,
                    {"exam", "newtest"}},
        HostileCase{"HardLinkAsPaswDat", "Pasw.DAT", Planted::HardLink, {"obuch", "password"}},
        HostileCase{"HardLinkAsProDat", "Pro.DAT", Planted::HardLink, {"exam", "list"}}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// The share takes a result's write but fails it only at the sync or at the close, as a share
// with write-back caching does when the disk is full or the connection drops: the student is
// told that nothing was recorded, clicks again, and the result is recorded once, in its slot.
class LateFailure : public ClassFolder, public testing::WithParamInterface<const char*> {};

TEST_P(LateFailure, OfAResultIsToldAndTheNextTryRecordsItOnce) {
    const auto result = [](const char* name, int16_t counter) {
        return Slot().Text("").Text("4").Student(name).Stamp(46386.4).Text("").Counter(counter);
    };
    WriteFile("Pro.DAT", Slots({result("Иванов Петр", 3), result("Петров Иван", 0)}));
    const CommandResult exam =
        Run({"exam", Folder().string(), "Орлов Олег", "а"}, FailingCall(GetParam(), "Pro.DAT"));

    const auto messages = LinesOf(exam.output, "MESSAGE");
    ASSERT_GE(messages.size(), 3u) << exam.output;
    EXPECT_EQ(messages[1],
              "Ошибка: Не удалось записать данные в файл Pro.DAT: диск или папка класса не "
              "подтвердили запись.");
    EXPECT_EQ(LinesOf(exam.output, "RECORDED"), std::vector<std::string>{"3"});
    EXPECT_EQ(LinesOf(exam.output, "COUNTER"), std::vector<std::string>{"4"});
    EXPECT_EQ(ReadFile("Pro.DAT").size(), 3u * SlotLength) << "the result written twice";
    EXPECT_EQ(ProtocolSlot(3).Student, "Орлов Олег");
    EXPECT_EQ(Listing().size(), 1u + 2u * 3u);
}

INSTANTIATE_TEST_SUITE_P(AtTheShare, LateFailure,
                         testing::Values("CLASS_FAIL_SYNC", "CLASS_FAIL_CLOSE"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "CLASS_FAIL_SYNC" ? "Sync" : "Close";
                         });

// A key entry that the share fails at the sync keeps the old key, and the teacher is told; at
// the close, after the new key has taken its place, the teacher is told that it may not be
// whole. Either way the next entry writes the key whole.
struct LateKeyCase {
    const char* name;
    const char* setting;
    const char* file;  // the new key's name at that moment
    const char* told;
    bool newKeyInPlace;
};
void PrintTo(const LateKeyCase& row, std::ostream* out) {
    *out << row.name;
}

class LateKeyFailure : public ClassFolder, public testing::WithParamInterface<LateKeyCase> {};

TEST_P(LateKeyFailure, IsToldAndTheNextEntryWritesTheKeyWhole) {
    const LateKeyCase& row = GetParam();
    const std::string old = ReadFile("CODE.DAT");
    const CommandResult failed =
        Run({"key", Folder().string(), "б", "0", "none"}, FailingCall(row.setting, row.file));
    const auto messages = LinesOf(failed.output, "MESSAGE");
    ASSERT_EQ(messages.size(), 1u) << failed.output;
    EXPECT_NE(messages[0].find(row.told), std::string::npos) << messages[0];
    EXPECT_EQ(ReadFile("CODE.DAT") == old, !row.newKeyInPlace);

    const CommandResult entered = Run({"key", Folder().string(), "в", "0", "none"});
    EXPECT_EQ(LinesOf(entered.output, "MESSAGE"), std::vector<std::string>{}) << entered.output;
    EXPECT_EQ(ToHex(ReadFile("CODE.DAT")), ToHex(KeyOf("в")));
    EXPECT_FALSE(fs::exists(Folder() / "CODE.NEW"));
}

INSTANTIATE_TEST_SUITE_P(AtTheShare, LateKeyFailure,
                         testing::Values(LateKeyCase{"Sync", "CLASS_FAIL_SYNC", "CODE.NEW",
                                                     "файл CODE.DAT остался прежним", false},
                                         LateKeyCase{"Close", "CLASS_FAIL_CLOSE", "CODE.DAT",
                                                     "может быть записан не целиком", true}),
                         [](const testing::TestParamInfo<LateKeyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// The class report's view of the folder: the journal tied to the protocol as the report ties it.
ReportData ReportOf(const fs::path& folder) {
    ProtocolResults protocol;
    JournalContents journal;
    std::string error;
    EXPECT_TRUE(ReadProtocolResults(folder, protocol, error)) << error;
    ClassReportMaker maker;
    EXPECT_TRUE(ReadAnswerJournal(
        folder, SlotOfAnnouncedResult(protocol.results),
        [&maker](const JournalEntry& entry) { maker.Take(entry); }, journal, error))
        << error;
    return maker.Make(protocol.results);
}

// The share goes away in the marking record, after the protocol took the result: the journal's
// coming mark still ties the answers to the slot.
TEST_F(ClassFolder, AMarkingRecordLostAfterTheProtocolLeavesTheAnswersTiedToTheResult) {
    const CommandResult first = Run({"exam", Folder().string(), StudentName(1), "а"});
    ASSERT_EQ(LinesOf(first.output, "RECORDED"), std::vector<std::string>{"1"}) << first.output;
    // The second exam's records are as long as the first's: its marking record starts where
    // the first journal ended, less a marking record, past the first journal.
    const auto size = ReadFile("Answers.DAT").size();
    const size_t marking = EncodeMarkingRecord(0, 0, 0).size();
    const CommandResult second = Run({"exam", Folder().string(), StudentName(2), "а"},
                                     TornWrite(2 * size - marking + 10, "Answers.DAT"));
    const auto messages = LinesOf(second.output, "MESSAGE");
    ASSERT_EQ(messages.size(), 2u) << second.output;
    EXPECT_EQ(messages[1].rfind("Ошибка: " + std::string(kJournalNotWrittenMessage), 0), 0u)
        << messages[1];
    EXPECT_EQ(ProtocolSlot(2).Student, StudentName(2));

    const ReportData report = ReportOf(Folder());
    EXPECT_TRUE(report.withoutAnswers.empty());
    ASSERT_EQ(report.tests.size(), 1u);
    ASSERT_EQ(report.tests[0].students.size(), 2u);
    for (int n = 1; n <= 2; ++n) {
        const StudentRow& row = report.tests[0].students[static_cast<size_t>(n - 1)];
        EXPECT_EQ(row.student, StudentName(n));
        EXPECT_EQ(row.slot, n);
        EXPECT_EQ(row.grade, "5");
        EXPECT_EQ(row.unrecordedMark, "");
    }
}

// Copies killed at moments stepped through the mark's writes, each write slowed like a busy
// share's: whatever the moment, every result in the protocol is tied to its answers, and an
// exam whose result the protocol never took is told as a mark shown but not recorded.
TEST_F(ClassFolder, AKillAtAnyMomentOfTheMarkLeavesEveryResultTiedToItsAnswers) {
    constexpr int kKills = 12;
    constexpr int kWriteDelay = 20;  // ms; the mark takes four writes
    for (int kill = 0; kill < kKills; ++kill) {
        const fs::path go = Control() / ("go" + std::to_string(kill));
        std::unique_ptr<Child> copy =
            Start({"exam", Folder().string(), StudentName(kill), "а", go.string()},
                  SlowWrites(kWriteDelay));
        WaitForReady(go, 1);
        Touch(go);
        // The moment of the kill, stepped across the writes of the mark.
        std::this_thread::sleep_for(std::chrono::milliseconds(kill * kWriteDelay / 3));
        copy->Kill(SIGKILL);
        ASSERT_TRUE(copy->WaitForExit(10s).has_value());
    }
    const CommandResult last = Run({"exam", Folder().string(), StudentName(kKills), "а"});
    ASSERT_EQ(LinesOf(last.output, "RECORDED").size(), 1u) << last.output;

    const ReportData report = ReportOf(Folder());
    std::set<std::string, std::less<>> inProtocol;
    for (const std::string& line : Listing()) {
        for (int n = 0; n <= kKills; ++n) {
            if (line.find(StudentName(n) + " ") != std::string::npos) {
                inProtocol.insert(StudentName(n));
            }
        }
    }
    EXPECT_TRUE(report.withoutAnswers.empty()) << "a result untied from its answers";
    ASSERT_EQ(report.tests.size(), 1u);
    // An exam killed before its mark was shown is unfinished: apart from the counted ones.
    const TestReport& test = report.tests[0];
    EXPECT_EQ(test.students.size() + test.unfinished.size(), size_t{kKills} + 1);
    EXPECT_TRUE(test.later.empty());
    for (const std::span<const StudentRow> part : {test.students, test.unfinished}) {
        for (const StudentRow& row : part) {
            SCOPED_TRACE(row.student);
            EXPECT_EQ(row.right, 10);
            EXPECT_EQ(row.sitting == Sitting::Unfinished,
                      row.grade.empty() && row.unrecordedMark.empty());
            if (inProtocol.contains(row.student)) {
                EXPECT_GT(row.slot, 0);
                EXPECT_EQ(row.grade, "5");
                EXPECT_EQ(row.unrecordedMark, "");
            } else {
                EXPECT_EQ(row.slot, 0);
                EXPECT_TRUE(row.grade.empty());
                EXPECT_TRUE(row.unrecordedMark.empty() || row.unrecordedMark == "5");
            }
        }
    }
    EXPECT_TRUE(inProtocol.contains(StudentName(kKills)));
}

}  // namespace
