#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "storage/SlotCodec.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ReadOnly.h"
#include "tests/support/SlotBuilder.h"

// Bad files and faults of the machine, met the way a class meets them: two whole exams, with
// the restart and the protocol listing between them. Whatever is wrong, the program must not
// lose a result, must not touch a slot or file that is not its to write, must tell the user
// where the user has to act, and must go on once the fault is put right.

namespace {

// Steps of a run at which a fault can be laid or met: the click of Command9 that shows
// question n is step n.
constexpr int kNever = 0;
constexpr int kBeforeStart = -1;
constexpr int kMarking = 11;
constexpr int kRestart = 12;

// How long the teacher takes to put a fault right while the student waits: longer than the
// designed ten-minute limit.
constexpr double kRepairSeconds = 20 * 60;

const std::string kMarkCaption = "Результат тестирования";
const std::string kNextStudent = "Орлов Олег";

// A result slot as the program writes it.
Slot Result(const char* grade, const char* name, double stamp, int16_t counter = 0) {
    return Slot().Text("").Text(grade).Student(name).Stamp(stamp).Text("").Counter(counter);
}
// Pro.DAT as a class leaves it: results in slots 1 and 2, the counter raised to 3 by the
// restart after the second.
std::string TwoResults() {
    return Slots({Result("4", "Иванов Петр", 46386.4, 3), Result("3", "Петров Иван", 46386.5)});
}
// Three results and the counter as given: the program was closed before the third restart.
std::string ThreeResults(int16_t counter) {
    return Slots({Result("4", "Иванов Петр", 46386.4, counter), Result("3", "Петров Иван", 46386.5),
                  Result("5", "Сидорова Анна", 46386.6)});
}
// Two results, and a third in slot 3 as `third` lays it down; the counter stands at slot 3.
std::string WithDamagedThird(const std::string& third) {
    return Slots({Result("4", "Иванов Петр", 46386.4, 3), Result("3", "Петров Иван", 46386.5)}) +
           third;
}

class BadFiles : public ExamTest {
  protected:
    // The folder as the class left it: pictures, a key of ten "а", and the protocol given
    // ("" for none), plus whatever `extra` lays there.
    void Prepare(const std::string& protocol, const std::function<void(ScriptedHost&)>& extra) {
        host.AddPictures();
        WriteKey(Repeat("а"));
        if (!protocol.empty()) {
            host.WriteFile("Pro.DAT", protocol);
        }
        if (extra) {
            extra(host);
        }
        prepared_ = Folder();
    }

    // Every entry of the data folder: the bytes of a file, or a mark for anything else.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> entries;
        for (const std::string& name : EntryNames(host.dir)) {
            entries[name] = std::filesystem::is_regular_file(host.PathOf(name))
                                ? host.ReadFile(name)
                                : std::string("(no file)");
        }
        return entries;
    }

    void SignIn(const char* student, const std::string& minutes) {
        if (student != nullptr) {
            host.QueueOk(student);
        } else {
            host.QueueCancel();
        }
        Load();
        Type("Text2", minutes);
    }

    // One click of the user. When it meets the fault, the user has been told; the teacher
    // puts the fault right, and when the program did not move on the student waits for that
    // and clicks again.
    void Step(const std::string& button, int step, const std::function<bool()>& movedOn) {
        if (step == faultStep_) {
            LayFault();
        }
        const size_t before = host.messages.size();
        const auto folder = Folder();
        Click(button);
        const bool told =
            std::any_of(host.messages.begin() + static_cast<long>(before), host.messages.end(),
                        [](const auto& m) { return m.caption != kMarkCaption; });
        if (!told) {
            return;
        }
        toldAt_.push_back(step);
        EXPECT_EQ(Folder(), folder) << "the click that met the fault changed the folder";
        const bool stopped = !movedOn();
        if (repair_) {
            repair_(host);
        }
        if (stopped) {
            AdvanceSeconds(kRepairSeconds);
            Tick();
            Click(button);
        }
    }

    // A whole exam on the key of ten "а": `right` answers right, then the mark.
    void Exam(int right, double secondsPerQuestion) {
        for (int question = 1; question <= 10; ++question) {
            const int16_t shown = window.QuestionNo;
            Step("Command9", question, [&] { return window.QuestionNo != shown; });
            AdvanceSeconds(secondsPerQuestion);
            Tick();
            Press(question <= right ? "а" : "б");
        }
        Step("Command10", kMarking, [&] { return !form.Command10.Visible; });
    }

    void Restart() {
        host.QueueOk(kNextStudent);
        Step("Command11", kRestart, [&] { return !form.Command11.Visible; });
    }

    std::vector<std::string> Listing() {
        Click("Command16");
        std::vector<std::string> lines = form.List1.Items;
        Click("Command17");
        return lines;
    }

