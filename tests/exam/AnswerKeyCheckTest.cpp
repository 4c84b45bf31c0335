/*
 * Writes CODE.DAT slot by slot, spoils it in its answers or in its layout, and plays the exam on
 * it through a scripted host that records the messages. One table of bad keys is met at the start
 * of the exam; another set of changes is made to a good key after three answered questions. In
 * both, the click on Command9 must be refused with a message and leave the question number as it
 * was. A good key is then written and the same button must carry on from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/exam/ExamFixture.h"
#include "tests/support/SlotBuilder.h"

// A key that the exam cannot judge against (answers of more than one caption set, a missing
// answer, a slot that does not decode) is said, naming CODE.DAT and what the teacher does, and
// no question is shown on it: not at the start, and not at a «Далее» after it went bad.

namespace {

Slot KeySlot(const std::string& answer) {
    return Slot().Text(answer).Text("").NoStudent().Stamp(0).Text("").Counter(0);
}

// CODE.DAT of these answers, stored as they are, one slot each.
std::string KeyBytes(const std::vector<std::string>& answers) {
    std::string bytes;
    for (const std::string& answer : answers) {
        bytes += KeySlot(answer).Bytes();
    }
    return bytes;
}

std::vector<std::string> Ten(const std::string& answer) {
    return std::vector<std::string>(10, answer);
}

// `question` counts from 1, as in the messages, and must be from 1 to 10: the index is not
// checked.
std::vector<std::string> TenWith(const std::string& answer, int question,
                                 const std::string& other) {
    std::vector<std::string> answers = Ten(answer);
    answers[question - 1] = other;
    return answers;
}

// Ten "а" with slot `question` replaced by these bytes.
std::string KeyWithSlot(int question, const Slot& slot) {
    std::string bytes = KeyBytes(Ten("а"));
    // Slots lie back to back, SlotLength bytes apart, so slot 4 starts at 3 * SlotLength. The
    // other nine keep their places only if the new slot is as long as the one it replaces.
    bytes.replace(static_cast<size_t>(question - 1) * SlotLength, SlotLength, slot.Bytes());
    return bytes;
}

struct BadKey {
    const char* name;
    std::string bytes;  // CODE.DAT
    // Goes between "испорчен: " and the full stop of the message, so it starts in lower case and
    // has no stop of its own. The space after № is a no-break one, and the comparison is exact.
    std::string fault;  // what the message says is wrong
};
void PrintTo(const BadKey& row, std::ostream* out) {
    *out << row.name;
}

// Stands before the tables because kBadKeys is built from it when the program starts, and objects
// of one source file are initialised in their order.
const std::string kAnySet =
    " не подходит ни к одной кнопке (ответы бывают 1–8, А–З, а–з, A–H или a–h)";

// The first answer picks the caption set and later ones are held against it: with "C" first, "3"
// as the second is at fault, though "3" alone would be a good answer. A wrapped answer is named in
// the message by the character inside. A slot that is not there counts as a missing answer, while
// one that is begun counts as unreadable: 9 * SlotLength + 1 bytes hold nine whole slots and one
// byte of the tenth, so question 10 is told as unreadable.
const std::vector<BadKey> kBadKeys = {
    {"FirstAnswerOfNoSet", KeyBytes(Ten("Й")), "ответ на вопрос №\u00A01 «Й»" + kAnySet},
    {"FirstAnswerOfTwoCharacters", KeyBytes(Ten("ab")), "ответ на вопрос №\u00A01 «ab»" + kAnySet},
    {"FirstAnswerNine", KeyBytes(Ten("9")), "ответ на вопрос №\u00A01 «9»" + kAnySet},
    {"FirstAnswerEmpty", KeyBytes(Ten("")), "нет ответа на вопрос №\u00A01"},
    {"DigitAmongCapitalLatin", KeyBytes(TenWith("C", 2, "3")),
     "ответ на вопрос №\u00A02 «3» не из того набора кнопок, что ответ на вопрос №\u00A01 «C» "
     "(A–H)"},
    {"WrappedCapitalAmongSmallCyrillic", KeyBytes(TenWith("г", 10, MaskAnswer("Г"))),
     "ответ на вопрос №\u00A010 «Г» не из того набора кнопок, что ответ на вопрос №\u00A01 «г» "
     "(а–з)"},
    {"LetterThatTheKeyKeptAsQuestionMark", KeyBytes(TenWith("а", 5, "?")),
     "ответ на вопрос №\u00A05 «?» не из того набора кнопок, что ответ на вопрос №\u00A01 «а» "
     "(а–з)"},
    {"EmptyFile", "", "нет ответа на вопрос №\u00A01"},
    {"SevenSlots", KeyBytes(std::vector<std::string>(7, "а")), "нет ответа на вопрос №\u00A08"},
    {"LastSlotCutShort", KeyBytes(Ten("а")).substr(0, 9 * SlotLength + 1),
     "ответ на вопрос №\u00A010 не читается"},
    {"AnswerLongerThanItsSlot", KeyWithSlot(4, Slot().Hex("30 00")),
     "ответ на вопрос №\u00A04 не читается"},
    {"UnknownStudentTag", KeyWithSlot(6, Slot().Text("а").Text("").U16(5)),
     "ответ на вопрос №\u00A06 не читается"},
};

std::string NameOf(const testing::TestParamInfo<BadKey>& info) {
    return info.param.name;
}

class BadKeyAtTheStart : public ExamTest, public testing::WithParamInterface<BadKey> {};

TEST_P(BadKeyAtTheStart, IsSaidAndTheExamStaysLockedUntilTheKeyIsEnteredAgain) {
    host.AddPictures();
    host.WriteFile("CODE.DAT", GetParam().bytes);
    host.QueueOk("Иванов Петр");
    Load();
    // The bad key is not told on loading, only on the click that would start the exam.
    ASSERT_TRUE(host.messages.empty());
    // Kept to compare after each click: a refused start must write nothing to the journal.
    const std::string journal = host.ReadFile("Answers.DAT");

    // The second click shows that a refusal leaves the form ready to try again, and that the fault
    // is told anew each time, not just once.
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE("click " + std::to_string(click));
        Click("Command9");
        ASSERT_EQ(host.messages.size(), static_cast<size_t>(click));
        const ScriptedHost::Message& told = host.messages.back();
        EXPECT_EQ(told.icon, Icon::Warning);
        EXPECT_EQ(told.caption, "Ошибка");
        // Only the opening and the menu's name are compared for each row; the next test compares
        // the whole text for one of them.
        EXPECT_TRUE(told.text.starts_with("Ключ теста CODE.DAT испорчен: " + GetParam().fault +
                                          ". Экзамен не начат. "))
            << told.text;
        EXPECT_NE(told.text.find("меню «Создать новый тест»"), std::string::npos) << told.text;
        EXPECT_EQ(window.QuestionNo, 0);
        EXPECT_EQ(form.Command9.Caption, "Начать экзамен");
        EXPECT_TRUE(form.Command9.Visible);
        EXPECT_FALSE(form.Frame1.Enabled);
        EXPECT_TRUE(form.Text2.Visible);  // the minutes can still be set
        EXPECT_FALSE(form.Timer1.Enabled);
        EXPECT_EQ(form.Picture1.Picture, nullptr);
        EXPECT_EQ(host.ReadFile("Answers.DAT"), journal);
    }

    WriteKey(Ten("а"));  // the teacher enters the key again
    Click("Command9");
    // Still the two refusals: the start on the good key adds no message.
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(window.QuestionNo, 1);
    EXPECT_TRUE(AnswerButtonsShown());
    Press("а");
    EXPECT_EQ(window.RightCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, BadKeyAtTheStart, testing::ValuesIn(kBadKeys), NameOf);

TEST_F(ExamTest, ABadKeyIsToldWithWhatTheTeacherDoes) {
    host.AddPictures();
    host.WriteFile("CODE.DAT", KeyBytes(TenWith("C", 2, "3")));
    host.QueueOk("Иванов Петр");
    Load();
    Click("Command9");
    ASSERT_EQ(
        MessageTexts(),
        std::vector<std::string>{
            "Ключ теста CODE.DAT испорчен: ответ на вопрос №\u00A02 «3» не из того набора кнопок, "
            "что "
            "ответ на вопрос №\u00A01 «C» (A–H). Экзамен не начат. Учитель должен ввести ответы "
            "заново: меню «Создать новый тест», пароль и «Ok». Затем нажмите «Начать "
            "экзамен»."});
}

struct SpoiledKey {
    const char* name;
    // Run in the middle of the exam, since the key has to be good when the exam starts.
    std::function<void(ScriptedHost&)> spoil;
    std::string fault;
};
void PrintTo(const SpoiledKey& row, std::ostream* out) {
    *out << row.name;
}

class KeyGoneBadDuringTheExam : public ExamTest, public testing::WithParamInterface<SpoiledKey> {};

// The answers given so far keep their judgement; no question is shown, and the clock stops, so
// that the student is neither judged against the bad key nor timed out while it is put right.
TEST_P(KeyGoneBadDuringTheExam, StopsItBetweenTwoQuestionsUntilTheKeyIsPutRight) {
    // The Latin "a", so the faults below name the set a–h.
    Open(Ten("a"));
    for (int question = 1; question <= 3; ++question) {
        Click("Command9");
        Press("a");
    }
    GetParam().spoil(host);
    Click("Command9");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_EQ(host.messages[0].caption, "Ошибка");
    EXPECT_EQ(host.messages[0].text,
              "Ключ теста CODE.DAT испорчен: " + GetParam().fault +
                  ". Экзамен остановлен, ответы по такому ключу не проверяются; уже данные "
                  "ответы сохранены. Учитель должен ввести ответы заново: меню «Создать новый "
                  "тест», пароль и «Ok». Затем нажмите «Далее».");
    // The refused click has not moved the number on, so the next good click shows question 4 and
    // none is skipped.
    EXPECT_EQ(window.QuestionNo, 3);
    EXPECT_EQ(window.RightCount, 3);
    EXPECT_FALSE(AnswerButtonsShown());
    EXPECT_TRUE(form.Command9.Visible);
    EXPECT_EQ(form.Command9.Caption, "Далее");
    EXPECT_FALSE(form.Timer1.Enabled);

    AdvanceSeconds(20 * 60);  // longer than the limit of ten minutes
    // The tick is sent by hand although the timer is off, so the time passed must not end the exam
    // even then.
    Tick();
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_FALSE(form.Command10.Visible);

    WriteKey(Ten("a"));
    for (int question = 4; question <= 10; ++question) {
        Click("Command9");
        ASSERT_EQ(window.QuestionNo, question);
        EXPECT_TRUE(form.Timer1.Enabled);
        Press("a");
    }
    // Three right answers from before the stop and seven after it: the stop neither loses nor
    // repeats one.
    EXPECT_EQ(window.RightCount, 10);
    EXPECT_EQ(host.messages.size(), 1u);
}

// The faults lie at questions 1, 2 and 7 while the student is about to go on to question 4. So the
// whole key is checked at each step, not just the slot of the next question. A removed file is
// told like an empty one, as a missing first answer.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyGoneBadDuringTheExam,
    testing::Values(
        SpoiledKey{"Removed",
                   [](ScriptedHost& host) { std::filesystem::remove(host.PathOf("CODE.DAT")); },
                   "нет ответа на вопрос №\u00A01"},
        SpoiledKey{"NewKeyOfNoSet",
                   [](ScriptedHost& host) { host.WriteFile("CODE.DAT", KeyBytes(Ten("Й"))); },
                   "ответ на вопрос №\u00A01 «Й»" + kAnySet},
        SpoiledKey{
            "NewKeyOfTwoSets",
            [](ScriptedHost& host) { host.WriteFile("CODE.DAT", KeyBytes(TenWith("a", 7, "7"))); },
            "ответ на вопрос №\u00A07 «7» не из того набора кнопок, что ответ на вопрос №\u00A01 "
            "«a» (a–h)"},
        SpoiledKey{"SlotDamaged",
                   [](ScriptedHost& host) {
                       // Question 2 is already answered and judged, yet damage to its slot stops
                       // the exam all the same.
                       host.WriteFile("CODE.DAT", KeyWithSlot(2, Slot().Hex("FF FF")));
                   },
                   "ответ на вопрос №\u00A02 не читается"}),
    [](const testing::TestParamInfo<SpoiledKey>& info) { return std::string(info.param.name); });

}  // namespace
