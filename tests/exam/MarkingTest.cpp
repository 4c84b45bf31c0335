/*
 * Drives the exam window through scripted clicks, ticks and a scripted clock, and checks how a
 * count of right answers becomes a mark, a message and a record in Pro.DAT. The scale is tested
 * alone as a pure function, while the other tests load the program, answer questions and then ask
 * for the mark or let the time run out. The path they follow is sign-in, question and answer, the
 * mark message, the write to the slot, then the restart that moves the counter in slot 1 on to the
 * next student. Window, form, clock and class folder are shared through the fixture, so the order
 * of clicks and time steps within a test decides its result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "exam/Marking.h"
#include "storage/ProtocolFile.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/SlotBuilder.h"

namespace {

// Compared as a whole with the message text, so the missing space after the first full stop is
// part of the expected value.
const std::string kTimeOut = "К сожаленью вы не справились с заданием.Ваше время истекло.";
// The first tick after the designed limit of ten minutes has run out.
constexpr double kPastTheLimit = 10 * 60 + 0.5;

// One row of the mark scale: a count of right answers, the mark of the marking before it, and the
// mark that must come out.
struct MarkCase {
    // Becomes the suffix of the GoogleTest name, so it has to be unique within the suite and hold
    // only letters, digits or underscores.
    const char* name;
    int16_t right;
    // Matters only for counts outside 0 to 10, where the scale hands it back unchanged.
    int16_t previous;
    int16_t mark;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const MarkCase& row, std::ostream* out) {
    *out << row.name;
}

class MarkScaleOf : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkScaleOf, RightAnswers) {
    EXPECT_EQ(MarkScale(GetParam().right, GetParam().previous), GetParam().mark);
}

// The rows sit at the edges of the bands: up to 2 right gives 1, 3 and 4 give 2, 5 to 7 give 3, 8
// and 9 give 4, and 10 gives 5. "Ten" carries a previous mark of 3 to show that a count inside the
// scale ignores it.
INSTANTIATE_TEST_SUITE_P(
    Counts, MarkScaleOf,
    testing::Values(MarkCase{"None", 0, 0, 1}, MarkCase{"Two", 2, 0, 1}, MarkCase{"Three", 3, 0, 2},
                    MarkCase{"Four", 4, 0, 2}, MarkCase{"Five", 5, 0, 3},
                    MarkCase{"Seven", 7, 0, 3}, MarkCase{"Eight", 8, 0, 4},
                    MarkCase{"Nine", 9, 0, 4}, MarkCase{"Ten", 10, 3, 5},
                    // Outside the scale the mark of the last marking stays, 0 before any.
                    MarkCase{"ElevenAfterAThree", 11, 3, 3},
                    MarkCase{"ElevenBeforeAnyMarking", 11, 0, 0}, MarkCase{"Negative", -1, 4, 4}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

class Marking : public ExamTest {
  protected:
    // With this key "а" is right for whichever question is on screen, and "б" is wrong.
    void OpenTenA() { Open(Repeat("а")); }

    // Questions 1..n answered, `right` of them right, question n + 1 on screen.
    void AnswerAndShowNext(int answered, int right) {
        for (int question = 1; question <= answered; ++question) {
            Click("Command9");
            Press(question <= right ? "а" : "б");
        }
        // This last click also starts a fresh limit, so time advanced by the caller counts from
        // here. It needs a question left to show, hence at most 9 answered.
        Click("Command9");
    }
};

TEST_F(Marking, TheMarkIsShownThenRecordedAndTheRestartOffered) {
    OpenTenA();
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        Press(question <= 8 ? "а" : "б");
    }
    Click("Command16");  // a listing open while the mark is asked for
    // Both flags start at the opposite of what is expected, so the test also fails if the hook
    // below never runs.
    bool tickingWhileShown = false;
    bool recordedWhileShown = true;
    // Runs while the message is open, in the middle of the click on Command10. That is the only
    // moment at which the order can be seen: message first, then the write to the protocol.
    host.onModal = [&] {
        tickingWhileShown = form.Timer1.Enabled;
        recordedWhileShown = !host.ReadFile("Pro.DAT").empty();
    };
    // Moves the clock without a tick, so the stamp checked below must be the time of the marking
    // and not that of the last answer.
    AdvanceSeconds(30);
    Click("Command10");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Ваша оценка-4");
    EXPECT_EQ(host.messages[0].icon, Icon::Information);
    EXPECT_EQ(host.messages[0].caption, "Результат тестирования");
    EXPECT_TRUE(tickingWhileShown);
    EXPECT_FALSE(recordedWhileShown);
    EXPECT_FALSE(form.Timer1.Enabled);
    EXPECT_EQ(window.Mark, 4);
    EXPECT_TRUE(form.Command11.Visible);
    EXPECT_FALSE(form.Command10.Visible);
    // Marking empties an open listing but leaves the box itself on screen.
    EXPECT_TRUE(form.List1.Items.empty());
    EXPECT_TRUE(form.List1.Visible);

    const TestRecord result = ProtocolSlot(1);
    EXPECT_EQ(result.Grade, "4");
    EXPECT_EQ(result.Student, "Иванов Петр");
    EXPECT_EQ(result.Stamp, host.now);
    // The counter stays at 1 until a restart moves it on, so a further marking would go into this
    // same slot.
    EXPECT_EQ(result.Counter, 1);
    EXPECT_EQ(window.SlotNo, 1);
}

TEST_F(Marking, ATickAfterTheMarkMessageHasClosedDoesNothing) {
    OpenTenA();
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        Press("а");
    }
    // The deadline falls due while the mark message is open.
    host.onModal = [&] { AdvanceSeconds(11 * 60); };
    Click("Command10");
    // From here on the clock stands still at 11 minutes after the last click, past the limit of
    // 10, so the two ticks would time out if the timer still ran.
    host.onModal = nullptr;
    Tick();
    Tick();

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Ваша оценка-5"});
    // A slot takes 38 bytes, so this size means one record; a second one would make it 76.
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), 38u);
    EXPECT_EQ(ProtocolSlot(1).Grade, "5");
    EXPECT_TRUE(form.Command11.Visible);
}

// Three questions are answered, two of them right, and the fourth is left open. It counts as not
// right, and two right answers give the mark 1.
TEST_F(Marking, ATimeOutDuringQuestionFourMarksTheTwoRightAnswers) {
    OpenTenA();
    AnswerAndShowNext(3, 2);
    bool tickingAtTheTimeOut = true;
    host.onModal = [&] {
        // The hook runs again for the mark message, and the size check keeps that second run from
        // overwriting the value sampled at the time-out.
        if (host.messages.size() == 1) {
            tickingAtTheTimeOut = form.Timer1.Enabled;
        }
    };
    // 599.5 seconds after the click that showed question 4 the limit still holds; one second
    // later, at 600.5, it is up.
    AdvanceSeconds(kPastTheLimit - 1);
    Tick();
    EXPECT_TRUE(host.messages.empty());
    AdvanceSeconds(1);
    Tick();

    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, kTimeOut);
    EXPECT_EQ(host.messages[0].icon, Icon::Information);
    EXPECT_EQ(host.messages[0].caption, "Таймер времени");
    EXPECT_FALSE(tickingAtTheTimeOut);
    EXPECT_EQ(host.messages[1].text, "Ваша оценка-1");
    EXPECT_EQ(ProtocolSlot(1).Grade, "1");

    // The question stays on screen, behind the restart button.
    EXPECT_EQ(window.QuestionNo, 4);
    EXPECT_EQ(window.RightCount, 2);
    EXPECT_TRUE(AnswerButtonsShown());
    EXPECT_TRUE(form.Command11.Visible);
    EXPECT_FALSE(form.Command10.Visible);
    // The timer is off after the time-out, so a late tick must not bring the messages a second
    // time.
    Tick();
    EXPECT_EQ(host.messages.size(), 2u);
}

struct MinutesCase {
    const char* name;
    std::string minutes;
    double secondsWaited;  // after the click that shows question 1
    bool timedOut;
};
void PrintTo(const MinutesCase& row, std::ostream* out) {
    *out << row.name;
}

// ExamTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class TimeLimit : public ExamTest, public testing::WithParamInterface<MinutesCase> {};

TEST_P(TimeLimit, IsReadFromTheMinutesBox) {
    Open(Repeat("а"));
    // The box is filled before the click that shows question 1, because the waiting time of the
    // row counts from that click.
    form.Text2.Text = GetParam().minutes;
    Click("Command9");
    AdvanceSeconds(GetParam().secondsWaited);
    Tick();
    const bool timedOut = !host.messages.empty() && host.messages[0].text == kTimeOut;
    EXPECT_EQ(timedOut, GetParam().timedOut);
    // A time-out brings two messages, its own and then the mark; without one nothing is said.
    EXPECT_EQ(host.messages.size(), GetParam().timedOut ? 2u : 0u);
}

// Zero, empty, non-numeric and negative input all leave no time, so the first tick ends the test.
// The upper bound is 32767 minutes, or 1966020 seconds, and the last two rows wait half a second
// less and half a second more than that.
INSTANTIATE_TEST_SUITE_P(
    Minutes, TimeLimit,
    testing::Values(MinutesCase{"ZeroAtTheFirstTick", "0", 0.5, true},
                    MinutesCase{"EmptyAtTheFirstTick", "", 0.5, true},
                    MinutesCase{"NoNumberAtTheFirstTick", "десять", 0.5, true},
                    MinutesCase{"NegativeAtTheFirstTick", "-3", 0.5, true},
                    MinutesCase{"TenNotYetUp", "10", 10 * 60 - 0.5, false},
                    MinutesCase{"TenUp", "10", kPastTheLimit, true},
                    // Beyond the 16-bit range the limit is the longest one there is.
                    MinutesCase{"BeyondTheRangeIsTheLongest", "99999", 32767.0 * 60 - 0.5, false},
                    MinutesCase{"BeyondTheRangeEndsAtLast", "99999", 32767.0 * 60 + 0.5, true}),
    [](const testing::TestParamInfo<MinutesCase>& info) { return std::string(info.param.name); });

// Ten waits of 9 minutes make 90 minutes in all, yet no single question passes its 10, so no tick
// before or after an answer ends the test.
TEST_F(Marking, EveryClickGrantsTheWholeLimitAfresh) {
    OpenTenA();
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        AdvanceSeconds(9 * 60);
        Tick();
        Press("а");
        Tick();
    }
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(form.Command10.Visible);
    // Waiting for the mark uses up the time of question 10.
    AdvanceSeconds(60.5);
    // 540 seconds before the answer and 60.5 after it make 600.5 since the click that showed
    // question 10. An answer does not stop the clock.
    Tick();
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kTimeOut, "Ваша оценка-5"}));
    EXPECT_FALSE(form.Command10.Visible);
    EXPECT_TRUE(form.Command11.Visible);
}

TEST_F(Marking, WaitingAfterAnAnswerUsesUpTheTimeOfThatQuestion) {
    OpenTenA();
    Click("Command9");
    AdvanceSeconds(9 * 60);
    Press("а");
    AdvanceSeconds(60.5);
    Tick();
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kTimeOut, "Ваша оценка-1"}));
    // "Далее" stays behind the restart button: the keyboard still reaches it.
    EXPECT_TRUE(form.Command9.Visible);
    EXPECT_TRUE(form.Command11.Visible);
    // The click shows question 2 and sets the timer going again, although the restart button stays
    // in front.
    Click("Command9");
    EXPECT_EQ(window.QuestionNo, 2);
    EXPECT_TRUE(form.Timer1.Enabled);
    EXPECT_TRUE(form.Command11.Visible);
}

// Eight right answers give a 4 at the time-out on question 9. The two answers after it bring the
// count to 10 and the mark to 5, which overwrites slot 1 because only a restart moves on to
// another slot.
TEST_F(Marking, AnsweringOnAfterATimeOutMarksAgainIntoTheSameSlot) {
    OpenTenA();
    AnswerAndShowNext(8, 8);
    AdvanceSeconds(kPastTheLimit);
    Tick();
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{kTimeOut, "Ваша оценка-4"}));

    Press("а");  // by the keyboard, behind the restart button
    Click("Command9");
    Press("а");
    EXPECT_TRUE(form.Command10.Visible);
    EXPECT_EQ(form.FocusRequest, "Command10");
    Click("Command10");

    EXPECT_EQ(host.messages.back().text, "Ваша оценка-5");
    EXPECT_EQ(host.ReadFile("Pro.DAT").size(), 38u);
    EXPECT_EQ(ProtocolSlot(1).Grade, "5");
    EXPECT_EQ(ProtocolSlot(1).Counter, 1);
}

// From the keyboard, the mark's Enter leads on to «Начать заново», and the restart's to
// «Начать экзамен» of the next student.
TEST_F(Marking, TheFocusGoesFromTheMarkToTheRestartAndOnToTheStart) {
    OpenTenA();
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        Press("а");
    }
    // Cleared before each step, so that the request checked afterwards can only come from the
    // click in between.
    form.FocusRequest.clear();
    Click("Command10");
    EXPECT_TRUE(form.Command11.Visible);
    EXPECT_EQ(form.FocusRequest, "Command11");
    form.FocusRequest.clear();
    host.QueueOk("Петров Иван");
    Click("Command11");
    EXPECT_TRUE(form.Command9.Visible && form.Command9.Enabled);
    EXPECT_EQ(form.FocusRequest, "Command9");
}

TEST_F(Marking, TheRestartSignsInTheNextStudentAndKeepsTheLastScreen) {
    OpenTenA();
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        // Nine right answers give a 4, and the wrong tenth one leaves its red background for the
        // checks after the restart.
        Press(question == 10 ? "б" : "а");
    }
    Click("Command10");
    // Opens the listing, so that the restart has something to hide.
    Click("Command16");
    host.QueueOk("Петров Иван");
    Click("Command11");

    EXPECT_EQ(host.prompts.back().prompt, "Введите фамилию и имя");
    EXPECT_EQ(window.StudentName, "Петров Иван");
    EXPECT_EQ(window.QuestionNo, 0);
    EXPECT_EQ(window.RightCount, 0);
    // The mark outlives the restart, and the scale falls back on it for a count beyond 10.
    EXPECT_EQ(window.Mark, 4);
    EXPECT_EQ(form.Command9.Caption, "Начать экзамен");
    EXPECT_TRUE(form.Command9.Visible);
    EXPECT_FALSE(form.Command10.Visible);
    EXPECT_FALSE(form.Command11.Visible);
    EXPECT_FALSE(form.List1.Visible);
    EXPECT_FALSE(form.Command17.Visible);
    EXPECT_TRUE(form.Command16.Visible);
    // The restart moves the counter kept in slot 1 on to 2, which is the slot the next result goes
    // into.
    EXPECT_EQ(ProtocolSlot(1).Counter, 2);
    EXPECT_EQ(window.SlotNo, 2);

    // The previous student's question stays until the first click.
    EXPECT_EQ(form.BackColor, kRed);
    ASSERT_NE(form.Picture1.Picture, nullptr);
    EXPECT_EQ(form.Text1.Text, "10");
    EXPECT_EQ(form.ProgressBar1.Value, 10);
    Click("Command9");
    EXPECT_EQ(form.Text1.Text, "1");
    EXPECT_EQ(form.ProgressBar1.Value, 1);
    EXPECT_EQ(form.BackColor, kRed);
}

// The restart resets the count to 0, but the old answer buttons still work: one press before
// question 1 and ten right answers after it make 11. That is outside the scale, so the 4 of the
// previous marking stays and is recorded for the new student.
TEST_F(Marking, ARestartWithTheButtonsStillShownCanReachElevenAndKeepsTheMark) {
    OpenTenA();
    AnswerAndShowNext(9, 9);  // question 10 on screen
    AdvanceSeconds(kPastTheLimit);
    Tick();
    ASSERT_EQ(window.Mark, 4);
    host.QueueOk("Петров Иван");
    Click("Command11");
    EXPECT_TRUE(AnswerButtonsShown());  // behind "Начать экзамен"

    Press("а");  // judged against the last question of the previous test
    EXPECT_EQ(window.RightCount, 1);
    for (int question = 1; question <= 10; ++question) {
        Click("Command9");
        Press("а");
    }
    EXPECT_EQ(window.RightCount, 11);
    Click("Command10");
    EXPECT_EQ(host.messages.back().text, "Ваша оценка-4");
    EXPECT_EQ(ProtocolSlot(2).Grade, "4");
    EXPECT_EQ(ProtocolSlot(2).Student, "Петров Иван");
}

TEST_F(Marking, ACancelledSignInIsRecordedUnderTheEmptyName) {
    OpenTenA();
    TakeTest(5);
    host.QueueCancel();
    Click("Command11");
    TakeTest(3);
    const TestRecord result = ProtocolSlot(2);
    // The name is recorded as present but empty. The assertion also keeps the next line from
    // reading a value that is not there.
    ASSERT_TRUE(result.Student.has_value());
    EXPECT_EQ(*result.Student, "");
    EXPECT_EQ(result.Grade, "2");
}

// Record 1 has two roles, the first student's result and the running counter, so each restart
// rewrites it and must leave grade, name and stamp alone.
TEST_F(Marking, EachOfThreeStudentsKeepsTheirOwnResultAndTime) {
    OpenTenA();
    const double firstTime = host.now;
    TakeTest(10);
    host.QueueOk("Петров Иван");
    Click("Command11");
    AdvanceSeconds(3600);
    const double secondTime = host.now;
    TakeTest(5);
    host.QueueOk("Сидорова Анна");
    Click("Command11");
    AdvanceSeconds(3600);
    const double thirdTime = host.now;
    TakeTest(0);

    const std::string file = host.ReadFile("Pro.DAT");
    ASSERT_EQ(file.size(), 3u * 38u);
    // Record 1 keeps the first result and the counter; the others hold their own.
    EXPECT_EQ(ProtocolSlot(1), (TestRecord{"", "5", "Иванов Петр", firstTime, "", 3}));
    EXPECT_EQ(ProtocolSlot(2).Grade, "3");
    EXPECT_EQ(ProtocolSlot(2).Stamp, secondTime);
    EXPECT_EQ(ProtocolSlot(3).Student, "Сидорова Анна");
    EXPECT_EQ(ProtocolSlot(3).Stamp, thirdTime);
    EXPECT_EQ(ProtocolSlot(3).Grade, "1");
    // Slot 2 is compared byte by byte with a record built by hand, which also covers the empty
    // text fields and the counter that reading back through the program's own code could hide.
    const std::string second = Slot()
                                   .Text("")
                                   .Text("3")
                                   .Student("Петров Иван")
                                   .Stamp(secondTime)
                                   .Text("")
                                   .Counter(2)
                                   .Bytes();
    // Slot k starts at byte (k - 1) * 38, so the second one starts at 38.
    EXPECT_EQ(ToHex(file.substr(38, 38)), ToHex(second));

    // A restart alone, with no test after it, already moves the counter from 3 to 4.
    host.QueueOk("");
    Click("Command11");
    EXPECT_EQ(ProtocolSlot(1).Counter, 4);
    EXPECT_EQ(ProtocolSlot(1).Grade, "5");
}

// Without a click on Command11 the counter still says 1 when the first run ends. The next run has
// to notice that slot 1 holds a result and take slot 2 instead of writing over it.
TEST_F(Marking, AResultOfARunClosedBeforeTheRestartIsKeptByTheNextRun) {
    OpenTenA();
    TakeTest(10);  // the last student of the day; the program is closed then

    // A second window on the same host sees the same folder and clock, which stands for starting
    // the program again.
    Window nextRun(host);
    host.QueueOk("Петров Иван");
    Dispatch(nextRun, {EventKind::Load, "Form1"});
    Dispatch(nextRun, {EventKind::Click, "Command16"});
    ASSERT_EQ(nextRun.form.List1.Items.size(), 3u);
    // A search backwards from position 0 can match only at the start, so this checks the beginning
    // of the line and leaves the date after it open. The first two items are not results.
    EXPECT_EQ(nextRun.form.List1.Items[2].rfind("1.  Иванов Петр   Оценка-5    ", 0), 0u);

    for (int question = 1; question <= 10; ++question) {
        Dispatch(nextRun, {EventKind::Click, "Command9"});
        // The same button is pressed whatever its caption reads; the 1 expected below means that
        // at most two of these answers were right.
        Dispatch(nextRun, {EventKind::Click, "Command2"});
    }
    Dispatch(nextRun, {EventKind::Click, "Command10"});
    EXPECT_EQ(ProtocolSlot(1).Grade, "5");
    EXPECT_EQ(ProtocolSlot(1).Student, "Иванов Петр");
    EXPECT_EQ(ProtocolSlot(1).Counter, 2);
    EXPECT_EQ(ProtocolSlot(2).Grade, "1");
    EXPECT_EQ(nextRun.SlotNo, 2);
}

// A folder under the protocol's name makes each attempt to write the result fail. It is made after
// sign-in, so that loading is not disturbed by it.
class FailedRecording : public Marking {
  protected:
    void SetUp() override {
        OpenTenA();
        std::filesystem::create_directory(host.PathOf("Pro.DAT"));
    }
};

TEST_F(FailedRecording, IsToldAndTheMarkCanBeRecordedOnceTheFileIsRight) {
    TakeTest(7);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "Ваша оценка-3");
    EXPECT_EQ(host.messages[1].icon, Icon::Warning);
    EXPECT_EQ(host.messages[1].caption, "Ошибка");
    EXPECT_TRUE(form.Command10.Visible);
    EXPECT_FALSE(form.Command11.Visible);
    // The timer stops even though nothing was recorded, so no time-out can interrupt the wait for
    // another try.
    EXPECT_FALSE(form.Timer1.Enabled);

    std::filesystem::remove(host.PathOf("Pro.DAT"));
    // The second try shows the mark again as the third message, and no error follows it.
    Click("Command10");
    EXPECT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(ProtocolSlot(1).Grade, "3");
    EXPECT_TRUE(form.Command11.Visible);
}

TEST_F(FailedRecording, AtATimeOutLeavesTheMarkButtonInFront) {
    AnswerAndShowNext(2, 2);
    AdvanceSeconds(kPastTheLimit);
    Tick();
    // The time-out, the mark and the error, in that order.
    ASSERT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(host.messages[2].caption, "Ошибка");
    EXPECT_TRUE(form.Command10.Visible);
    EXPECT_FALSE(form.Command11.Visible);
    Tick();
    EXPECT_EQ(host.messages.size(), 3u);
}

// The protocol is filled only after the program has loaded, so it is the marking itself that must
// find no slot left.
TEST_F(Marking, AFullProtocolIsToldAtTheMarkAndNothingIsWritten) {
    OpenTenA();
    {
        RecordFile file(host.dir);
        ASSERT_TRUE(file.OpenSlots("Pro.DAT")) << file.LastError();
        TestRecord result;
        result.Grade = "4";
        result.Student = "Иванов Петр";
        // The last slot holds a result and the counter in slot 1 points to it, so there is neither
        // a free slot there nor one after it.
        ASSERT_TRUE(file.PutSlot(kLastProtocolSlot, result));
        result.Counter = kLastProtocolSlot;
        ASSERT_TRUE(file.PutSlot(1, result));
        file.CloseSlots();
    }
    const std::string before = host.ReadFile("Pro.DAT");
    TakeTest(10);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Ваша оценка-5", std::string(kProtocolFullMessage)}));
    EXPECT_EQ(host.messages[1].icon, Icon::Warning);
    EXPECT_EQ(host.messages[1].caption, "Ошибка");
    EXPECT_EQ(host.ReadFile("Pro.DAT"), before);
    EXPECT_TRUE(form.Command10.Visible);
    EXPECT_FALSE(form.Command11.Visible);
}

}  // namespace
