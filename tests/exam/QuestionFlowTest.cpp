/*
 * Drives the exam window through a scripted form and host and checks what a student meets from the
 * first question to the mark. A test opens the window with a key of ten answers, then alternates a
 * click on Command9, which shows a question, with an answer given by caption through Press or by
 * button name through Click. Results are read back from the fixture's window, form and host. The
 * parameterized suites repeat this cycle for different kinds of keys and for pictures that cannot
 * be loaded, and some tests break a file between two clicks, since the window reads it again when
 * the next question is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/exam/ExamFixture.h"

namespace {

const std::vector<std::string> kUpperCyrillic = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};
const std::vector<std::string> kLowerCyrillic = {"а", "б", "в", "г", "д", "ж", "з", "е"};
const std::vector<std::string> kDigits = {"1", "2", "3", "4", "5", "6", "7", "8"};
const std::vector<std::string> kUpperLatin = {"A", "B", "C", "D", "E", "F", "G", "H"};
const std::vector<std::string> kLowerLatin = {"a", "b", "c", "d", "e", "f", "g", "h"};

std::string PictureFile(const Form& form) {
    // The cast gives nullptr both when no picture is set and when it is of another type, so either
    // case reads as an empty name and cannot match one such as ts4.jpg.
    const auto* picture =
        dynamic_cast<const ScriptedHost::ScriptedPicture*>(form.Picture1.Picture.get());
    return picture == nullptr ? "" : picture->file;
}

class QuestionFlow : public ExamTest {};

TEST_F(QuestionFlow, AWholeExamPassesThroughItsStates) {
    const std::vector<std::string> key = {"в", "е", "ж", "а", "б", "в", "г", "д", "з", "е"};
    Open(key);
    EXPECT_EQ(window.QuestionNo, 0);
    EXPECT_EQ(form.Command9.Caption, "Начать экзамен");
    EXPECT_FALSE(form.Frame1.Enabled);
    EXPECT_EQ(form.Timer1.Interval, 0);

    for (int question = 1; question <= 10; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        Click("Command9");
        EXPECT_EQ(window.QuestionNo, question);
        EXPECT_EQ(form.Text1.Text, std::to_string(question));
        EXPECT_EQ(form.ProgressBar1.Value, question);
        EXPECT_EQ(PictureFile(form), "ts" + std::to_string(question) + ".jpg");
        EXPECT_EQ(form.Frame1.Caption, "Выберите правильный ответ");
        EXPECT_TRUE(form.Frame1.Enabled);
        EXPECT_TRUE(form.Label1.Visible && form.Text1.Visible);
        EXPECT_FALSE(form.Text2.Visible || form.Label4.Visible);
        EXPECT_TRUE(form.Timer1.Enabled);
        EXPECT_EQ(form.Timer1.Interval, 500);
        EXPECT_TRUE(AnswerButtonsShown());
        // Command9 is hidden while a question is open, so the next one cannot be asked for before
        // an answer; its caption has already changed from the opening one.
        EXPECT_FALSE(form.Command9.Visible);
        EXPECT_EQ(form.Command9.Caption, "Далее");
        EXPECT_FALSE(form.Command10.Visible);
        EXPECT_TRUE(host.messages.empty());

        // Questions count from 1 and the key from 0, so question 1 takes key[0], "в". Each answer
        // given is the right one, which is why RightCount keeps step with the question number.
        Press(key[question - 1]);
        EXPECT_EQ(window.RightCount, question);
        EXPECT_EQ(form.BackColor, kGreen);
        for (const Control* button : AnswerButtons()) {
            EXPECT_FALSE(button->Visible) << button->Name;
        }
        EXPECT_TRUE(form.Timer1.Enabled);
        // Answers 1 to 9 bring back Command9; after the tenth it stays hidden and Command10
        // appears instead.
        EXPECT_EQ(form.Command9.Visible, question < 10);
        EXPECT_EQ(form.Command10.Visible, question == 10);
    }
    EXPECT_EQ(form.FocusRequest, "Command10");
    EXPECT_FALSE(form.Command11.Visible);
}

// The keyboard's way through the test: each question shown gives the focus to the first answer
// button, each answer to "Далее", the last to the mark button. A key read that fails leaves
// the focus where it was.
TEST_F(QuestionFlow, TheFocusGoesToTheAnswersThenToNextThenToTheMark) {
    Open(Repeat("а"));
    for (int question = 1; question <= 10; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        form.FocusRequest.clear();  // as the host does when it has moved the focus
        Click("Command9");
        EXPECT_EQ(form.FocusRequest, "Command1");
        // A control that is hidden or disabled, or sits in a disabled frame, cannot take the
        // focus, so the request is only of use if all three hold.
        EXPECT_TRUE(form.Command1.Visible && form.Command1.Enabled && form.Frame1.Enabled);
        form.FocusRequest.clear();
        // The key holds nothing but "а", so odd questions are answered wrong and even ones right:
        // the focus has to move on in both cases.
        Press(question % 2 == 0 ? "а" : "б");
        EXPECT_EQ(form.FocusRequest, question < 10 ? "Command9" : "Command10");
    }
    EXPECT_FALSE(form.Command9.Visible);
}

TEST_F(QuestionFlow, ANextQuestionThatCannotBeShownMovesNoFocus) {
    Open(Repeat("а"));
    Click("Command9");
    Press("а");
    // The answer just given has left a request for Command9 here; unless it is cleared, the check
    // for an empty request below would fail on that old value.
    form.FocusRequest.clear();
    std::filesystem::remove(host.PathOf("CODE.DAT"));
    // A directory under the key's name makes the read fail whatever rights the test runs with,
    // which taking away file permissions would not do for an administrator.
    std::filesystem::create_directory(host.PathOf("CODE.DAT"));
    Click("Command9");
    ASSERT_FALSE(host.messages.empty()) << "the key could not be read";
    EXPECT_EQ(form.FocusRequest, "");
    EXPECT_TRUE(form.Command9.Visible);
}

struct CaptionCase {
    const char* name;
    std::string firstAnswer;
    std::vector<std::string> captions;
};
// GoogleTest finds this overload through the namespace of its argument and prints the row's name
// in failure messages instead of a dump of its bytes.
void PrintTo(const CaptionCase& row, std::ostream* out) {
    *out << row.name;
}

class CaptionsOfTheKey : public ExamTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionsOfTheKey, ComeFromTheFirstAnswerForAllTenQuestions) {
    Open(Repeat(GetParam().firstAnswer));
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        // An ASSERT ends the test at the first wrong set of captions, so one fault is not reported
        // ten times over.
        ASSERT_EQ(Captions(), GetParam().captions) << "question " << question;
        // The captions differ from row to row, so the answer is given by button name. Whether it
        // is right does not matter here; it only opens the way to the next question.
        Click("Command1");
    }
}

// The answers sit at different places in their sets, to show that the kind of character picks the
// set and not its position: "h" is the last caption of its row, yet the buttons still start at
// "a".
INSTANTIATE_TEST_SUITE_P(FirstAnswers, CaptionsOfTheKey,
                         testing::Values(CaptionCase{"Digit", "4", kDigits},
                                         CaptionCase{"CapitalCyrillic", "Г", kUpperCyrillic},
                                         CaptionCase{"LowercaseCyrillic", "в", kLowerCyrillic},
                                         CaptionCase{"CapitalLatin", "C", kUpperLatin},
                                         CaptionCase{"LowercaseLatin", "h", kLowerLatin}),
                         [](const testing::TestParamInfo<CaptionCase>& info) {
                             // GoogleTest takes only ASCII letters, digits and underscores in
                             // these names and wants them unique, so each row carries a Latin name
                             // besides its Cyrillic data.
                             return std::string(info.param.name);
                         });

// In kLowerCyrillic "е" stands eighth, after "з", and "ж" sixth. Questions 1 to 8 all want "е"
// while the clicks walk from the first button to the eighth, so the count stays 0 until question 8
// and then becomes 1.
TEST_F(QuestionFlow, LowercaseEIsRightOnlyOnTheLastButtonAndZheOnTheSixth) {
    std::vector<std::string> key = Repeat("е");
    key[8] = "ж";
    key[9] = "ж";
    Open(key);
    const auto buttons = AnswerButtons();
    for (int question = 1; question <= 8; ++question) {
        Click("Command9");
        Click(std::string(buttons[question - 1]->Name));
        EXPECT_EQ(window.RightCount, question == 8 ? 1 : 0) << "Command" << question;
    }
    Click("Command9");
    // Question 9 wants "ж". In plain alphabetical order it would be on the seventh button, but
    // that one holds "з", so the count stays at 1; question 10 then finds "ж" on the sixth.
    Click("Command7");
    EXPECT_EQ(window.RightCount, 1);
    Click("Command9");
    Click("Command6");
    EXPECT_EQ(window.RightCount, 2);
}

struct WrappedKey {
    const char* name;
    std::vector<std::string> typed;   // as the teacher typed them
    std::vector<std::string> judged;  // the answers that are right
    std::vector<std::string> captions;
};
void PrintTo(const WrappedKey& row, std::ostream* out) {
    *out << row.name;
}

class WrappedAnswers : public ExamTest, public testing::WithParamInterface<WrappedKey> {};

// The first six questions are answered right and the last four with a neighbouring button, so a
// total of 6 shows both that right answers count and that wrong ones do not.
TEST_P(WrappedAnswers, AreJudgedRightOnTheirButtons) {
    const WrappedKey& key = GetParam();
    Open(key.typed);
    for (int question = 1; question <= 10; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        Click("Command9");
        ASSERT_EQ(Captions(), key.captions);
        const std::string& right = key.judged[question - 1];
        EXPECT_EQ(window.CurrentAnswer, right);
        if (question <= 6) {
            Press(right);
        } else {
            // The button to the right of the right one (the leftmost after the last).
            size_t at = 0;
            // The search stops at index 7 even without a match, so the index stays within the
            // eight captions.
            while (at < 7 && key.captions[at] != right) {
                ++at;
            }
            // With the digit key, question 8 wants "7", found at 6, and presses "8"; question 9
            // wants "8", found at 7, and wraps round to index 0, which is "1".
            Press(key.captions[(at + 1) % 8]);
        }
    }
    EXPECT_EQ(window.RightCount, 6);
}

// Both keys use every caption of their set at least once. The digit key opens with "8", so its
// captions are worked out from the last of the set.
const std::vector<std::string> kCyrillicKey = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "А", "З"};
const std::vector<std::string> kDigitKey = {"8", "1", "2", "3", "4", "5", "6", "7", "8", "1"};

INSTANTIATE_TEST_SUITE_P(
    Keys, WrappedAnswers,
    testing::Values(WrappedKey{"CapitalCyrillic", kCyrillicKey, kCyrillicKey, kUpperCyrillic},
                    WrappedKey{"Digits", kDigitKey, kDigitKey, kDigits},
                    // Stored as they stand: a key written by an earlier version with its own
                    // wrapping characters.
                    WrappedKey{"WrappedByAnEarlierVersion",
                               {"<<<8>>>>", "<<<1>>>>", "<<<2>>>>", "<<<3>>>>", "<<<4>>>>",
                                "<<<5>>>>", "<<<6>>>>", "<<<7>>>>", "<<<8>>>>", "<<<1>>>>"},
                               kDigitKey,
                               kDigits}),
    [](const testing::TestParamInfo<WrappedKey>& info) { return std::string(info.param.name); });

TEST_F(QuestionFlow, CapitalCyrillicAnswersStayWrappedOnDisk) {
    Open(Repeat("Ж"));
    Click("Command9");
    EXPECT_NE(window.Answers[1], "Ж");
    // The stored answer must contain the letter without being equal to it, which leaves the
    // wrapping characters open; CurrentAnswer holds the bare letter that matches a caption.
    EXPECT_NE(window.Answers[1].find("Ж"), std::string::npos);
    EXPECT_EQ(window.CurrentAnswer, "Ж");
}

// The colour changes when an answer is judged and not when a question is shown, so between
// questions it still tells how the last answer went.
TEST_F(QuestionFlow, RedStaysThroughTheNextQuestionsUntilARightAnswer) {
    Open(Repeat("a"));
    Click("Command9");
    Press("b");
    EXPECT_EQ(form.BackColor, kRed);
    Click("Command9");
    EXPECT_EQ(form.BackColor, kRed);
    Press("c");
    Click("Command9");
    EXPECT_EQ(form.BackColor, kRed);
    Press("a");
    EXPECT_EQ(form.BackColor, kGreen);
    Click("Command9");
    Press("h");
    EXPECT_EQ(form.BackColor, kRed);
}

TEST_F(QuestionFlow, TheNextQuestionClosesAnOpenProtocolAndKeepsItsLines) {
    Open(Repeat("a"));
    Click("Command16");
    ASSERT_TRUE(form.List1.Visible);
    const std::vector<std::string> lines = form.List1.Items;
    // Two empty lists would compare equal at the end, so the protocol must have lines for that
    // comparison to mean anything.
    ASSERT_FALSE(lines.empty());

    Click("Command9");
    EXPECT_FALSE(form.List1.Visible);
    EXPECT_FALSE(form.Command17.Visible);
    EXPECT_TRUE(form.Command16.Visible);
    EXPECT_EQ(form.List1.Items, lines);
}

struct BrokenPicture {
    const char* name;
    bool removed;  // else its contents are no picture
};
void PrintTo(const BrokenPicture& row, std::ostream* out) {
    *out << row.name;
}

class QuestionPicture : public ExamTest, public testing::WithParamInterface<BrokenPicture> {};

TEST_P(QuestionPicture, ThatCannotBeLoadedIsNamedAndTheQuestionGoesOn) {
    Open(Repeat("a"));
    for (int question = 1; question <= 3; ++question) {
        Click("Command9");
        Press("a");
    }
    if (GetParam().removed) {
        std::filesystem::remove(host.PathOf("ts4.jpg"));
    } else {
        // The contents open with a GIF signature but no image data follows.
        host.WriteFile("ts4.jpg", "GIF89a damaged");
    }
    Click("Command9");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Не удалось открыть рисунок ts4.jpg.");
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_EQ(form.Picture1.Picture, nullptr);  // not the picture of question 3
    EXPECT_EQ(window.QuestionNo, 4);
    EXPECT_TRUE(AnswerButtonsShown());
    Press("a");
    Click("Command9");
    EXPECT_EQ(PictureFile(form), "ts5.jpg");
    EXPECT_EQ(window.RightCount, 4);
    EXPECT_EQ(host.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, QuestionPicture,
                         testing::Values(BrokenPicture{"Removed", true},
                                         BrokenPicture{"Damaged", false}),
                         [](const testing::TestParamInfo<BrokenPicture>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(QuestionFlow, AKeyThatCannotBeReadIsReportedAndNoQuestionShown) {
    Open(Repeat("a"));
    std::filesystem::remove(host.PathOf("CODE.DAT"));
    std::filesystem::create_directory(host.PathOf("CODE.DAT"));
    Click("Command9");

    // This has to be an ASSERT, because the lines below index messages[0], which does not exist if
    // nothing was reported.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_FALSE(host.messages[0].text.empty());
    // The number stays at 0 and Command9 stays visible: the failed click leaves the exam where it
    // was before the first question.
    EXPECT_EQ(window.QuestionNo, 0);
    EXPECT_TRUE(form.Command9.Visible);
}

}  // namespace
