#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/BadFiles.h"

// Bad files and faults of the machine, met the way a class meets them: two whole exams, with
// the restart and the protocol listing between them. Whatever is wrong, the program must not
// lose a result, must not touch a slot or file that is not its to write, must tell the user
// where the user has to act, and must go on once the fault is put right.

namespace {

const std::string kNextStudent = "Орлов Олег";

// Three results and the counter as given: the program was closed before the third restart.
std::string ThreeResults(int16_t counter) {
    return Slots({Result("4", "Иванов Петр", 46386.4, counter), Result("3", "Петров Иван", 46386.5),
                  Result("5", "Сидорова Анна", 46386.6)});
}
// Two results, and a third in slot 3 as `third` lays it down; the counter stands at slot 3.
std::string WithDamagedThird(const std::string& third) {
    return TwoResults() + third;
}

class ClassRun : public BadFiles {
  protected:
    // The first student's exam (seven right), the restart, the listing, and the next
    // student's exam (all right).
    void RunTwoExams(double secondsPerQuestion) {
        Exam(7, secondsPerQuestion);
        Restart(kNextStudent);
        listing_ = Listing();
        Exam(10, secondsPerQuestion);
    }

    // The first student's result lies in `slot` under `name`, the listing after the restart
    // ends with it, and the next student's result follows in the slot after.
    void ExpectResults(int slot, const std::string& name) {
        EXPECT_EQ(ProtocolSlot(slot).Grade, "3");
        EXPECT_EQ(ProtocolSlot(slot).Student, name);
        ASSERT_EQ(listing_.size(), 1u + 2u * static_cast<size_t>(slot));
        EXPECT_EQ(listing_.back().rfind(std::to_string(slot) + ".  " + name + "   Оценка-3    ", 0),
                  0u)
            << listing_.back();
        EXPECT_EQ(ProtocolSlot(slot + 1).Grade, "5");
        EXPECT_EQ(ProtocolSlot(slot + 1).Student, kNextStudent);
        EXPECT_EQ(ProtocolSlot(1).Counter, slot + 1);
        EXPECT_EQ(window.SlotNo, slot + 1);
    }

