/*
 * Plays the teacher's three password prompts (training mode, password change, new test) on a form
 * and host that record what happens, then reads back the visible controls, the focus asked for,
 * the messages and the bytes of Pasw.DAT. A menu click opens a label and a box, the first edit
 * brings up the Ok button, and Ok checks the text and empties the box. The password change has a
 * second step, for the new password, that follows a right old one. Prompts can be open side by
 * side, so several tests mix their steps to show that each keeps its own state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/window/TeacherFixture.h"

namespace {

TEST_F(TeacherTest, TrainingPromptOpensGetsItsOkAtTheFirstEditAndClosesAtOk) {
    StorePassword("учитель");
    Click("obuch");
    EXPECT_EQ(Shown(), "Label7 Text6");
    EXPECT_EQ(form.FocusRequest, "Text6");
    // Choosing the menu item again must neither bring up the Ok before an edit nor, further down,
    // take it away after one.
    Click("obuch");
    EXPECT_EQ(Shown(), "Label7 Text6");

    Type("Text6", "учитель");
    EXPECT_EQ(Shown(), "Label7 Text6 Command18");
    Click("obuch");
    EXPECT_EQ(Shown(), "Label7 Text6 Command18");

    Click("Command18");
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(form.TrainingHint.Visible);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(form.Text6.Text, "") << "the password is not left for the next user";
}

TEST_F(TeacherTest, PasswordChangeWalksBothStepsAndSavesTheNewPassword) {
    StorePassword("старый");
    Click("Password");
    EXPECT_EQ(Shown(), "Label3 Text3");
    EXPECT_EQ(form.FocusRequest, "Text3");
    Type("Text3", "старый");
    EXPECT_EQ(Shown(), "Label3 Text3 Command14");

    // Without this the "Text3" left by the menu click would hide whether Ok itself asks for focus;
    // it asks for none.
    form.FocusRequest.clear();
    Click("Command14");
    EXPECT_EQ(Shown(), "Label5 Text4");
    EXPECT_EQ(form.FocusRequest, "");
    EXPECT_TRUE(host.messages.empty());

    // The old step opens again beside the new one, its box emptied by the check and its Ok
    // waiting for an edit.
    Click("Password");
    EXPECT_EQ(Shown(), "Label3 Text3 Label5 Text4");
    EXPECT_EQ(form.Text3.Text, "");
    Type("Text4", "новый");
    EXPECT_EQ(Shown(), "Label3 Text3 Label5 Text4 Command15");
    Type("Text3", "старый");
    Click("Command14");
    // Passing the old step a second time closes that step alone: the new password typed meanwhile
    // keeps its box and its Ok.
    EXPECT_EQ(Shown(), "Label5 Text4 Command15");

    Click("Command15");
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.ReadFile("Pasw.DAT"), PasswordRecord("новый").Bytes());
    EXPECT_EQ(form.Text3.Text, "");
    EXPECT_EQ(form.Text4.Text, "");
}

TEST_F(TeacherTest, PasswordChangeKeepsTheOtherFieldsOfRecordOne) {
    // Builds the whole slot with only the password varying. The other fields hold real values, so
    // a save that started from a blank record instead of the stored one would differ in the
    // comparison at the end.
    const auto record = [](const char* password) {
        return Slot()
            .Text("з")
            .Text("4")
            .Student("Петров")
            .Stamp(46000.25)
            .Text(password)
            .Counter(7)
            .Bytes();
    };
    host.WriteFile("Pasw.DAT", record("старый"));
    Enter("Password", "Text3", "старый");
    Click("Command14");
    Type("Text4", "новый");
    Click("Command15");
    // Compared as hex, since a failure would otherwise print raw record bytes.
    EXPECT_EQ(ToHex(host.ReadFile("Pasw.DAT")), ToHex(record("новый")));
}

TEST_F(TeacherTest, EmptyPasswordReachedByDeletingPassesEveryCheckAfterwards) {
    StorePassword("старый");
    Enter("Password", "Text3", "старый");
    Click("Command14");
    // The Ok comes with an edit, so an empty password is reached by typing a letter and deleting
    // it.
    Type("Text4", "н");
    Type("Text4", "");
    Click("Command15");
    ASSERT_EQ(host.ReadFile("Pasw.DAT"), PasswordRecord("").Bytes());

    Enter("obuch", "Text6", "x");
    Type("Text6", "");
    Click("Command18");
    EXPECT_TRUE(form.TrainingHint.Visible);

    Enter("Password", "Text3", "");
    Click("Command14");
    EXPECT_EQ(Shown(), "Label5 Text4");

    Enter("New", "Text5", "x");
    Type("Text5", "");
    QueueAnswers();
    Click("Command13");
    // The prompts for the new test come only after a passed check; a wrong password leaves this
    // list empty, as WrongPassword expects.
    EXPECT_EQ(host.prompts.size(), 10u);
    EXPECT_TRUE(host.messages.empty());
}

// The prompt holds the password that was stored when it opened, so after the change "новый" is
// still wrong there. Opening it again reads the file anew, and the same text is right.
TEST_F(TeacherTest, TrainingPromptOpenedBeforeAChangeComparesWithTheOldPassword) {
    StorePassword("старый");
    Click("obuch");
    Enter("Password", "Text3", "старый");
    Click("Command14");
    Type("Text4", "новый");
    Click("Command15");

    Type("Text6", "новый");
    Click("Command18");
    ExpectWrongPasswordMessage();
    EXPECT_FALSE(form.TrainingHint.Visible);

    Enter("obuch", "Text6", "новый");
    Click("Command18");
    // Still the one message from the first try, so the second Ok raised none.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(form.TrainingHint.Visible);
}

TEST_F(TeacherTest, OldPasswordIsCheckedAgainstThePasswordReadWhenTheStepOpened) {
    StorePassword("первый");
    Enter("Password", "Text3", "второй");
    Click("Command14");
    StorePassword("второй");  // changed on disk behind the open step
    Type("Text3", "второй");
    Click("Command14");
    // One message for each wrong Ok: "второй" fails before the file changes and again after it,
    // because the open step does not read the file a second time.
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(Shown(), "Label3 Text3 Command14");
    Type("Text3", "первый");
    Click("Command14");
    EXPECT_EQ(Shown(), "Label5 Text4");
}

// The training prompt closes at its Ok whether the password is right or wrong, so "y" need not
// match anything. Only its three controls go; the step beneath keeps its text and its Ok.
TEST_F(TeacherTest, TrainingPromptCoversTheOldPasswordStepAndClosesAlone) {
    Enter("Password", "Text3", "x");
    Enter("obuch", "Text6", "y");
    EXPECT_EQ(Shown(), "Label7 Text6 Command18 Label3 Text3 Command14");
    Click("Command18");
    EXPECT_EQ(Shown(), "Label3 Text3 Command14");
    EXPECT_EQ(form.Text3.Text, "x");
}

TEST_F(TeacherTest, NewTestChosenTwiceChangesNothingButTheFocus) {
    Click("New");
    EXPECT_EQ(Shown(), "Label6 Text5");
    EXPECT_EQ(form.FocusRequest, "Text5");
    // Cleared so that the next check proves the second click asks for the focus again, not that
    // the first request was left over.
    form.FocusRequest.clear();
    Click("New");
    EXPECT_EQ(Shown(), "Label6 Text5");
    EXPECT_EQ(form.FocusRequest, "Text5");

    Type("Text5", "пар");
    form.FocusRequest.clear();
    Click("New");
    EXPECT_EQ(Shown(), "Label6 Text5 Command13");
    EXPECT_EQ(form.Text5.Text, "пар");
    EXPECT_EQ(form.FocusRequest, "Text5");
    // Opening the prompt and typing in it must not create the password file; this test stored
    // none.
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("Pasw.DAT")));
}

// A wrong password at each Ok: the one message, nothing written, the prompt as it stays.
struct WrongAtOk {
    const char* name;
    const char* menu;
    const char* box;
    const char* ok;
    // What Shown() gives after the wrong Ok: empty where the prompt closes, otherwise the controls
    // left open, Ok included.
    const char* shownAfter;
    // The box asked to take the focus after the wrong Ok, or empty where none is asked for.
    const char* focusAfter;
    const char* studentAfter;  // the new test's Ok names the test before it checks
};

class WrongPassword : public TeacherTest, public testing::WithParamInterface<WrongAtOk> {};

TEST_P(WrongPassword, IsToldAndChangesNoFile) {
    const WrongAtOk& row = GetParam();
    StorePassword("верный");
    // A key file with known content, so that a new test begun in spite of the wrong password would
    // show as changed bytes.
    host.WriteFile("CODE.DAT", Slots({Slot::Empty()}));
    window.StudentName = "Иванов Петр";
    Enter(row.menu, row.box, "Верный");  // differs in letter case only
    form.FocusRequest.clear();
    Click(row.ok);

    ExpectWrongPasswordMessage();
    EXPECT_EQ(Shown(), row.shownAfter);
    EXPECT_EQ(form.FocusRequest, row.focusAfter);
    EXPECT_EQ(form.Find(row.box)->Text, "") << "emptied by the check";
    EXPECT_FALSE(form.TrainingHint.Visible);
    EXPECT_TRUE(host.prompts.empty());
    // A refused password must not leave the data file open behind the prompt.
    EXPECT_FALSE(window.storage.File.IsOpen());
    EXPECT_EQ(host.ReadFile("Pasw.DAT"), PasswordRecord("верный").Bytes());
    EXPECT_EQ(host.ReadFile("CODE.DAT"), Slots({Slot::Empty()}));
    EXPECT_EQ(window.StudentName, row.studentAfter);
}

// The three Oks differ in what they leave: training mode closes its prompt, the other two stay
// open for another try, and only the new test asks for the focus back in its box and replaces the
// student's name.
INSTANTIATE_TEST_SUITE_P(
    AtEachOk, WrongPassword,
    testing::Values(WrongAtOk{"TrainingMode", "obuch", "Text6", "Command18", "", "", "Иванов Петр"},
                    WrongAtOk{"OldPassword", "Password", "Text3", "Command14",
                              "Label3 Text3 Command14", "", "Иванов Петр"},
                    WrongAtOk{"NewTest", "New", "Text5", "Command13", "Label6 Text5 Command13",
                              "Text5", "Конрольный тест"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
