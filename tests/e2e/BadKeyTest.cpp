#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/BoxReading.h"
#include "tests/support/SlotBuilder.h"

// A key that the exam cannot judge against is said in a box of the real window, whole, and no
// question is shown on it: at the start, and at a «Далее» after the key went bad.

namespace {

// The sample's key, Б Г В Е А З Д Ж В Е, with a digit for the fourth answer.
std::string KeyWithADigit() {
    std::string bytes;
    for (const char* answer : {"Б", "Г", "В", "5", "А", "З", "Д", "Ж", "В", "Е"}) {
        bytes += Slot().Text(answer).Text("").NoStudent().Stamp(0).Text("").Counter(0).Bytes();
    }
    return bytes;
}

void Lay(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

const std::string kFault =
    "Ключ теста CODE.DAT испорчен: ответ на вопрос №\u00A04 «5» не из того набора кнопок, что "
    "ответ на "
    "вопрос №\u00A01 «Б» (А–З). ";
const std::string kTeacher =
    "Учитель должен ввести ответы заново: меню «Создать новый тест», пароль и «Ok». Затем "
    "нажмите ";

using BadKeyInTheWindow = BoxReadingTest;

TEST_F(BadKeyInTheWindow, IsSaidAndNoQuestionIsShownOnIt) {
    const std::string goodKey = FileBytes(DataFile("CODE.DAT"));
    Lay(DataFile("CODE.DAT"), KeyWithADigit());
    ProgramOnScreen program(Screen(), Tested(), Folder(), Readable());
    program.SignIn("Зайцева Ольга");
    program.FindWindow();

    program.StartExam();
    const std::string atStart = program.ReadMessage("Ошибка", "bad-key-at-start");
    EXPECT_NE(atStart.find(kFault + "Экзамен не начат. " + kTeacher + "«Начать экзамен»."),
              std::string::npos)
        << atStart;
    EXPECT_FALSE(program.AnswerButtonsShown());

    Lay(DataFile("CODE.DAT"), goodKey);  // the teacher enters the key again
    program.StartExam();
    program.WaitForAnswerButtons();
    program.Answer(kSampleRightButtons[0]);

    Lay(DataFile("CODE.DAT"), KeyWithADigit());  // and it goes bad during the exam
    program.Next();
    const std::string during = program.ReadMessage("Ошибка", "bad-key-during-the-exam");
    EXPECT_NE(during.find(kFault +
                          "Экзамен остановлен, ответы по такому ключу не проверяются; уже "
                          "данные ответы сохранены. " +
                          kTeacher + "«Далее»."),
              std::string::npos)
        << during;
    EXPECT_FALSE(program.AnswerButtonsShown());

    Lay(DataFile("CODE.DAT"), goodKey);
    program.Next();
    program.WaitForAnswerButtons();
    program.Answer(kSampleRightButtons[1]);
    EXPECT_TRUE(IsGreen(program.WindowColour()));
    EXPECT_FALSE(std::filesystem::exists(DataFile("Pro.DAT"))) << "no mark was given";
    program.Kill();
}

}  // namespace