    std::vector<std::string> listing_;
};

// Damaged files and odd input that the program copes with by itself: no message, every
// result kept.
struct QuietCase {
    const char* name;
    std::string protocol;                      // Pro.DAT before the run
    std::function<void(ScriptedHost&)> extra;  // anything else in the folder
    const char* student;                       // typed at sign-in; nullptr: Cancel
    std::string minutes;                       // typed into the minutes box
    double secondsPerQuestion;
    std::string storedName;  // the name as the protocol keeps it
    int firstResult;         // the slot of the first student's result
};
void PrintTo(const QuietCase& row, std::ostream* out) {
    *out << row.name;
}

class QuietlyHandled : public ClassRun, public testing::WithParamInterface<QuietCase> {};

TEST_P(QuietlyHandled, KeepsEveryResultAndTouchesNoOtherSlot) {
    const QuietCase& row = GetParam();
    Prepare(row.protocol, row.extra);
    SignIn(row.student, row.minutes);
    RunTwoExams(row.secondsPerQuestion);

    ExpectTold(kNever, "");
    ExpectResults(row.firstResult, row.storedName);
    ExpectNothingElseChanged(row.firstResult, row.firstResult + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietlyHandled,
    testing::Values(
        // A last slot cut short in the student's name: what it holds is a result, listed as
        // far as it reads, and the next result goes after it.
        QuietCase{"TruncatedLastSlot",
                  WithDamagedThird(Result("5", "Сидорова Анна", 46386.6).Cut(14)), nullptr,
                  "Иванов Петр", "10", 30, "Иванов Петр", 4},
        QuietCase{"BadStudentTag",
                  WithDamagedThird(Slot().Text("").Text("5").U16(5).Text("Сидорова Анна").Bytes()),
                  nullptr, "Иванов Петр", "10", 30, "Иванов Петр", 4},
        // The grade's count runs past the slot: nothing of it reads, yet it is no empty slot.
        QuietCase{"CountRunningPastTheSlot",
                  WithDamagedThird(Slot().Text("").U16(300).Hex("35 08 00").Bytes()), nullptr,
                  "Иванов Петр", "10", 30, "Иванов Петр", 4},
        QuietCase{"NegativeCounter", ThreeResults(-7), nullptr, "Иванов Петр", "10", 30,
                  "Иванов Петр", 4},
        QuietCase{"Counter32767", ThreeResults(32767), nullptr, "Иванов Петр", "10", 30,
                  "Иванов Петр", 4},
        // The exam never needs the password file.
        QuietCase{
            "FolderInPlaceOfPaswDat", TwoResults(),
            [](ScriptedHost& host) { std::filesystem::create_directory(host.PathOf("Pasw.DAT")); },
            "Иванов Петр", "10", 30, "Иванов Петр", 3},
        // Letters of Windows-1251 beyond the Russian ones are kept; a name with characters that
        // it cannot hold is asked again at the sign-in (tests/exam/SignInTest.cpp).
        QuietCase{"UkrainianLettersOfWindows1251", TwoResults(), nullptr, "Їжак Ґалина", "10", 30,
                  "Їжак Ґалина", 3},
        // Seventeen characters fit a result slot whole; a longer name is not taken at the
        // sign-in (tests/exam/SignInTest.cpp).
        QuietCase{"NameOfSeventeenCharacters", TwoResults(), nullptr, "Кузнецова Евгения", "10", 30,
                  "Кузнецова Евгения", 3},
        QuietCase{"EmptyName", TwoResults(), nullptr, nullptr, "10", 30, "", 3},
        // A limit beyond 16 bits is the longest there is, not a wrapped negative one: a day
        // at every question times nobody out.
        QuietCase{"MinutesBeyondSixteenBits", TwoResults(), nullptr, "Иванов Петр", "99999", 86400,
                  "Иванов Петр", 3}),
    [](const testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

// Faults that the user must be told of and that the teacher puts right.
struct ToldCase {
    const char* name;
    std::string protocol;                       // Pro.DAT before the run
    int laidBefore;                             // the step, or kBeforeStart
    std::function<bool(ScriptedHost&)> fault;   // false: this machine cannot lay it
    std::function<void(ScriptedHost&)> repair;  // once the user has been told
    int told;                                   // the step at which the user is told
    std::string file;                           // the file that the message names
    int firstResult;
};
void PrintTo(const ToldCase& row, std::ostream* out) {
    *out << row.name;
}

class ToldToTheUser : public ClassRun, public testing::WithParamInterface<ToldCase> {};

TEST_P(ToldToTheUser, AndTheClassGoesOnOnceItIsPutRight) {
    const ToldCase& row = GetParam();
    Prepare(row.protocol, nullptr);
    LayAt(row.laidBefore, row.fault, row.repair);
    SignIn("Иванов Петр", "10");
    RunTwoExams(30);
    if (unlaid_) {
        GTEST_SKIP() << "this machine cannot lay the fault for this user";
    }

    ExpectTold(row.told, row.file);
    ExpectResults(row.firstResult, "Иванов Петр");
    ExpectNothingElseChanged(row.firstResult, row.firstResult + 1);
}

bool FolderFor(ScriptedHost& host, const std::string& name) {
    std::filesystem::remove(host.PathOf(name));
    return std::filesystem::create_directory(host.PathOf(name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToldToTheUser,
    testing::Values(
        ToldCase{"FolderInPlaceOfProDat", "", kBeforeStart,
                 [](ScriptedHost& host) { return FolderFor(host, "Pro.DAT"); },
                 [](ScriptedHost& host) { std::filesystem::remove(host.PathOf("Pro.DAT")); },
                 kMarking, "Pro.DAT", 1},
        // The key is found at the start and gone when the exam begins.
        ToldCase{"FolderInPlaceOfCodeDat", TwoResults(), 1,
                 [](ScriptedHost& host) { return FolderFor(host, "CODE.DAT"); },
                 [](ScriptedHost& host) {
                     std::filesystem::remove(host.PathOf("CODE.DAT"));
                     Storage teacher(host);
                     ASSERT_TRUE(StartAnswerKey(teacher));
                     for (int k = 1; k <= 10; ++k) {
                         ASSERT_TRUE(StoreAnswer(teacher, "а"));
                     }
                     FinishAnswerKey(teacher);
                 },
                 1, "CODE.DAT", 3},
        ToldCase{"ReadOnlyProDat", TwoResults(), kBeforeStart,
                 [](ScriptedHost& host) { return MakeReadOnly(host.PathOf("Pro.DAT")); },
                 [](ScriptedHost& host) { MakeWritable(host.PathOf("Pro.DAT")); }, kMarking,
                 "Pro.DAT", 3},
        // The result is in; the counter cannot be moved on.
        ToldCase{"ReadOnlyProDatAtTheRestart", TwoResults(), kRestart,
                 [](ScriptedHost& host) { return MakeReadOnly(host.PathOf("Pro.DAT")); },
                 [](ScriptedHost& host) { MakeWritable(host.PathOf("Pro.DAT")); }, kRestart,
                 "Pro.DAT", 3},
        // No protocol yet, and none can be created.
        ToldCase{"ReadOnlyDataFolder", "", kBeforeStart,
                 [](ScriptedHost& host) { return MakeReadOnly(host.dir); },
                 [](ScriptedHost& host) { MakeWritable(host.dir); }, kMarking, "Pro.DAT", 1},
        ToldCase{"PictureRemovedAfterStart", TwoResults(), 1,
                 [](ScriptedHost& host) { return std::filesystem::remove(host.PathOf("ts4.jpg")); },
                 [](ScriptedHost& host) { host.WriteFile("ts4.jpg", "picture 4"); }, 4, "ts4.jpg",
                 3},
        // The start only looks for the file; the question finds that it is no picture.
        ToldCase{"PictureThatIsNoJpeg", TwoResults(), kBeforeStart,
                 [](ScriptedHost& host) {
                     host.WriteFile("ts7.jpg", "GIF89a");
                     return true;
                 },
                 [](ScriptedHost& host) { host.WriteFile("ts7.jpg", "picture 7"); }, 7, "ts7.jpg",
                 3}),
    [](const testing::TestParamInfo<ToldCase>& info) { return std::string(info.param.name); });

}  // namespace
