#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/EditorOnScreen.h"
#include "tests/support/SlotBuilder.h"

namespace {

using EditorOnTheScreen = DesktopTest;

const std::string kPassword = "Учитель7";

// Every file of the folder and its bytes.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = FileBytes(entry.path());
    }
    return files;
}

void StorePassword(const std::filesystem::path& folder) {
    std::ofstream(folder / "Pasw.DAT", std::ios::binary)
        << Slot().Text("").Text("").NoStudent().Stamp(0).Text(kPassword).Counter(0).Bytes();
}

TEST_F(EditorOnTheScreen, AWrongPasswordOpensNothing) {
    StorePassword(Folder());
    const auto before = FolderFiles(Folder());
    EditorOnScreen editor(Screen(), Tested(), Folder());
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
        EditorOnScreen editor(Screen(), Tested(), Folder());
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

}  // namespace
