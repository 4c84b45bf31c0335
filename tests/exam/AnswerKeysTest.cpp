#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "exam/AnswerKeys.h"
#include "form/AccessibleNames.h"
#include "tests/exam/ExamFixture.h"

namespace {

// A key of ten answers, the rest the last one given.
std::vector<std::string> TenAnswers(std::vector<std::string> answers) {
    answers.resize(10, answers.back());
    return answers;
}

// The first answer of the key chooses the captions; `typed` is what the layout gave.
struct KeyRow {
    const char* name;
    const char* firstAnswer;
    std::string typed;
    std::string answered;  // the button that the key presses, "" for none
};
void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.name;
}

class KeyOfCaption : public ExamTest, public testing::WithParamInterface<KeyRow> {};

TEST_P(KeyOfCaption, PressesItsButtonOrNone) {
    Open(TenAnswers({GetParam().firstAnswer}));
    Click("Command9");
    ASSERT_TRUE(AnswerButtonsShown());
    const Control* button = AnswerButtonOfKey(form, "Command1", GetParam().typed);
    EXPECT_EQ(button ? std::string(button->Name) : "", GetParam().answered)
        << "captions " << testing::PrintToString(Captions());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOfCaption,
    testing::Values(
        KeyRow{"DigitFour", "3", "4", "Command4"}, KeyRow{"DigitEight", "3", "8", "Command8"},
        KeyRow{"DigitNineIsNoCaption", "3", "9", ""}, KeyRow{"DigitZero", "3", "0", ""},
        KeyRow{"CyrillicLetterOverDigits", "3", "а", ""},
        KeyRow{"LatinLetterOverDigits", "3", "f", ""},
        // Capital Cyrillic captions, the Cyrillic layout.
        KeyRow{"CyrillicBe", "Б", "б", "Command2"},
        KeyRow{"CyrillicBeShifted", "Б", "Б", "Command2"},
        KeyRow{"CyrillicE", "Б", "е", "Command6"}, KeyRow{"CyrillicZe", "Б", "з", "Command8"},
        // The same keys in the Latin layout.
        KeyRow{"LatinCommaIsBe", "Б", ",", "Command2"},
        KeyRow{"LatinShiftedCommaIsNothing", "Б", "<", ""},
        KeyRow{"LatinFIsA", "Б", "f", "Command1"}, KeyRow{"LatinCapitalFIsA", "Б", "F", "Command1"},
        KeyRow{"LatinDIsVe", "Б", "d", "Command3"}, KeyRow{"LatinUIsGe", "Б", "u", "Command4"},
        KeyRow{"LatinLIsDe", "Б", "l", "Command5"}, KeyRow{"LatinTIsE", "Б", "t", "Command6"},
        KeyRow{"LatinSemicolonIsZhe", "Б", ";", "Command7"},
        KeyRow{"LatinColonIsNothing", "Б", ":", ""}, KeyRow{"LatinPIsZe", "Б", "p", "Command8"},
        // Look-alikes are other keys: Latin "a" is the key of «Ф».
        KeyRow{"LatinAIsEf", "Б", "a", ""}, KeyRow{"LatinBIsI", "Б", "b", ""},
        KeyRow{"CyrillicYo", "Б", "ё", ""}, KeyRow{"DigitOverLetters", "Б", "1", ""},
        // Lowercase Cyrillic captions: «е» stands on the last button.
        KeyRow{"LowercaseE", "в", "е", "Command8"}, KeyRow{"LowercaseEByT", "в", "t", "Command8"},
        KeyRow{"LowercaseZhe", "в", "ж", "Command6"},
        KeyRow{"LowercaseZheBySemicolon", "в", ";", "Command6"},
        KeyRow{"LowercaseZeByCapital", "в", "З", "Command7"},
        // Latin captions, and the Cyrillic letter on each key.
        KeyRow{"LatinC", "C", "c", "Command3"}, KeyRow{"LatinCapitalC", "C", "C", "Command3"},
        KeyRow{"CyrillicEsIsC", "C", "с", "Command3"},
        KeyRow{"CyrillicEfIsA", "C", "ф", "Command1"}, KeyRow{"CyrillicIIsB", "C", "и", "Command2"},
        KeyRow{"CyrillicErIsH", "C", "р", "Command8"}, KeyRow{"LatinIIsNoCaption", "C", "i", ""},
        KeyRow{"CyrillicAIsF", "C", "а", "Command6"},
        KeyRow{"LowercaseLatinE", "e", "E", "Command5"},
        KeyRow{"CyrillicUIsE", "e", "у", "Command5"}, KeyRow{"CyrillicPeIsG", "e", "п", "Command7"},
        // Not one key's letter.
        KeyRow{"Nothing", "Б", "", ""}, KeyRow{"TwoLetters", "Б", "бв", ""},
        KeyRow{"Space", "Б", " ", ""}, KeyRow{"Enter", "Б", "\r", ""}),
    [](const testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

// The states in which a key answers nothing, the key of a shown caption included.
struct QuietRow {
    const char* name;
    std::function<void(ExamTest&)> reach;
    const char* focused;
};
void PrintTo(const QuietRow& row, std::ostream* out) {
    *out << row.name;
}

class QuietKey : public ExamTest, public testing::WithParamInterface<QuietRow> {};

TEST_P(QuietKey, AnswersNothing) {
    Open(TenAnswers({"б"}));
    GetParam().reach(*this);
    const Form before = form;
    const int16_t right = window.RightCount;
    Dispatch(window, {EventKind::Key, GetParam().focused, "б"});
    EXPECT_EQ(window.RightCount, right);
    EXPECT_EQ(form.BackColor, before.BackColor);
    EXPECT_EQ(form.AnswerResult.Count, before.AnswerResult.Count);
    EXPECT_EQ(AnswerButtonsShown(), before.Command1.Visible);
}

INSTANTIATE_TEST_SUITE_P(States, QuietKey,
                         testing::Values(
                             // At start the buttons are there, covered, in a disabled frame.
                             QuietRow{"BeforeTheStart", [](ExamTest&) {}, "Command9"},
                             QuietRow{"AfterTheAnswer",
                                      [](ExamTest& test) {
                                          test.Click("Command9");
                                          test.Click("Command2");  // «б»
                                      },
                                      "Command9"},
                             // The teacher's password box takes the key as text.
                             QuietRow{"TypedIntoABox",
                                      [](ExamTest& test) {
                                          test.Click("Command9");
                                          test.form.Text6.Visible = true;
                                      },
                                      "Text6"},
                             QuietRow{"ButtonDisabled",
                                      [](ExamTest& test) {
                                          test.Click("Command9");
                                          test.form.Command2.Enabled = false;
                                      },
                                      "Form1"}),
                         [](const testing::TestParamInfo<QuietRow>& info) {
                             return std::string(info.param.name);
                         });

// A key and a click of its button leave the window alike: colour, count, buttons, result told.
class KeyLikeClick : public ExamTest, public testing::WithParamInterface<const char*> {};

TEST_P(KeyLikeClick, LeavesTheWindowAsTheClick) {
    Open(TenAnswers({"в", "ж"}));
    Harness clicked;
    clicked.host.AddPictures();
    std::filesystem::copy_file(host.DataDirectory() / "CODE.DAT",
                               clicked.host.DataDirectory() / "CODE.DAT");
    clicked.host.QueueOk("Иванов Петр");
    clicked.Load();
    for (int question = 1; question <= 2; ++question) {
        Click("Command9");
        clicked.Click("Command9");
        Dispatch(window, {EventKind::Key, "Form1", GetParam()});
        const Control* button = nullptr;
        for (Control* candidate : AnswerButtons()) {
            if (KeyAnswers(candidate->Caption, GetParam())) {
                button = candidate;
            }
        }
        ASSERT_NE(button, nullptr);
        clicked.Click(std::string(button->Name));
        EXPECT_EQ(form.BackColor, clicked.form.BackColor) << question;
        EXPECT_EQ(window.RightCount, clicked.window.RightCount) << question;
        EXPECT_EQ(form.AnswerResult.Text, clicked.form.AnswerResult.Text) << question;
        EXPECT_EQ(form.Command1.Visible, clicked.form.Command1.Visible) << question;
        EXPECT_EQ(form.Command9.Visible, clicked.form.Command9.Visible) << question;
    }
    EXPECT_EQ(window.QuestionNo, 2);
}

// "d" is «в» (right, then wrong), ";" is «ж» (wrong, then right).
INSTANTIATE_TEST_SUITE_P(Keys, KeyLikeClick, testing::Values("d", ";", "в"));

// The question number takes the focus (a click on it) but no text: a key typed there answers.
TEST_F(ExamTest, AKeyInTheQuestionNumberBoxAnswers) {
    Open(TenAnswers({"б"}));
    Click("Command9");
    Dispatch(window, {EventKind::Key, "Text1", ","});
    EXPECT_EQ(window.RightCount, 1);
    EXPECT_FALSE(AnswerButtonsShown());
    EXPECT_EQ(form.Text1.Text, "1");
}

TEST_F(ExamTest, EachAnswerIsToldRightOrWrongUntilTheNextQuestion) {
    Open(TenAnswers({"б"}));
    EXPECT_EQ(AccessibleName(form, form.Command2), "Ответ Б") << "designed captions";
    Click("Command9");
    EXPECT_EQ(form.AnswerResult.Count, 0u);
    EXPECT_EQ(AccessibleName(form, form.Command2), "Ответ б");
    EXPECT_EQ(AccessibleName(form, form.Frame1), "Выберите правильный ответ");

    Press("б");
    EXPECT_EQ(form.AnswerResult.Text, "Верно");
    EXPECT_EQ(form.AnswerResult.Count, 1u);
    EXPECT_EQ(AccessibleName(form, form.Frame1), "Верно");
    EXPECT_EQ(form.BackColor, kGreen) << "the colour is still the designed one";

    Click("Command9");
    EXPECT_EQ(form.AnswerResult.Text, "");
    EXPECT_EQ(AccessibleName(form, form.Frame1), "Выберите правильный ответ");
    Press("а");
    EXPECT_EQ(form.AnswerResult.Text, "Неверно");
    EXPECT_EQ(form.BackColor, kRed);

    // The same result twice is told twice.
    Click("Command9");
    Press("в");
    EXPECT_EQ(form.AnswerResult.Text, "Неверно");
    EXPECT_EQ(form.AnswerResult.Count, 3u);
}

}  // namespace
