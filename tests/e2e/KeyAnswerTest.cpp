#include "tests/e2e/DesktopTest.h"

namespace {

using KeyAnswers = DesktopTest;

// The sample's captions are «А» … «З»; the keyboard is in its Latin layout, so each letter is
// pressed on its key of the Cyrillic layout: «Б» on ",", «Г» on "u", «А» on "f", «В» on "d".
TEST_F(KeyAnswers, AKeyColoursTheWindowAsAClickOnItsButton) {
    ProgramOnScreen program(Screen(), Tested(), Folder());
    program.SignIn("Орлова Дарья");
    program.FindWindow();
    program.StartExam();
    ASSERT_EQ(kSampleRightButtons[0], 2);
    program.AnswerByKey("comma");
    EXPECT_TRUE(IsGreen(program.WindowColour())) << "«Б», the right answer to question 1";

    program.Next();
    ASSERT_NE(kSampleRightButtons[1], 1);
    program.AnswerByKey("f");
    EXPECT_TRUE(IsRed(program.WindowColour())) << "«А», a wrong answer to question 2";
    Screen().Screenshot("wrong-answer-by-key");

    program.Next();
    ASSERT_EQ(kSampleRightButtons[2], 3);
    program.AnswerByKey("d");
    EXPECT_TRUE(IsGreen(program.WindowColour())) << "«В», the right answer to question 3";
    Screen().Screenshot("right-answer-by-key");
}

}  // namespace
