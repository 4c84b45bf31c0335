#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "storage/AnswerJournal.h"
#include "storage/AnswerKeyFile.h"
#include "storage/FileOnlyHost.h"
#include "tests/e2e/BoxReading.h"
#include "tests/e2e/EditorOnScreen.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/SlotBuilder.h"

namespace {

using EditorOnTheScreen = BoxReadingTest;

const std::string kPassword = "Учитель7";

// Every file of the folder and its bytes.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = FileBytes(entry.path());
    }
    return files;
}

// The answer key of the folder, as the key file stores it.
AnswerList KeyOfFolder(const std::filesystem::path& folder) {
    FileOnlyHost host(folder);
    Storage storage(host);
    AnswerList key;
    EXPECT_TRUE(ReadAnswerKey(storage, key)) << storage.File.LastError();
    return key;
}

// A key of the teacher's in place of the folder's: its ten right answers are the letters given.
void WriteKeyOfLetters(const std::filesystem::path& folder,
                       const std::vector<std::string>& letters) {
    FileOnlyHost host(folder);
    Storage storage(host);
    ASSERT_TRUE(StartAnswerKey(storage)) << storage.File.LastError();
    for (const std::string& letter : letters) {
        ASSERT_TRUE(StoreAnswer(storage, letter)) << storage.File.LastError();
    }
    FinishAnswerKey(storage);
}

// The folder as the program names it: the Windows program sees it on Wine's drive Z:.
std::string ShownFolder(const TestedProgram& program, const std::filesystem::path& folder) {
    std::string shown = folder.string();
    if (!program.ArtefactFolder().empty()) {
        std::replace(shown.begin(), shown.end(), '/', '\\');
        shown = "Z:" + shown;
    }
    return shown;
}

void StorePassword(const std::filesystem::path& folder) {
    std::ofstream(folder / "Pasw.DAT", std::ios::binary)
        << Slot().Text("").Text("").NoStudent().Stamp(0).Text(kPassword).Counter(0).Bytes();
}

TEST_F(EditorOnTheScreen, AWrongPasswordOpensNothing) {
    StorePassword(Folder());
    const auto before = FolderFiles(Folder());
    EditorOnScreen editor(Screen(), Tested(), Folder(), Readable());
    editor.FindWindow();
    Screen().Screenshot("password");
    EXPECT_FALSE(editor.Opened());

    editor.EnterPassword("ученик");
    editor.CloseMessage("Ошибка", "wrong-password");
    EXPECT_FALSE(editor.Opened());
    Screen().Screenshot("after-the-wrong-password");
    editor.Kill();
    EXPECT_EQ(FolderFiles(Folder()), before);
}

TEST_F(EditorOnTheScreen, AQuestionChangedAndSavedIsTheTestThatStudentsTake) {
    StorePassword(Folder());
    {
        EditorOnScreen editor(Screen(), Tested(), Folder(), Readable());
        editor.FindWindow();
        editor.EnterPassword(kPassword);
        editor.WaitUntilOpened();
        Screen().Screenshot("opened");

        // Question 3 made a question of two answers, the first one right.
        editor.ChooseQuestion(3);
        editor.ReplaceText("Text1", "Какое слово\nобозначает действие?");
        editor.ReplaceText("Text2", "бежать");
        editor.ReplaceText("Text3", "бег");
        for (const char* box : {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}) {
            editor.ReplaceText(box, "");
        }
        editor.Click("Option1");
        Screen().Screenshot("question-3-changed");
        editor.Click("Command1");
        editor.AnswerQuestion("Замена теста", /*yes=*/true, "replace-the-sample");
        editor.CloseMessage("Тест сохранён", "saved");
        editor.Kill();
    }
    // The question file kept for the next edit holds the question as it was typed.
    const std::string questions = FileBytes(DataFile("Вопросы.txt"));
    EXPECT_NE(questions.find("Какое слово\r\nобозначает действие?\r\nА. бежать\r\nБ. бег\r\n"
                             "ОТВЕТ: А\r\n"),
              std::string::npos)
        << questions;

    ProgramOnScreen program(Screen(), Tested(), Folder());
    program.SignIn("Иванова Мария");
    program.FindWindow();
    std::array<int, 10> buttons = kSampleRightButtons;
    buttons[2] = 1;  // «бежать», on the button А
    program.StartExam();
    for (size_t question = 0; question < buttons.size(); ++question) {
        if (question > 0) {
            program.Next();
        }
        program.Answer(buttons[question]);
        if (question == 2) {
            Screen().Screenshot("question-3-answered");
        }
        EXPECT_TRUE(IsGreen(program.WindowColour())) << "after answer " << question + 1;
    }
    ExpectedProtocol protocol;
    protocol.Recorded("5", "Иванова Мария", TakeMark(program, DataFile("Pro.DAT"), 1));
    protocol.Check(FileBytes(DataFile("Pro.DAT")));
    program.ChooseMenu("wih");
    EXPECT_EQ(program.WaitForEnd(), 0);
}

