#include "tests/e2e/DesktopTest.h"
#include "tests/support/SlotBuilder.h"

namespace {

using EndToEnd = DesktopTest;

constexpr int kWrongQuestion = 7;  // answered with button 1 instead of 5

TEST_F(EndToEnd, TwoStudentsInTheRealWindow) {
    ProgramOnScreen program(Screen(), Folder());
    program.SignIn("Сидорова Анна");
    program.FindWindow();
    Screen().Screenshot("signed-in");

    program.StartExam();
    for (int question = 1; question <= 10; ++question) {
        if (question > 1) {
            program.Next();
        }
        const bool wrong = question == kWrongQuestion;
        program.Answer(wrong ? 1 : kSampleRightButtons[question - 1]);
        if (wrong) {
            EXPECT_TRUE(IsRed(program.WindowColour())) << "after the wrong answer";
            Screen().Screenshot("wrong-answer");
        } else {
            EXPECT_TRUE(IsGreen(program.WindowColour())) << "after answer " << question;
        }
    }
    Screen().Screenshot("ten-answered");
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

    program.ChooseMenu("wih");
    EXPECT_EQ(program.WaitForEnd(), 0) << "Выход ends the program normally";
    Screen().Screenshot("ended");
    EXPECT_TRUE(Screen().Windows(program.Pid()).empty());
}

}  // namespace
