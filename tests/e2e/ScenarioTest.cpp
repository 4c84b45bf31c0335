#include <sys/wait.h>

#include <stdexcept>
#include <thread>

#include "export/ClassReport.h"
#include "export/ProtocolResults.h"
#include "export/ReportHtml.h"
#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"
#include "tests/e2e/DesktopTest.h"
#include "tests/support/SlotBuilder.h"

namespace {

using EndToEnd = DesktopTest;

constexpr int kWrongQuestion = 7;  // answered with button 1 instead of 5
const std::string kPassword = "Учитель7";
// The teacher's new key: digits, each on the button of that number.
const std::array<std::string, 10> kNewKey = {"2", "7", "1", "8", "4", "5", "3", "6", "1", "8"};

// The sample answered on screen, every question right but one; the window shows red after
// the wrong answer and green after every right one.
void AnswerSampleWithOneWrong(ProgramOnScreen& program, Desktop& screen) {
    program.StartExam();
    for (int question = 1; question <= 10; ++question) {
        if (question > 1) {
            program.Next();
        }
        if (question == 1) {
            program.WaitForAnswerButtons();
            screen.Screenshot("question");
        }
        const bool wrong = question == kWrongQuestion;
        program.Answer(wrong ? 1 : kSampleRightButtons[question - 1]);
        if (wrong) {
            EXPECT_TRUE(IsRed(program.WindowColour())) << "after the wrong answer";
            screen.Screenshot("wrong-answer");
        } else {
            EXPECT_TRUE(IsGreen(program.WindowColour())) << "after answer " << question;
        }
    }
    screen.Screenshot("ten-answered");
}

// No password is set yet: the old-password box is edited back to empty, which shows its Ok.
void SetFirstPassword(ProgramOnScreen& program, Desktop& screen) {
    program.ChooseMenu("Password");
    program.TypeInto("Text3", "x");
    program.Keys("BackSpace");
    screen.Screenshot("old-password");
    program.Click("Command14");
    program.TypeInto("Text4", kPassword);
    screen.Screenshot("new-password");
    program.Click("Command15");
}

void EnterNewKey(ProgramOnScreen& program, Desktop& screen) {
    program.ChooseMenu("New");
    program.TypeInto("Text5", kPassword);
    screen.Screenshot("new-test-password");
    program.Click("Command13");
    for (size_t i = 0; i < kNewKey.size(); ++i) {
        program.AnswerPrompt(kKeyPromptTitle, kNewKey[i], i == 0 ? "key-answer-1" : "");
    }
}

// The program puts the new key in place of the old one whole, after the last prompt closed.
void WaitForNewKey(const std::filesystem::path& file, const std::string& oldKey) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (FileBytes(file) == oldKey) {
        if (std::chrono::steady_clock::now() >= end) {
            throw std::runtime_error(file.filename().string() + " still holds the old key");
        }
        std::this_thread::sleep_for(20ms);
    }
}

std::string NewKeyFile() {
    std::string file;
    for (const std::string& answer : kNewKey) {
        // Digit answers are kept wrapped, as key files in use hold them.
        file += Slot()
                    .Text("Щ#[" + answer + "]#Щщ")
                    .Text("")
                    .NoStudent()
                    .Stamp(0)
                    .Text("")
                    .Counter(0)
                    .Bytes();
    }
    return file;
}

// The program's report (`--report`) of what its window left in the folder: the page that the
// answers and the results make, byte for byte, whichever program wrote them.
void ExpectTheReportOfTheAnswers(const TestedProgram& tested, Desktop& screen,
                                 const std::filesystem::path& folder) {
    ChildSetup setup =
        tested.Start(screen.ProgramEnvironment(), folder, screen.Artefacts() / "report.log");
    setup.args.push_back("--report");
    Child run(setup);
    const std::optional<int> status = run.WaitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "the report did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;

    JournalContents journal;
    ProtocolResults protocol;
    std::string error;
    ASSERT_TRUE(ReadAnswerJournal(folder, journal, error)) << error;
    ASSERT_TRUE(ReadProtocolResults(folder, protocol, error)) << error;
    const ReportData report = MakeClassReport(journal.entries, protocol.results);
    // The sample's key, then the teacher's: two tests of one student each.
    ASSERT_EQ(report.tests.size(), 2u);
    ASSERT_EQ(report.tests[0].students.size(), 1u);
    EXPECT_EQ(report.tests[0].students[0].student, "Сидорова Анна");
    EXPECT_EQ(report.tests[0].students[0].right, 9);
    EXPECT_EQ(report.tests[0].students[0].mark, 4);
    EXPECT_EQ(report.tests[0].students[0].cells[kWrongQuestion - 1].outcome, Outcome::Wrong);
    ASSERT_EQ(report.tests[1].students.size(), 1u);
    EXPECT_EQ(report.tests[1].students[0].right, 10);
    EXPECT_EQ(report.tests[1].students[0].mark, 5);
    EXPECT_EQ(FileBytes(folder / PathFromUtf8("Отчёт.html")),
              ReportHtml(report, Utf8FromPath(folder.filename())));
}

