/*
 * Drives the question editor through a scripted host and checks what the teacher sees, what lands
 * in the class folder and what she is told. A test first arranges files in the host's folder, then
 * signs in, raises Change and Click events through Dispatch, and compares form controls, recorded
 * messages and folder contents. The host is the state shared by both ends: it holds the files, the
 * queued dialog answers and the log of boxes shown. Answers to dialogs must be queued before the
 * click that raises them, and folder snapshots are taken before the step under test. Parameterized
 * suites run one body over tables of folder states, with each row arranging its own folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "maker/MakeTest.h"
#include "maker/QuestionPicture.h"
#include "sample/SampleQuestions.h"
#include "storage/AnswerJournal.h"
#include "storage/AnswerKeyFile.h"
#include "storage/PasswordFile.h"
#include "tests/support/ClassJournal.h"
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
    // Writes a one-slot password file whose two leading texts are empty and whose last text is the
    // password. Call it before SignIn, which otherwise meets a folder without a stored password.
    void StorePassword(std::string_view password) {
        host.WriteFile(
            "Pasw.DAT",
            Slot().Text("").Text("").NoStudent().Stamp(0).Text(password).Counter(0).Bytes());
    }

    // Events go straight into Dispatch, so a handler has finished, with its message boxes, by the
    // time this returns.
    void Raise(EventKind kind, const std::string& source) { Dispatch(window, {kind, source}); }
    void Click(const std::string& name) { Raise(EventKind::Click, name); }
    // Replaces the whole text and raises one Change, not one per letter. The text is set first
    // because the handler reads the box. A name that the form lacks is not checked for here.
    void Type(const std::string& box, const std::string& text) {
        form.Find(box)->Text = text;
        Raise(EventKind::Change, box);
    }
    // The password typed and confirmed, as the window opens.
    void SignIn(const std::string& password) {
        Raise(EventKind::Load, "Form2");
        // The Change is raised even for an empty password, and it has to come before the click:
        // Command2 stays hidden until the box has been edited.
        Type("Text10", password);
        Click("Command2");
    }
    void ChooseQuestion(int number) {
        // Questions are numbered from 1 and list rows from 0, so question 3 is row 2.
        form.List1.ListIndex = number - 1;
        Click("List1");
    }
    void ChooseRight(int answer) {  // 1..8
        // Sets the one option's value and then raises its click, as a real option button would.
        // Answer 1 is element 0 of the options and the control named Option1.
        form.AnswerOptions()[static_cast<size_t>(answer - 1)]->Value = 1;
        Click("Option" + std::to_string(answer));
    }

    // The list and the picture stand for all the editing controls here; both are hidden until the
    // password is accepted.
    bool Opened() const { return form.List1.Visible && form.Picture1.Visible; }
    std::vector<uint8_t> Preview() const {
        // The cast gives null both for an empty picture and for one the scripted host did not
        // make, and either way the caller gets no bytes. A comparison with a drawn JPEG then fails
        // instead of crashing.
        const auto* picture =
            dynamic_cast<const ScriptedHost::ScriptedPicture*>(form.Picture1.Picture.get());
        return picture ? picture->bytes : std::vector<uint8_t>{};
    }
    // Joins the eight answer boxes, each followed by a bar, so empty boxes still count: three
    // answers read as "первый|второй|третий||||||", eight bars in all.
    std::string Answers() const {
        std::string shown;
        for (Control* box : const_cast<EditorForm&>(form).AnswerBoxes()) {
            shown += box->Text + "|";
        }
        return shown;
    }
    // Gives the 1-based number of the first option that is set, or 0 when none is.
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
        // Works on a copy, so trimming does not touch the window's questions.
        QuestionSet set = window.Questions;
        for (Question& question : set.questions) {
            // Trailing empty answers are dropped, but never below two: "да", "нет" and six empty
            // ones become two answers. An empty answer between filled ones stays, since only the
            // back is looked at.
            while (question.answers.size() > 2 && question.answers.back().empty()) {
                question.answers.pop_back();
            }
        }
        // No picture of the question's own is passed, so this is the expected preview just for a
        // question without one.
        const auto drawn = DrawQuestion(set, number);
        // std::get throws when the question could not be drawn, which fails the test at this
        // point.
        return EncodeJpeg(std::get<DrawnQuestion>(drawn).image);
    }
    // Reads the key file back through the window's storage. Entries are indexed by question number
    // from 1 and hold masked answers, so compare with MaskAnswer of a label, not with the label
    // itself.
    std::string Key(int question) {
        AnswerList answers;
        EXPECT_TRUE(ReadAnswerKey(window.storage, answers));
        return answers[static_cast<size_t>(question)];
    }

    // Ten questions typed over whatever the window opened with, each of two answers, the first
    // one right.
    void TypeTenQuestions() {
        // The question must be chosen first, because the edits that follow go to the chosen one.
        // Text1 is the question and Text2 to Text9 are answers 1 to 8, so answer k sits in the box
        // numbered k + 1.
        for (int number = 1; number <= 10; ++number) {
            ChooseQuestion(number);
            Type("Text1", "Новый вопрос " + std::to_string(number));
            Type("Text2", "да");
            Type("Text3", "нет");
            // The window may have opened with up to eight answers a question; the six spare boxes
            // are emptied so that exactly two remain.
            for (const char* box : {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}) {
                Type(box, "");
            }
            ChooseRight(1);
        }
    }

    // Declaration order matters: the window is built on the host, and the form reference is bound
    // into the window, so each needs the one before it.
    ScriptedHost host;
    EditorWindow window{host};
    EditorForm& form = window.form;
};

// A key of the class folder whose ten right answers are the letters given, as the teacher's
// new-test command writes it.
void WriteKey(ScriptedHost& host, const std::vector<std::string>& letters) {
    // The key is written in a fixed order: start, one store per letter, finish. A failed ASSERT
    // leaves just this helper, and the calling test goes on with the failure recorded.
    Storage storage(host);
    ASSERT_TRUE(StartAnswerKey(storage)) << storage.File.LastError();
    for (const std::string& letter : letters) {
        ASSERT_TRUE(StoreAnswer(storage, letter)) << storage.File.LastError();
    }
    FinishAnswerKey(storage);
}

// The id that the exam gives the answers judged by that key.
std::string KeyIdOfLetters(const std::vector<std::string>& letters) {
    // Rebuilds in memory the key that WriteKey puts on disk: letter i goes to entry i + 1, masked.
    // Entry 0 keeps its default, as questions count from 1.
    AnswerList key;
    for (size_t i = 0; i < letters.size(); ++i) {
        key[i + 1] = MaskAnswer(letters[i]);
    }
    return KeyIdOf(key);
}

// Ten times the third letter. It differs from the sample's key, whose first right answer is "Б",
// so a folder with this key is not taken for the sample test.
const std::vector<std::string> kTeachersKey(10, "В");

// The sample test's right answers as labels, in question order. The stored `right` is a position
// among the letters, so it is turned into a letter before it goes to WriteKey.
std::vector<std::string> SampleKey() {
    std::vector<std::string> letters;
    for (const SampleQuestion& question : kSampleQuestions) {
        letters.emplace_back(SampleLetters()[question.right]);
    }
    return letters;
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> FolderFiles(const ScriptedHost& host) {
    // Keeps the contents as well as the names, so comparing two of these maps also catches a file
    // rewritten under its old name.
    std::map<std::string, std::string> files;
    for (const std::string& name : EntryNames(host.dir)) {
        files[name] = host.ReadFile(name);
    }
    return files;
}

// What the class folder holds after the editor was opened in it: what it held, and the empty
// password file that reading the password makes when there was none, as the teacher's
// commands of the main window make it.
std::vector<std::string> WithPasswordFile(std::vector<std::string> names) {
    // Adds the name just when it is missing, so the same call serves folders with and without a
    // stored password. The list is sorted again because it is compared element by element with an
    // EntryNames listing.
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
    // With a password stored, the events raised further down come from someone who has not yet
    // given it.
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
    // 0 means that no question is chosen; the list click above must not have moved it.
    EXPECT_EQ(window.QuestionNo, 0);
    EXPECT_EQ(EntryNames(host.dir), before);
    // One letter of the password is enough to show the button: it appears on an edit, not on a
    // match.
    Type("Text10", "у");
    EXPECT_TRUE(form.Command2.Visible);
}

// What stands in the class folder, what is typed: the editor opens, or says why not and
// nothing of the test shows.
struct PasswordCase {
    const char* name;
    // Runs before the window is loaded and sets up the folder for the row.
    std::function<void(ScriptedHost&)> arrange;
    std::string typed;
    bool opens;
    std::string message;  // "" for none
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in failures
    // instead of a dump of its bytes.
    friend void PrintTo(const PasswordCase& row, std::ostream* out) { *out << row.name; }
};

// The parameter comes through WithParamInterface because EditorTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class EditorPasswordTest : public EditorTest, public testing::WithParamInterface<PasswordCase> {};

// Writes the same slot as StorePassword. It is a free function because the table's lambdas have a
// host but no fixture.
void PasswordFile(ScriptedHost& host, std::string_view password) {
    host.WriteFile("Pasw.DAT",
                   Slot().Text("").Text("").NoStudent().Stamp(0).Text(password).Counter(0).Bytes());
}

TEST_P(EditorPasswordTest, OpensTheTestOnlyForTheTeachersPassword) {
    const PasswordCase& row = GetParam();
    row.arrange(host);
    // Taken after the arranging and before the sign-in, so a difference later on is the editor's
    // doing.
    const std::vector<std::string> before = EntryNames(host.dir);
    SignIn(row.typed);

    EXPECT_EQ(Opened(), row.opens);
    // The list is filled on success and left empty on refusal, so the questions are not merely
    // hidden from someone without the password.
    EXPECT_EQ(form.List1.Items.size(), row.opens ? 10u : 0u);
    EXPECT_EQ(form.Text10.Visible, !row.opens);
    EXPECT_TRUE(form.Text10.Text.empty());  // checked, right or wrong, and emptied
    if (row.message.empty()) {
        EXPECT_TRUE(host.messages.empty());
    } else {
        // ASSERT rather than EXPECT, since the next lines read the first message and must not run
        // without one.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, row.message);
        EXPECT_EQ(host.messages[0].icon, Icon::Warning);
        EXPECT_EQ(host.messages[0].caption, "Ошибка");
        EXPECT_EQ(form.FocusRequest, "Text10");
    }
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(EntryNames(host.dir), WithPasswordFile(before));  // opening writes nothing
}

// An empty password opens a folder where none is stored, but not one whose password file is
// damaged: a file that cannot be read is reported and does not count as having no password.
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
                // Where the password text belongs stand a 16-bit 30 and just two bytes, followed
                // by the counter, so the slot does not read as a whole one.
                host.WriteFile(
                    "Pasw.DAT",
                    Slot().Text("").Text("").NoStudent().Stamp(0).U16(30).Hex("F3 F7").Bytes());
            },
            "", false, std::string(kDamagedPasswordMessage)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AFolderWithoutAQuestionFileStartsFromTheSamplesQuestions) {
    SignIn("");
    ASSERT_TRUE(Opened());
    // A row of the list is the number, a dot and the question's text; the first question is chosen
    // as soon as the editor opens.
    EXPECT_EQ(form.List1.Items[0], "1. Сколько будет 7 × 8?");
    EXPECT_EQ(form.List1.Items[9], "10. Сколько букв в русском алфавите?");
    EXPECT_EQ(form.List1.ListIndex, 0);
    EXPECT_EQ(form.Text1.Text, "Сколько будет 7 × 8?");
    EXPECT_EQ(Answers(), "54|56|48|63|58|64|49|72|");
    // 7 × 8 is 56, the second of the answers above, so the second option is set.
    EXPECT_EQ(ChosenOption(), 2);
    EXPECT_EQ(form.Option1.Caption, "А");
    EXPECT_EQ(form.Option8.Caption, "З");
    // The picture as the students will see it: the very JPEG that the making writes.
    EXPECT_EQ(Preview(), Drawn(1));
    EXPECT_EQ(form.Label4.Caption, "");
    EXPECT_EQ(form.FocusRequest, "Text1");
}

TEST_F(EditorTest, AFolderWithAQuestionFileOpensItInItsOwnLabels) {
    // With a question file present the sample is not used, although the folder has neither
    // pictures nor a key.
    host.WriteFile(std::string(kQuestionFileName), DigitQuestionFile());
    SignIn("");
    ASSERT_TRUE(Opened());
    EXPECT_EQ(form.List1.Items[2], "3. Вопрос номер 3?");
    EXPECT_EQ(Answers(), "первый|второй|третий||||||");
    EXPECT_EQ(ChosenOption(), 2);
    // The labels come from the file, which marks its answers with digits. All eight options follow
    // it, even those past the file's three answers.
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
    // The faulty file must survive byte for byte, as it is the teacher's only copy of her
    // questions in this folder.
    EXPECT_EQ(host.ReadFile(std::string(kQuestionFileName)), file);
    EXPECT_EQ(EntryNames(host.dir), WithPasswordFile(before));
}

TEST_F(EditorTest, ChoosingEditingAndChoosingTheRightAnswerShowEachChangeAtOnce) {
    SignIn("");
    ChooseQuestion(4);
    EXPECT_EQ(form.Text1.Text, "Сколько ног у паука?");
    // The spider's 8 legs are the sixth answer of this question.
    EXPECT_EQ(ChosenOption(), 6);
    EXPECT_EQ(Preview(), Drawn(4));

    Type("Text1", "Сколько ног\nу жука?");
    // The list shows only the first line of a question that has several.
    EXPECT_EQ(form.List1.Items[3], "4. Сколько ног");
    // The answers are cleared from the last one back, so that no Change leaves an empty answer in
    // front of a filled one. The old right answer, the sixth, is still there when the second is
    // chosen.
    Type("Text9", "");  // the eighth answer gone: seven are left
    Type("Text8", "");  // and the seventh
    ChooseRight(2);
    EXPECT_EQ(ChosenOption(), 2);
    // The stored index counts from 0: question 4 is element 3, and its second answer is 1.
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
    // Text4 is the third answer, with filled ones on both sides. Putting "48" back must clear the
    // notice at once, without a save.
    Type("Text4", "");  // a gap among the answers
    EXPECT_NE(form.Label4.Caption.find("Вопрос 1"), std::string::npos) << form.Label4.Caption;
    Type("Text4", "48");
    EXPECT_EQ(form.Label4.Caption, "");

    std::string longText;
    // 200 repeats of 21 characters make 4200, too much for the picture at any rate, as the notice
    // then says.
    for (int i = 0; i < 200; ++i) {
        longText += "очень длинный вопрос ";
    }
    Type("Text1", longText);
    EXPECT_NE(form.Label4.Caption.find("не помещается"), std::string::npos) << form.Label4.Caption;
    // The preview says so itself rather than go blank.
    EXPECT_EQ(Preview(), EncodeJpeg(DrawNotice(1, form.Label4.Caption)));
}

TEST_F(EditorTest, AnEmptyAnswerIsNamedWithItsQuestionAndLabel) {
    SignIn("");
    ChooseQuestion(3);
    Type("Text3", "");  // the second answer, between filled ones
    // Position 0 means that the label starts with these words. The save message below has a
    // heading in front of them, so there it is enough that they occur.
    EXPECT_EQ(form.Label4.Caption.find("Вопрос 3: вариант ответа Б пуст"), 0u)
        << form.Label4.Caption;
    Click("Command1");
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().text.find("Вопрос 3: вариант ответа Б пуст"), std::string::npos)
        << host.messages.back().text;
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
    // Taken before the save, so the file written later is checked against what the teacher was
    // looking at, not against a picture drawn afresh.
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
    // Row 2 is question 3, the one edited before the save.
    again.form.List1.ListIndex = 2;
    Dispatch(again, {EventKind::Click, "List1"});
    EXPECT_EQ(again.form.Text1.Text, "Какое слово — глагол?");
    EXPECT_EQ(again.form.Text2.Text, "бег");
    EXPECT_EQ(again.form.Text3.Text, "бежать");
    EXPECT_EQ(again.form.Text4.Text, "");
    EXPECT_EQ(again.form.Option2.Value, 1);
}

TEST_F(EditorTest, SaveRefusesQuestionsWithMistakesAndWritesNothing) {
    // No password is stored and the folder is empty, so the editor starts from the sample, and the
    // two mistakes made below are the only ones.
    SignIn("");
    ChooseQuestion(7);
    Type("Text1", "");
    ChooseQuestion(9);
    Type("Text2", "");
    // Taken after the sign-in, so the password file that opening may create is already in the list
    // and needs no allowance.
    const std::vector<std::string> before = EntryNames(host.dir);
    Click("Command1");

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, Icon::Warning);
    // Both mistakes must be in the one message: the check goes through all the questions and does
    // not stop at the first bad one.
    const std::string& text = host.messages[0].text;
    EXPECT_EQ(text.find("Тест не сохранён:"), 0u) << text;
    EXPECT_NE(text.find("Вопрос 7: нет текста вопроса."), std::string::npos) << text;
    EXPECT_NE(text.find("Вопрос 9:"), std::string::npos) << text;
    EXPECT_EQ(EntryNames(host.dir), before);
}

// What the class folder holds before the editor opens: which questions it opens with, and
// whether it tells that the folder's test has no question file.
struct OpeningCase {
    const char* name;
    std::function<void(ScriptedHost&)> arrange;
    std::string firstLine;  // of the question list
    bool toldNoQuestionFile;
    friend void PrintTo(const OpeningCase& row, std::ostream* out) { *out << row.name; }
};

class EditorOpeningTest : public EditorTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(EditorOpeningTest, OpensOnlyQuestionsOfTheFoldersOwnTest) {
    const OpeningCase& row = GetParam();
    row.arrange(host);
    // Names and bytes, before the window is loaded.
    const auto before = FolderFiles(host);
    std::vector<std::string> listShownAtTheBox;
    // Records the list as it stands while a box is up. If the box came before the questions were
    // shown, the recording would stay empty and differ from the ten rows compared below.
    host.onModal = [&] {
        listShownAtTheBox = form.List1.Visible ? form.List1.Items : listShownAtTheBox;
    };
    SignIn("");

    ASSERT_TRUE(Opened());
    ASSERT_EQ(form.List1.Items.size(), 10u);
    // A question without text still has its row, with just the number: "1. ".
    EXPECT_EQ(form.List1.Items[0], row.firstLine);
    if (row.toldNoQuestionFile) {
        ASSERT_EQ(host.messages.size(), 1u);
        const ScriptedHost::Message& told = host.messages[0];
        EXPECT_EQ(told.caption, "Нет файла вопросов");
        EXPECT_EQ(told.icon, Icon::Information);
        EXPECT_EQ(told.text, "В папке " + Utf8FromPath(host.dir) +
                                 " есть тест, но нет файла вопросов Вопросы.txt, из которого он "
                                 "сделан, и его вопросы прочитать нельзя.\nРедактор открыт с "
                                 "пустыми вопросами. Тест в папке не изменится, пока вы не нажмёте "
                                 "«Сохранить».");
        EXPECT_EQ(listShownAtTheBox, form.List1.Items) << "told over the opened questions";
        EXPECT_EQ(form.Text1.Text, "");
        EXPECT_EQ(Answers(), "||||||||");
    } else {
        // The text after << is evaluated only when the check fails, so reading the first message
        // is valid there even though success means that the list is empty.
        EXPECT_TRUE(host.messages.empty()) << host.messages[0].text;
    }
    EXPECT_FALSE(host.ended);
    auto after = FolderFiles(host);
    // Signing in may create the password file, so it is left out on both sides; the other files
    // must match in name and content.
    after.erase("Pasw.DAT");
    auto expected = before;
    expected.erase("Pasw.DAT");
    EXPECT_EQ(after, expected);  // opening writes nothing of the test
}

// Pictures alone or a key alone already count as a test, and TS7.JPG in capitals counts as a
// picture. The sample's pictures and key are recognized, so its questions open without a notice. A
// question file wins over both: it is opened whatever key lies beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorOpeningTest,
    testing::Values(OpeningCase{"EmptyFolderStartsFromTheSample", [](ScriptedHost&) {},
                                "1. Сколько будет 7 × 8?", false},
                    OpeningCase{"TheSampleTestItselfOpensItsQuestions",
                                [](ScriptedHost& host) {
                                    host.AddPictures();
                                    WriteKey(host, SampleKey());
                                },
                                "1. Сколько будет 7 × 8?", false},
                    OpeningCase{"ATeachersTestWithoutQuestionFileOpensEmpty",
                                [](ScriptedHost& host) {
                                    host.AddPictures();
                                    WriteKey(host, kTeachersKey);
                                },
                                "1. ", true},
                    OpeningCase{"PicturesWithoutKeyOpenEmpty",
                                [](ScriptedHost& host) { host.WriteFile("TS7.JPG", "picture 7"); },
                                "1. ", true},
                    OpeningCase{"AKeyWithoutPicturesOpensEmpty",
                                [](ScriptedHost& host) { WriteKey(host, kTeachersKey); }, "1. ",
                                true},
                    OpeningCase{"AQuestionFileOpensAsEver",
                                [](ScriptedHost& host) {
                                    host.AddPictures();
                                    WriteKey(host, kTeachersKey);
                                    host.WriteFile(std::string(kQuestionFileName),
                                                   DigitQuestionFile());
                                },
                                "1. Вопрос номер 1?", false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the class folder holds when «Сохранить» is pressed, and what the teacher answers when
// she is asked: the folder's test is replaced only with her yes.
enum class Answer { NotAsked, Yes, No };

// The answer column also says what is queued: NotAsked queues nothing, so a question that appears
// all the same shows up in the checks.
struct SavingCase {
    const char* name;
    std::function<void(ScriptedHost&)> arrange;
    Answer answer;
    friend void PrintTo(const SavingCase& row, std::ostream* out) { *out << row.name; }
};

class EditorSavingTest : public EditorTest, public testing::WithParamInterface<SavingCase> {};

// A finished test with its pictures and key but no question file. Its signature matches `arrange`,
// so the tables can name it directly.
void TeachersTest(ScriptedHost& host) {
    host.AddPictures();
    WriteKey(host, kTeachersKey);
}

TEST_P(EditorSavingTest, ReplacesTheFoldersTestOnlyWhenTheTeacherSaysYes) {
    const SavingCase& row = GetParam();
    row.arrange(host);
    SignIn("");
    ASSERT_TRUE(Opened());
    host.messages.clear();  // what the opening told
    // Gives ten complete questions whatever the window opened with. Otherwise the empty ones would
    // be refused for their mistakes and the replacement question would not be what is tested.
    TypeTenQuestions();
    // Queued before the click, because the box is answered while Click is still running.
    if (row.answer == Answer::Yes) {
        host.QueueYes();
    } else if (row.answer == Answer::No) {
        host.QueueNo();
    }
    const auto before = FolderFiles(host);
    Click("Command1");

    if (row.answer == Answer::NotAsked) {
        EXPECT_TRUE(host.questions.empty()) << host.questions[0].question;
    } else {
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0].caption, "Замена теста");
        EXPECT_EQ(host.questions[0].question.find("Заменить тест в папке " +
                                                  Utf8FromPath(host.dir) + "?\n"),
                  0u)
            << host.questions[0].question;
    }
    // Counts boxes that came up with no answer queued; one here would mean a question that the row
    // did not expect.
    EXPECT_EQ(host.unansweredQuestions, 0);
    // After a no, nothing is told and the folder is the same byte for byte, with no half-written
    // test.
    if (row.answer == Answer::No) {
        EXPECT_TRUE(host.messages.empty()) << host.messages[0].text;
        EXPECT_EQ(FolderFiles(host), before);
        return;
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Тест сохранён") << host.messages[0].text;
    // The expected label is read from the form because it depends on the row: "1" when the
    // digit-labelled question file was opened, a letter otherwise.
    EXPECT_EQ(Key(1), MaskAnswer(form.Option1.Caption));  // the first answer, in the set's labels
    EXPECT_EQ(Key(10), MaskAnswer(form.Option1.Caption));
    // Compared with the old picture if there was one, otherwise with an empty string, so in an
    // empty folder the file must at least have content.
    EXPECT_NE(host.ReadFile("ts1.jpg"), before.count("ts1.jpg") ? before.at("ts1.jpg") : "");
    EXPECT_NE(host.ReadFile(std::string(kQuestionFileName)).find("Новый вопрос 10"),
              std::string::npos);
}

// The sample test is asked about like any other, and so is a folder with a single picture left.
// Having a question file does not spare the question either; only a folder without a test is saved
// into unasked.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSavingTest,
    testing::Values(SavingCase{"EmptyFolderIsNotAsked", [](ScriptedHost&) {}, Answer::NotAsked},
                    SavingCase{"TestWithoutQuestionFileAnsweredNo", TeachersTest, Answer::No},
                    SavingCase{"TestWithoutQuestionFileAnsweredYes", TeachersTest, Answer::Yes},
                    SavingCase{"TestWithQuestionFileAnsweredNo",
                               [](ScriptedHost& host) {
                                   TeachersTest(host);
                                   host.WriteFile(std::string(kQuestionFileName),
                                                  DigitQuestionFile());
                               },
                               Answer::No},
                    SavingCase{"TestWithQuestionFileAnsweredYes",
                               [](ScriptedHost& host) {
                                   TeachersTest(host);
                                   host.WriteFile(std::string(kQuestionFileName),
                                                  DigitQuestionFile());
                               },
                               Answer::Yes},
                    SavingCase{"TheSampleTestAnsweredYes",
                               [](ScriptedHost& host) {
                                   host.AddPictures();
                                   WriteKey(host, SampleKey());
                               },
                               Answer::Yes},
                    SavingCase{"OnePictureLeftIsATestToo",
                               [](ScriptedHost& host) { host.WriteFile("ts10.jpg", "picture 10"); },
                               Answer::No}),
    [](const auto& info) { return std::string(info.param.name); });

// What the answer journal holds of the folder's test: the question names its results, each a
// marked exam judged by the folder's key, in the count's own form.
struct ResultsCase {
    const char* name;
    std::function<void(ScriptedHost&)> arrange;  // beside the teacher's test
    // Compared as the whole remainder of the question, so an extra word or line fails the row.
    std::string said;                            // the question's second line
    friend void PrintTo(const ResultsCase& row, std::ostream* out) { *out << row.name; }
};

class EditorResultsTest : public EditorTest, public testing::WithParamInterface<ResultsCase> {};

// A journal of `marked` exams judged by the teacher's key, and `others` judged by another.
std::function<void(ScriptedHost&)> Journal(int marked, int others = 0, int unmarked = 0) {
    // The counts are captured by value, since the function runs long after Journal has returned.
    return [=](ScriptedHost& host) {
        std::vector<JournalEntry> entries;
        const std::string teachers = KeyIdOfLetters(kTeachersKey);
        // Graded exams take the numbers 1, 2, 3 and so on across both keys, while ungraded ones
        // carry 0. Journal(3, 4, 2) gives 1 to 3 to the teacher's key, 4 to 7 to the other key and
        // 0 to the last two; the expected count is 3.
        int slot = 0;
        for (int i = 0; i < marked; ++i) {
            AddExam(entries, {"Ученик " + std::to_string(i), "+++++++++А", ++slot}, "ВВВВВВВВВВ",
                    teachers);
        }
        for (int i = 0; i < others; ++i) {
            AddExam(entries, {"Другой " + std::to_string(i), "++++++++++", ++slot}, kFirstKey,
                    "key-1");
        }
        for (int i = 0; i < unmarked; ++i) {
            // These are judged by the teacher's own key, so it is only the missing grade that
            // keeps them out of the count.
            AddExam(entries, {"Без оценки " + std::to_string(i), "+++.......", 0}, "ВВВВВВВВВВ",
                    teachers);
        }
        host.WriteFile(std::string(kJournalFileName), JournalBytes(entries));
    };
}

TEST_P(EditorResultsTest, TheQuestionNamesTheOldTestsResults) {
    const ResultsCase& row = GetParam();
    // The test is laid down first, because a row may take part of it away again, as the one that
    // removes the key does.
    TeachersTest(host);
    row.arrange(host);
    SignIn("");
    TypeTenQuestions();
    // The wording is what is tested here, so the answer is no and nothing gets replaced.
    host.QueueNo();
    Click("Command1");
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].question,
              "Заменить тест в папке " + Utf8FromPath(host.dir) + "?\n" + row.said);
}

// The counts pick out the Russian plural forms: 1 результат, 2 результата, 5 результатов, and 21
// again takes результат, so the form follows the last digit and not just the size. Without a key
// there is nothing to match journal entries against, which has its own wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorResultsTest,
    testing::Values(
        ResultsCase{"NoJournal", [](ScriptedHost&) {},
                    "У старого теста нет результатов в журнале ответов."},
        ResultsCase{"OneResult", Journal(1), "У старого теста в журнале ответов 1 результат."},
        ResultsCase{"TwoResults", Journal(2), "У старого теста в журнале ответов 2 результата."},
        ResultsCase{"FiveResults", Journal(5), "У старого теста в журнале ответов 5 результатов."},
        ResultsCase{"TwentyOneResults", Journal(21),
                    "У старого теста в журнале ответов 21 результат."},
        ResultsCase{"AnotherKeysResultsAndUnmarkedExamsDoNotCount", Journal(3, 4, 2),
                    "У старого теста в журнале ответов 3 результата."},
        ResultsCase{"OnlyAnotherKeysResults", Journal(0, 2),
                    "У старого теста нет результатов в журнале ответов."},
        ResultsCase{"JournalThatDoesNotRead",
                    [](ScriptedHost& host) {
                        // A directory under the journal's name exists but cannot be read as a
                        // file, which gives a read error without depending on file permissions.
                        // The question must then say that the count is unknown, not that it is
                        // zero.
                        std::filesystem::create_directory(host.PathOf("Answers.DAT"));
                    },
                    "Сколько у старого теста результатов в журнале ответов, неизвестно: журнал "
                    "Answers.DAT не прочитан."},
        ResultsCase{"NoKey",
                    [](ScriptedHost& host) { std::filesystem::remove(host.PathOf("CODE.DAT")); },
                    "У старого теста нет ключа CODE.DAT, результатов по нему нет."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// 4 by 2 pixels at three bytes each make the 24 bytes, all of one grey. Repeated calls give the
// same image, so a test can write it to the folder and draw the expected preview from it
// separately.
std::string SmallPng() {
    const std::vector<std::uint8_t> png = EncodePng({4, 2, std::vector<std::uint8_t>(24, 90)});
    return {png.begin(), png.end()};
}

// The chosen question's picture as the making draws it with its own picture.
std::vector<uint8_t> DrawnWithPicture(const EditorWindow& window, int number,
                                      const std::string& png) {
    // Trims the trailing empty answers as the fixture's Drawn does; the two must agree, or
    // previews with and without a picture would be judged by different rules.
    QuestionSet set = window.Questions;
    for (Question& question : set.questions) {
        while (question.answers.size() > 2 && question.answers.back().empty()) {
            question.answers.pop_back();
        }
    }
    // The bytes must decode, as the result is used unchecked on the next line.
    const auto decoded = DecodePicture(std::vector<std::uint8_t>(png.begin(), png.end()));
    // Kept in a named local because DrawQuestion takes its address.
    const RgbImage fitted = FittedPicture(*decoded);
    return EncodeJpeg(std::get<DrawnQuestion>(DrawQuestion(set, number, &fitted)).image);
}

}  // namespace

TEST_F(EditorTest, AQuestionTakesAPictureOfTheClassFolderShowsItAndLosesItAgain) {
    host.WriteFile("схема.png", SmallPng());
    SignIn("");
    ChooseQuestion(2);
    EXPECT_EQ(form.Label7.Caption, "Своего рисунка нет");
    // Command4 takes the picture away, so it is enabled just while the chosen question has one.
    EXPECT_FALSE(form.Command4.Enabled);

    // The prompt is answered with a bare file name, looked up in the class folder.
    host.QueueOk("схема.png");
    Click("Command3");
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_NE(host.prompts[0].prompt.find("Вопрос 2: имя файла рисунка"), std::string::npos)
        << host.prompts[0].prompt;
    EXPECT_EQ(window.Questions.questions[1].picture, "схема.png");
    EXPECT_EQ(form.Label7.Caption, "Свой рисунок: схема.png");
    EXPECT_TRUE(form.Command4.Enabled);
    EXPECT_EQ(Preview(), DrawnWithPicture(window, 2, SmallPng()));

    // Kept when another question is chosen, and written with the test.
    ChooseQuestion(1);
    // The label follows the chosen question: the picture belongs to question 2 and must not show
    // under question 1.
    EXPECT_EQ(form.Label7.Caption, "Своего рисунка нет");
    ChooseQuestion(2);
    EXPECT_EQ(Preview(), DrawnWithPicture(window, 2, SmallPng()));
    host.QueueYes();
    Click("Command1");
    EXPECT_NE(host.ReadFile("Вопросы.txt").find("РИСУНОК: схема.png"), std::string::npos);

    Click("Command4");
    EXPECT_EQ(window.Questions.questions[1].picture, "");
    // Drawn passes no picture, so equality here shows that the preview was redrawn without it.
    EXPECT_EQ(Preview(), Drawn(2));
    EXPECT_FALSE(form.Command4.Enabled);
}

// What cannot be a question's picture is told with the question, and the picture stays.
struct PictureCase {
    const char* name;
    const char* typed;  // the answer to the prompt; nullptr for Cancel
    const char* says;   // in the message; "" for none
};

// Stands apart from EditorTest, so the test below makes its own host and window and spells out the
// sign-in.
class EditorPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(EditorPicture, IsRefusedWithTheQuestionNamed) {
    ScriptedHost host;
    host.WriteFile("текст.png", "это не рисунок");
    EditorWindow window{host};
    Dispatch(window, {EventKind::Load, "Form2"});
    // A letter is typed and then removed: the edit brings up the button, and the empty box matches
    // a folder with no password stored.
    window.form.Text10.Text = "x";
    Dispatch(window, {EventKind::Change, "Text10"});
    window.form.Text10.Text = "";
    Dispatch(window, {EventKind::Click, "Command2"});
    ASSERT_TRUE(window.form.List1.Visible);
    // A baseline, so that what follows counts just the messages raised by the picture command.
    const size_t messages = host.messages.size();
    if (GetParam().typed != nullptr) {
        host.QueueOk(GetParam().typed);
    } else {
        host.QueueCancel();
    }
    Dispatch(window, {EventKind::Click, "Command3"});
    // Question 1 is chosen on opening, so it is the one the command acts on; whatever the refusal,
    // it keeps having no picture.
    EXPECT_EQ(window.Questions.questions[0].picture, "");
    // Cancel is no mistake, so it must pass without a message.
    if (std::string(GetParam().says).empty()) {
        EXPECT_EQ(host.messages.size(), messages);
        return;
    }
    ASSERT_EQ(host.messages.size(), messages + 1);
    EXPECT_EQ(host.messages.back().text.find("Вопрос 1: "), 0u) << host.messages.back().text;
    EXPECT_NE(host.messages.back().text.find(GetParam().says), std::string::npos)
        << host.messages.back().text;
}

// The rows fail at successive points: a name with a path or without a picture's extension is
// refused as a name, a proper name may have no file behind it, and an existing .png may hold plain
// text that does not decode.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorPicture,
    testing::Values(PictureCase{"Cancelled", nullptr, ""},
                    PictureCase{"InAnotherFolder", "../схема.png", "не имя файла рисунка"},
                    PictureCase{"NoPicture", "схема.txt", "не имя файла рисунка"},
                    PictureCase{"Missing", "нет.png", "нет файла нет.png"},
                    PictureCase{"NotAPicture", "текст.png", "не читается как рисунок"}),
    [](const auto& info) { return std::string(info.param.name); });