    // The run of a class: the first student's exam (seven right), the restart, the listing,
    // and the next student's exam (all right).
    void RunTwoExams(double secondsPerQuestion) {
        Exam(7, secondsPerQuestion);
        Restart();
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

    // Every message is a mark or the one error of the fault, met at step `told`, naming `file`.
    void ExpectTold(int told, const std::string& file) {
        std::vector<int> expected;
        if (told != kNever) {
            expected.push_back(told);
        }
        EXPECT_EQ(toldAt_, expected);
        for (const auto& message : host.messages) {
            if (message.caption == kMarkCaption) {
                EXPECT_EQ(message.icon, Icon::Information);
                continue;
            }
            EXPECT_EQ(message.icon, Icon::Warning) << message.text;
            EXPECT_EQ(message.caption, "Ошибка") << message.text;
            EXPECT_NE(message.text.find(file), std::string::npos) << message.text;
        }
    }

    // Nothing but Pro.DAT changed, and in Pro.DAT nothing but the two results of this run and
    // the counter of record 1: every other slot holds the bytes it held, a cut one included.
    void ExpectNothingElseChanged(int firstResult) {
        auto expected = prepared_;
        auto now = Folder();
        const std::string before = expected["Pro.DAT"];  // "" when there was none
        const std::string after = now["Pro.DAT"];
        expected.erase("Pro.DAT");
        now.erase("Pro.DAT");
        EXPECT_EQ(now, expected);
        EXPECT_EQ(after.size(), size_t{SlotLength} * static_cast<size_t>(firstResult + 1));
        for (size_t at = 0, k = 1; at < before.size(); at += SlotLength, ++k) {
            const std::string old = before.substr(at, SlotLength);
            if (static_cast<int>(k) == firstResult) {
                continue;
            }
            if (k == 1) {
                TestRecord was = Decoded(old);
                was.Counter = ProtocolSlot(1).Counter;
                EXPECT_EQ(Decoded(after.substr(0, SlotLength)), was) << "record 1";
                continue;
            }
            EXPECT_EQ(ToHex(after.substr(at, old.size())), ToHex(old)) << "slot " << k;
        }
    }

    static TestRecord Decoded(const std::string& bytes) {
        return DecodeSlot(
            std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }

    // A fault that a failing test left in place must not keep the folder from being removed.
    void TearDown() override {
        MakeWritable(host.dir);
        if (std::filesystem::is_regular_file(host.PathOf("Pro.DAT"))) {
            MakeWritable(host.PathOf("Pro.DAT"));
        }
    }

    void LayFault() {
        faultStep_ = kNever;  // once: the next exam passes the same steps
        if (!fault_(host)) {
            unlaid_ = true;
        }
    }

    // The fault of the run, laid just before step faultStep_.
    std::function<bool(ScriptedHost&)> fault_;
    int faultStep_ = kNever;
    bool unlaid_ = false;  // this machine cannot lay it
    std::function<void(ScriptedHost&)> repair_;
    std::vector<int> toldAt_;
    std::vector<std::string> listing_;

  private:
    std::map<std::string, std::string> prepared_;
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

class QuietlyHandled : public BadFiles, public testing::WithParamInterface<QuietCase> {};

TEST_P(QuietlyHandled, KeepsEveryResultAndTouchesNoOtherSlot) {
    const QuietCase& row = GetParam();
    Prepare(row.protocol, row.extra);
    SignIn(row.student, row.minutes);
    RunTwoExams(row.secondsPerQuestion);

    ExpectTold(kNever, "");
    ExpectResults(row.firstResult, row.storedName);
    ExpectNothingElseChanged(row.firstResult);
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
        QuietCase{"NameOutsideWindows1251", TwoResults(), nullptr, "Zoë 😀", "10", 30, "Zo? ?", 3},
        // Seventeen characters fit a result slot; the eighteenth gives way.
        QuietCase{"NameOfEighteenCharacters", TwoResults(), nullptr, "Кузнецова Светлана", "10", 30,
                  "Кузнецова Светлан", 3},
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

class ToldToTheUser : public BadFiles, public testing::WithParamInterface<ToldCase> {};

TEST_P(ToldToTheUser, AndTheClassGoesOnOnceItIsPutRight) {
    const ToldCase& row = GetParam();
    Prepare(row.protocol, nullptr);
    fault_ = row.fault;
    faultStep_ = row.laidBefore;
    repair_ = row.repair;
    if (faultStep_ == kBeforeStart) {
        LayFault();
    }
    SignIn("Иванов Петр", "10");
    RunTwoExams(30);
    if (unlaid_) {
        GTEST_SKIP() << "this machine cannot lay the fault for this user";
    }

    ExpectTold(row.told, row.file);
    ExpectResults(row.firstResult, "Иванов Петр");
    ExpectNothingElseChanged(row.firstResult);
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
