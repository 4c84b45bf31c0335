#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "maker/MakeTest.h"
#include "maker/QuestionPicture.h"
#include "storage/AnswerKeyFile.h"
#include "storage/PasswordFile.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"
#include "window/EditorDispatch.h"
#include "window/EditorWindow.h"

namespace {

// The test editor as a teacher drives it: a class folder with her password, the window, and
// events raised the way the hosts raise them.
class EditorTest : public testing::Test {
  protected:
    void StorePassword(std::string_view password) {
        host.WriteFile(
            "Pasw.DAT",
            Slot().Text("").Text("").NoStudent().Stamp(0).Text(password).Counter(0).Bytes());
    }

    void Raise(EventKind kind, const std::string& source) { Dispatch(window, {kind, source}); }
    void Click(const std::string& name) { Raise(EventKind::Click, name); }
    void Type(const std::string& box, const std::string& text) {
        form.Find(box)->Text = text;
        Raise(EventKind::Change, box);
    }
    // The password typed and confirmed, as the window opens.
    void SignIn(const std::string& password) {
        Raise(EventKind::Load, "Form2");
        Type("Text10", password);
        Click("Command2");
    }
    void ChooseQuestion(int number) {
        form.List1.ListIndex = number - 1;
        Click("List1");
    }
    void ChooseRight(int answer) {  // 1..8
        form.AnswerOptions()[static_cast<size_t>(answer - 1)]->Value = 1;
        Click("Option" + std::to_string(answer));
    }

    bool Opened() const { return form.List1.Visible && form.Picture1.Visible; }
    std::vector<uint8_t> Preview() const {
        const auto* picture =
            dynamic_cast<const ScriptedHost::ScriptedPicture*>(form.Picture1.Picture.get());
        return picture ? picture->bytes : std::vector<uint8_t>{};
    }
    std::string Answers() const {
        std::string shown;
        for (Control* box : const_cast<EditorForm&>(form).AnswerBoxes()) {
            shown += box->Text + "|";
        }
        return shown;
    }
    int ChosenOption() const {
        const auto options = const_cast<EditorForm&>(form).AnswerOptions();
        for (size_t k = 0; k < options.size(); ++k) {
            if (options[k]->Value != 0) {
                return static_cast<int>(k) + 1;
            }
        }
        return 0;
    }
    // The JPEG that the making writes for question `number` of the questions in the window.
    std::vector<uint8_t> Drawn(int number) const {
        QuestionSet set = window.Questions;
        for (Question& question : set.questions) {
            while (question.answers.size() > 2 && question.answers.back().empty()) {
                question.answers.pop_back();
            }
        }
        const auto drawn = DrawQuestion(set, number);
        return EncodeJpeg(std::get<DrawnQuestion>(drawn).image);
    }
    std::string Key(int question) {
        AnswerList answers;
        EXPECT_TRUE(ReadAnswerKey(window.storage, answers));
        return answers[static_cast<size_t>(question)];
    }

    ScriptedHost host;
    EditorWindow window{host};
    EditorForm& form = window.form;
};

// What the class folder holds after the editor was opened in it: what it held, and the empty
// password file that reading the password makes when there was none, as the teacher's
// commands of the main window make it.
std::vector<std::string> WithPasswordFile(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Pasw.DAT") == names.end()) {
        names.push_back("Pasw.DAT");
        std::sort(names.begin(), names.end());
    }
    return names;
}

// Ten questions with three answers lettered in digits; question k's right answer is 2.
std::string DigitQuestionFile() {
    std::string file;
    for (int k = 1; k <= 10; ++k) {
        file += "Вопрос номер " + std::to_string(k) + "?\n1) первый\n2) второй\n3) третий\n" +
                "ОТВЕТ: 2\n\n";
    }
    return file;
}

TEST_F(EditorTest, OpensWithThePasswordPromptAlone) {
    StorePassword("учитель");
    Raise(EventKind::Load, "Form2");
    EXPECT_TRUE(form.Label5.Visible);
    EXPECT_TRUE(form.Text10.Visible);
    EXPECT_FALSE(form.Command2.Visible);  // until the box is edited
    for (Control* control : form.EditingControls()) {
        EXPECT_FALSE(control->Visible) << control->Name;
    }
    EXPECT_EQ(form.FocusRequest, "Text10");
    // What the hidden controls would raise before the password does nothing.
    const std::vector<std::string> before = EntryNames(host.dir);
    Type("Text1", "чужой вопрос");
    Type("Text2", "чужой ответ");
    ChooseRight(3);
    ChooseQuestion(2);
    Click("Command1");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(window.QuestionNo, 0);
    EXPECT_EQ(EntryNames(host.dir), before);
    Type("Text10", "у");
    EXPECT_TRUE(form.Command2.Visible);
}

