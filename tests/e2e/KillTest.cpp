#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "storage/AnswerJournal.h"
#include "tests/e2e/DesktopTest.h"

namespace {

using KilledProgram = DesktopTest;

// Where the exam stands when the program is killed, and who takes it.
struct KillStage {
    const char* stage;
    const char* student;
    int answered;    // questions answered; below 10 the next question is on screen
    bool marked;     // the mark taken and its message closed
    bool restarted;  // "Начать заново", and the next student signed in
};

constexpr KillStage kStages[] = {
    {"after-sign-in", "Аксенов Олег", 0, false, false},
    {"during-a-question", "Белова Вера", 3, false, false},
    {"after-the-mark", "Волков Юрий", 10, true, false},
    {"after-the-restart", "Гусева Нина", 10, true, true},
};

std::string ProtocolBytes(const std::filesystem::path& file) {
    return std::filesystem::exists(file) ? FileBytes(file) : std::string();
}

// The answers given so far, as the answer journal must hold them: who, which question, and the
// protocol slot of the result (0 while the exam is not marked). Every answer is a right one.
struct GivenAnswer {
    std::string student;
    int question;
    int slot;
    bool operator==(const GivenAnswer&) const = default;
};
void PrintTo(const GivenAnswer& given, std::ostream* out) {
    *out << given.student << " q" << given.question << " slot " << given.slot;
}

void Given(std::vector<GivenAnswer>& given, const std::string& student, int answered, int slot) {
    for (int question = 1; question <= answered; ++question) {
        given.push_back({student, question, slot});
    }
}

void ExpectJournal(const std::filesystem::path& folder, const std::vector<GivenAnswer>& given) {
    JournalContents journal;
    std::string error;
    ASSERT_TRUE(ReadAnswerJournal(folder, journal, error)) << error;
    EXPECT_EQ(journal.skipped, 0);
    std::vector<GivenAnswer> found;
    for (const JournalEntry& entry : journal.entries) {
        found.push_back({entry.student, entry.question, entry.slot});
        EXPECT_TRUE(entry.right && !entry.timedOut && !entry.answer.empty())
            << entry.student << " q" << entry.question << " «" << entry.answer << "»";
        EXPECT_FALSE(entry.computer.empty());
    }
    EXPECT_EQ(found, given);
}

void Reach(const KillStage& stage, ProgramOnScreen& program, ExpectedProtocol& protocol,
           const std::filesystem::path& file) {
    if (stage.answered == 0) {
        return;
    }
    program.StartExam();
    for (int question = 1; question <= stage.answered; ++question) {
        if (question > 1) {
            program.Next();
        }
        program.Answer(kSampleRightButtons[question - 1]);
    }
    if (stage.answered < 10) {
        program.Next();
        program.WaitForAnswerButtons();
    }
    if (stage.marked) {
        protocol.Recorded("5", stage.student, TakeMark(program, file, protocol.NextSlot()));
    }
    if (stage.restarted) {
        program.Click("Command11");
        program.SignIn("Дьяков Лев");
        protocol.Restarted();
    }
}

// With CLASS_WRITE_DELAY_MS set, every write of the Qt program waits that long first, like a
// write to a busy share.
Environment WritesAsAsked() {
#ifdef SLOW_WRITES
    if (const char* delay = std::getenv("CLASS_WRITE_DELAY_MS")) {
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        return {{"LD_PRELOAD", SLOW_WRITES},
                {"CLASS_WRITE_DELAY_MS", delay},
                {"ASAN_OPTIONS",
                 std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0"}};
    }
#endif
    return {};
}

// Each run starts on what the runs before left: it must list every result recorded before
// its predecessor was killed, and record its own result after them.
TEST_F(KilledProgram, LosesNoResultRecordedBeforeTheKill) {
    const auto file = DataFile("Pro.DAT");
    ExpectedProtocol protocol;
    std::vector<GivenAnswer> given;
    for (const KillStage& stage : kStages) {
        SCOPED_TRACE(stage.stage);
        ProgramOnScreen program(Screen(), Tested(), Folder(), WritesAsAsked());
        program.SignIn(stage.student);
        program.FindWindow();
        EXPECT_EQ(ListProtocol(program, Screen()), protocol.Listing(ProtocolBytes(file)));

        const int slot = stage.marked ? protocol.NextSlot() : 0;
        Reach(stage, program, protocol, file);
        Given(given, stage.student, stage.answered, slot);
        Screen().Screenshot(std::string("before-kill-") + stage.stage);
        program.Kill();
        const int status = program.WaitForEnd();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        protocol.Check(FileBytes(file));
        ExpectJournal(Folder(), given);
    }

    ProgramOnScreen program(Screen(), Tested(), Folder(), WritesAsAsked());
    program.SignIn("Егорова Ирина");
    program.FindWindow();
    EXPECT_EQ(ListProtocol(program, Screen()), protocol.Listing(FileBytes(file)));
    TakeExam(program, kSampleRightButtons);
    Given(given, "Егорова Ирина", 10, protocol.NextSlot());
    protocol.Recorded("5", "Егорова Ирина", TakeMark(program, file, protocol.NextSlot()));
    protocol.Check(FileBytes(file));
    ExpectJournal(Folder(), given);
}

}  // namespace