// The folder's test, the sample, is kept when the teacher answers No to the question that
// names its results in the journal.
TEST_F(EditorOnTheScreen, ASaveOverTheFoldersTestAnsweredNoLeavesItAsItWas) {
    StorePassword(Folder());
    std::vector<JournalEntry> journal;
    const std::string sampleKey = KeyIdOf(KeyOfFolder(Folder()));
    AddExam(journal, {"Иванова Мария", "++++++++++", 1}, "БГВЕАЗДЖВЕ", sampleKey);
    AddExam(journal, {"Петров Иван", "+++++Б++++", 2}, "БГВЕАЗДЖВЕ", sampleKey);
    std::ofstream(Folder() / "Answers.DAT", std::ios::binary) << JournalBytes(journal);
    const auto before = FolderFiles(Folder());

    EditorOnScreen editor(Screen(), Tested(), Folder(), Readable());
    editor.FindWindow();
    editor.EnterPassword(kPassword);
    editor.WaitUntilOpened();
    editor.ReplaceText("Text1", "Другой вопрос");
    editor.Click("Command1");
    EXPECT_EQ(editor.BoxText("Замена теста"),
              "Заменить тест в папке " + ShownFolder(Tested(), Folder()) +
                  "?\nУ старого теста в журнале ответов 2 результата.");
    editor.AnswerQuestion("Замена теста", /*yes=*/false, "replace-asked");
    Screen().Screenshot("after-no");
    editor.Kill();
    EXPECT_EQ(FolderFiles(Folder()), before);
}

// A folder whose test has no question file opens with empty questions, and the editor says so
// over them; nothing of the folder changes.
TEST_F(EditorOnTheScreen, AFoldersTestWithoutQuestionFileOpensEmptyAndSaysSo) {
    StorePassword(Folder());
    WriteKeyOfLetters(Folder(), std::vector<std::string>(10, "В"));
    const auto before = FolderFiles(Folder());

    EditorOnScreen editor(Screen(), Tested(), Folder(), Readable());
    editor.FindWindow();
    editor.EnterPassword(kPassword);
    EXPECT_EQ(editor.BoxText("Нет файла вопросов"),
              "В папке " + ShownFolder(Tested(), Folder()) +
                  " есть тест, но нет файла вопросов Вопросы.txt, из которого он сделан, и его "
                  "вопросы прочитать нельзя.\nРедактор открыт с пустыми вопросами. Тест в папке "
                  "не изменится, пока вы не нажмёте «Сохранить».");
    editor.CloseMessage("Нет файла вопросов", "no-question-file");
    editor.WaitUntilOpened();
    Screen().Screenshot("opened-empty");
    editor.Kill();
    EXPECT_EQ(FolderFiles(Folder()), before);
}

}  // namespace
