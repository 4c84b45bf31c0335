#include <gtest/gtest.h>

#include <string>

#include "tests/exam/ExamFixture.h"

namespace {

class TrainingHint : public ExamTest {
  protected:
    // No password is stored: a box edited back to empty is right.
    void EnterTrainingMode(const std::string& password = "") {
        Click("obuch");
        Type("Text6", password + "?");
        Type("Text6", password);
        Click("Command18");
    }
};

TEST_F(TrainingHint, ShowsTheRightAnswerOfTheQuestionOnScreen) {
    Open({"В", "Б", "Е", "А", "А", "А", "А", "А", "А", "А"});
    EnterTrainingMode();
    ASSERT_TRUE(form.TrainingHint.Visible);
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: —");  // no question yet

    Click("Command9");
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: В");  // stored wrapped, shown as judged
    Press("Г");
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: В");  // the question is still on screen
    Click("Command9");
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: Б");
    Press("Б");
    Click("Command9");
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: Е");
    EXPECT_TRUE(form.TrainingHint.Visible);
}

TEST_F(TrainingHint, IsHiddenByAWrongPassword) {
    Open(Repeat("а"));
    EnterTrainingMode();
    ASSERT_TRUE(form.TrainingHint.Visible);
    EnterTrainingMode("не тот");
    EXPECT_FALSE(form.TrainingHint.Visible);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Пароль неверен");
}

// A screen reader reads a hidden control's text too: out of training mode it holds no answer.
TEST_F(TrainingHint, HiddenHoldsNoAnswer) {
    Open(Repeat("а"));
    Click("Command9");
    EXPECT_FALSE(form.TrainingHint.Visible);
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: —");
    EnterTrainingMode();
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: а");
    EnterTrainingMode("не тот");
    EXPECT_FALSE(form.TrainingHint.Visible);
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: —");
}

TEST_F(TrainingHint, HasNoAnswerAfterTheRestart) {
    Open(Repeat("а"));
    EnterTrainingMode();
    TakeTest(10);
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: а");
    host.QueueOk("Петров Иван");
    Click("Command11");
    EXPECT_EQ(form.TrainingHint.Caption, "Ответ: —");
}

}  // namespace