TEST_F(EndToEnd, StudentsAndTeacherInTheRealWindow) {
    ProgramOnScreen program(Screen(), Tested(), Folder());
    program.SignIn("Сидорова Анна", "sign-in");
    program.FindWindow();
    Screen().Screenshot("signed-in");

    AnswerSampleWithOneWrong(program, Screen());
    ExpectedProtocol protocol;
    protocol.Recorded("4", "Сидорова Анна", TakeMark(program, DataFile("Pro.DAT"), 1));
    Screen().Screenshot("marked");
    protocol.Check(FileBytes(DataFile("Pro.DAT")));

    program.Click("Command11");
    program.SignIn("Петров Иван");
    protocol.Restarted();
    const std::string afterRestart = FileBytes(DataFile("Pro.DAT"));
    protocol.Check(afterRestart);
    EXPECT_EQ(ListProtocol(program, Screen()), protocol.Listing(afterRestart));

    SetFirstPassword(program, Screen());
    WaitForRecord(
        DataFile("Pasw.DAT"), 1,
        [](const TestRecord& record) { return record.PasswordText == kPassword; },
        "the new password");
    EXPECT_EQ(
        ToHex(FileBytes(DataFile("Pasw.DAT"))),
        ToHex(Slot().Text("").Text("").NoStudent().Stamp(0).Text(kPassword).Counter(0).Bytes()));

    const std::string oldKey = FileBytes(DataFile("CODE.DAT"));
    EnterNewKey(program, Screen());
    WaitForNewKey(DataFile("CODE.DAT"), oldKey);
    EXPECT_EQ(ToHex(FileBytes(DataFile("CODE.DAT"))), ToHex(NewKeyFile()));

    // The new key's digits caption the buttons; entering the key signed in the control test.
    std::array<int, 10> buttons{};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = std::stoi(kNewKey[i]);
    }
    TakeExam(program, buttons, &Screen());
    EXPECT_TRUE(IsGreen(program.WindowColour()));
    Screen().Screenshot("new-key-answered");
    protocol.Recorded("5", "Конрольный тест", TakeMark(program, DataFile("Pro.DAT"), 2));
    protocol.Check(FileBytes(DataFile("Pro.DAT")));

    program.ChooseMenu("wih");
    EXPECT_EQ(program.WaitForEnd(), 0) << "Выход ends the program normally";
    Screen().Screenshot("ended");

    ExpectTheReportOfTheAnswers(Tested(), Screen(), Folder());
}

// A folder in the journal's place: the student sees nothing of it during the test; after the
// mark one box says that the answers were not all kept, and the result is in the protocol.
TEST_F(EndToEnd, AJournalThatCannotBeWrittenIsToldOnceAfterTheMark) {
    std::filesystem::create_directory(DataFile("Answers.DAT"));
    ProgramOnScreen program(Screen(), Tested(), Folder());
    program.SignIn("Орлов Олег");
    program.FindWindow();
    TakeExam(program, kSampleRightButtons);
    program.Click("Command10");
    program.CloseMessage(kMarkTitle, "mark");
    program.CloseMessage("Ошибка", "journal-not-written");
    WaitForResult(DataFile("Pro.DAT"), 1);
    ExpectedProtocol protocol;
    protocol.Recorded("5", "Орлов Олег", {SecondsNow() - 120, SecondsNow()});
    protocol.Check(FileBytes(DataFile("Pro.DAT")));
    EXPECT_TRUE(std::filesystem::is_directory(DataFile("Answers.DAT")));
    std::filesystem::remove(DataFile("Answers.DAT"));  // the data files are kept, not folders
}

}  // namespace