// What stands in the class folder, what is typed: the editor opens, or says why not and
// nothing of the test shows.
struct PasswordCase {
    const char* name;
    std::function<void(ScriptedHost&)> arrange;
    std::string typed;
    bool opens;
    std::string message;  // "" for none
    friend void PrintTo(const PasswordCase& row, std::ostream* out) { *out << row.name; }
};

class EditorPasswordTest : public EditorTest, public testing::WithParamInterface<PasswordCase> {};

void PasswordFile(ScriptedHost& host, std::string_view password) {
    host.WriteFile("Pasw.DAT",
                   Slot().Text("").Text("").NoStudent().Stamp(0).Text(password).Counter(0).Bytes());
}

TEST_P(EditorPasswordTest, OpensTheTestOnlyForTheTeachersPassword) {
    const PasswordCase& row = GetParam();
    row.arrange(host);
    const std::vector<std::string> before = EntryNames(host.dir);
    SignIn(row.typed);

    EXPECT_EQ(Opened(), row.opens);
    EXPECT_EQ(form.List1.Items.size(), row.opens ? 10u : 0u);
    EXPECT_EQ(form.Text10.Visible, !row.opens);
    EXPECT_TRUE(form.Text10.Text.empty());  // checked, right or wrong, and emptied
    if (row.message.empty()) {
        EXPECT_TRUE(host.messages.empty());
    } else {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, row.message);
        EXPECT_EQ(host.messages[0].icon, Icon::Warning);
        EXPECT_EQ(host.messages[0].caption, "Ошибка");
        EXPECT_EQ(form.FocusRequest, "Text10");
    }
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(EntryNames(host.dir), WithPasswordFile(before));  // opening writes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorPasswordTest,
    testing::Values(
        PasswordCase{"Right", [](ScriptedHost& host) { PasswordFile(host, "учитель"); }, "учитель",
                     true, ""},
        PasswordCase{"Wrong", [](ScriptedHost& host) { PasswordFile(host, "учитель"); }, "ученик",
                     false, "Пароль неверен"},
        PasswordCase{"NoneStoredAndTheBoxEmptied", [](ScriptedHost&) {}, "", true, ""},
        PasswordCase{
            "DamagedPasswordFile",
            [](ScriptedHost& host) {
                host.WriteFile(
                    "Pasw.DAT",
                    Slot().Text("").Text("").NoStudent().Stamp(0).U16(30).Hex("F3 F7").Bytes());
            },
            "", false, std::string(kDamagedPasswordMessage)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AFolderWithoutAQuestionFileStartsFromTheSamplesQuestions) {
    SignIn("");
    ASSERT_TRUE(Opened());
    EXPECT_EQ(form.List1.Items[0], "1. Сколько будет 7 × 8?");
    EXPECT_EQ(form.List1.Items[9], "10. Сколько букв в русском алфавите?");
    EXPECT_EQ(form.List1.ListIndex, 0);
    EXPECT_EQ(form.Text1.Text, "Сколько будет 7 × 8?");
    EXPECT_EQ(Answers(), "54|56|48|63|58|64|49|72|");
    EXPECT_EQ(ChosenOption(), 2);
    EXPECT_EQ(form.Option1.Caption, "А");
    EXPECT_EQ(form.Option8.Caption, "З");
    // The picture as the students will see it: the very JPEG that the making writes.
    EXPECT_EQ(Preview(), Drawn(1));
    EXPECT_EQ(form.Label4.Caption, "");
    EXPECT_EQ(form.FocusRequest, "Text1");
}

TEST_F(EditorTest, AFolderWithAQuestionFileOpensItInItsOwnLabels) {
    host.WriteFile(std::string(kQuestionFileName), DigitQuestionFile());
    SignIn("");
    ASSERT_TRUE(Opened());
    EXPECT_EQ(form.List1.Items[2], "3. Вопрос номер 3?");
    EXPECT_EQ(Answers(), "первый|второй|третий||||||");
    EXPECT_EQ(ChosenOption(), 2);
    EXPECT_EQ(form.Option1.Caption, "1");
    EXPECT_EQ(form.Option8.Caption, "8");
    EXPECT_EQ(Preview(), Drawn(1));
}

TEST_F(EditorTest, AQuestionFileWithMistakesIsToldAndNothingOpensOrChanges) {
    std::string file = DigitQuestionFile();
    file.replace(file.find("ОТВЕТ: 2"), 8, "ОТВЕТ: 9");
    host.WriteFile(std::string(kQuestionFileName), file);
    const std::vector<std::string> before = EntryNames(host.dir);
    SignIn("");

    EXPECT_FALSE(Opened());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    EXPECT_NE(host.messages[0].text.find("Вопросы.txt"), std::string::npos);
    EXPECT_NE(host.messages[0].text.find("Строка 5"), std::string::npos) << host.messages[0].text;
    EXPECT_TRUE(host.ended);  // the editor closes rather than start from another test
    EXPECT_EQ(host.ReadFile(std::string(kQuestionFileName)), file);
    EXPECT_EQ(EntryNames(host.dir), WithPasswordFile(before));
}

TEST_F(EditorTest, ChoosingEditingAndChoosingTheRightAnswerShowEachChangeAtOnce) {
    SignIn("");
    ChooseQuestion(4);
    EXPECT_EQ(form.Text1.Text, "Сколько ног у паука?");
    EXPECT_EQ(ChosenOption(), 6);
    EXPECT_EQ(Preview(), Drawn(4));

    Type("Text1", "Сколько ног\nу жука?");
    EXPECT_EQ(form.List1.Items[3], "4. Сколько ног");
    Type("Text9", "");  // the eighth answer gone: seven are left
    Type("Text8", "");  // and the seventh
    ChooseRight(2);
    EXPECT_EQ(ChosenOption(), 2);
    EXPECT_EQ(window.Questions.questions[3].right, 1);
    EXPECT_EQ(Preview(), Drawn(4));
    EXPECT_EQ(form.Label4.Caption, "");

    // Another question and back: the edits are kept.
    ChooseQuestion(1);
    EXPECT_EQ(form.Text1.Text, "Сколько будет 7 × 8?");
    ChooseQuestion(4);
    EXPECT_EQ(form.Text1.Text, "Сколько ног\nу жука?");
    EXPECT_EQ(Answers(), "2|4|5|6|7|8|||");
    EXPECT_EQ(ChosenOption(), 2);
}

TEST_F(EditorTest, WhatKeepsAQuestionFromBeingMadeShowsUnderItsPicture) {
    SignIn("");
    Type("Text4", "");  // a gap among the answers
    EXPECT_NE(form.Label4.Caption.find("Вопрос 1"), std::string::npos) << form.Label4.Caption;
    Type("Text4", "48");
    EXPECT_EQ(form.Label4.Caption, "");

    std::string longText;
    for (int i = 0; i < 200; ++i) {
        longText += "очень длинный вопрос ";
    }
    Type("Text1", longText);
    EXPECT_NE(form.Label4.Caption.find("не помещается"), std::string::npos) << form.Label4.Caption;
    EXPECT_EQ(form.Picture1.Picture, nullptr);
}

TEST_F(EditorTest, SaveMakesTheTestAsTheStudentsWillTakeIt) {
    StorePassword("учитель");
    SignIn("учитель");
    ChooseQuestion(3);
    Type("Text1", "Какое слово — глагол?");
    Type("Text2", "бег");
    Type("Text3", "бежать");
    for (const char* box : {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}) {
        Type(box, "");
    }
    ChooseRight(2);
    const std::vector<uint8_t> preview = Preview();
    Click("Command1");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, Icon::Information) << host.messages[0].text;
    EXPECT_EQ(host.messages[0].caption, "Тест сохранён");
    // The key holds the labels of the right answers; the pictures are the previews.
    EXPECT_EQ(Key(1), MaskAnswer("Б"));
    EXPECT_EQ(Key(3), MaskAnswer("Б"));
    EXPECT_EQ(Key(10), MaskAnswer("Е"));
    const std::string picture = host.ReadFile("ts3.jpg");
    EXPECT_EQ(std::vector<uint8_t>(picture.begin(), picture.end()), preview);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_TRUE(host.FileExists("ts" + std::to_string(k) + ".jpg")) << k;
    }
    // The question file kept for the next edit reads back as the questions saved.
    EditorWindow again{host};
    Dispatch(again, {EventKind::Load, "Form2"});
    again.form.Text10.Text = "учитель";
    Dispatch(again, {EventKind::Change, "Text10"});
    Dispatch(again, {EventKind::Click, "Command2"});
    again.form.List1.ListIndex = 2;
    Dispatch(again, {EventKind::Click, "List1"});
    EXPECT_EQ(again.form.Text1.Text, "Какое слово — глагол?");
    EXPECT_EQ(again.form.Text2.Text, "бег");
    EXPECT_EQ(again.form.Text3.Text, "бежать");
    EXPECT_EQ(again.form.Text4.Text, "");
    EXPECT_EQ(again.form.Option2.Value, 1);
}

TEST_F(EditorTest, SaveRefusesQuestionsWithMistakesAndWritesNothing) {
    SignIn("");
    ChooseQuestion(7);
    Type("Text1", "");
    ChooseQuestion(9);
    Type("Text2", "");
    const std::vector<std::string> before = EntryNames(host.dir);
    Click("Command1");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    const std::string& text = host.messages[0].text;
    EXPECT_EQ(text.find("Тест не сохранён:"), 0u) << text;
    EXPECT_NE(text.find("Вопрос 7: нет текста вопроса."), std::string::npos) << text;
    EXPECT_NE(text.find("Вопрос 9:"), std::string::npos) << text;
    EXPECT_EQ(EntryNames(host.dir), before);
}

}  // namespace
