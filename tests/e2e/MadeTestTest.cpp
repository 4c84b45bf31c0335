// A test made from a question file, taken in the real window: its pictures shown, its key's
// answers on the buttons that the pictures label, the mark 5 recorded.
#include <fstream>

#include "maker/MakeTest.h"
#include "tests/e2e/DesktopTest.h"

namespace {

using MadeTestInTheWindow = DesktopTest;

// The right answer of each question: А Б В Г on the first four buttons.
constexpr std::array<int, 10> kRightButtons = {2, 4, 1, 3, 3, 1, 4, 2, 2, 1};

struct Typed {
    const char* text;
    std::array<const char*, 4> answers;
};

// Ten questions as a teacher types them; the right answers on the buttons of kRightButtons.
constexpr std::array<Typed, 10> kQuestions = {{
    {"Сколько будет 7 × 8?", {"54", "56", "48", "64"}},
    {"Какая река — самая длинная в Европе?", {"Днепр", "Дон", "Урал", "Волга"}},
    {"Сколько ног у паука?", {"8", "6", "10", "12"}},
    {"В каких единицах измеряют силу тока?", {"в вольтах", "в омах", "в амперах", "в ваттах"}},
    {"Кто написал «Сказку о рыбаке и рыбке»?",
     {"И. А. Крылов", "Л. Н. Толстой", "А. С. Пушкин", "Н. В. Гоголь"}},
    {"Какой город — столица Японии?", {"Токио", "Пекин", "Сеул", "Осака"}},
    {"Чему равна сумма углов треугольника?", {"90°", "360°", "270°", "180°"}},
    {"Какая планета ближе всех к Солнцу?", {"Венера", "Меркурий", "Марс", "Земля"}},
    {"Сколько букв в русском алфавите?", {"32", "33", "31", "30"}},
    {"Какое слово — глагол?", {"бежать", "бег", "беговой", "бегом"}},
}};

std::string QuestionFile() {
    static const char* const kLabels[] = {"А", "Б", "В", "Г"};
    std::string file;
    for (size_t k = 0; k < kQuestions.size(); ++k) {
        file += std::string(kQuestions[k].text) + "\n";
        for (size_t i = 0; i < 4; ++i) {
            file += std::string(kLabels[i]) + ". " + kQuestions[k].answers[i] + "\n";
        }
        file += "ОТВЕТ: " + std::string(kLabels[kRightButtons[k] - 1]) + "\n\n";
    }
    return file;
}

// The test made as the teacher makes it: the program's own command where the program is this
// computer's; the same making, through its code, for the Windows program under Wine.
void MakeTheTest(const std::filesystem::path& folder, const std::filesystem::path& questions) {
#ifdef CLASSROOM_TEST_PROGRAM
    const CommandResult made =
        RunCommand({CLASSROOM_TEST_PROGRAM, "--make-test", questions.string(), folder.string()},
                   InheritedEnvironment(), 30s);
    ASSERT_TRUE(made.finished);
    ASSERT_EQ(made.exitCode, 0) << made.output;
#else
    const MakeTestOutcome outcome = MakeTestFromFile(folder, questions);
    ASSERT_TRUE(outcome.made) << outcome.message;
#endif
}

TEST_F(MadeTestInTheWindow, IsTakenWithTheMarkFive) {
    const std::filesystem::path questions = Folder().parent_path() / "questions.txt";
    std::ofstream(questions, std::ios::binary) << QuestionFile();
    const std::string oldKey = FileBytes(DataFile("CODE.DAT"));
    MakeTheTest(Folder(), questions);
    ASSERT_NE(FileBytes(DataFile("CODE.DAT")), oldKey);

    ProgramOnScreen program(Screen(), Tested(), Folder());
    program.SignIn("Иванова Мария");
    program.FindWindow();
    TakeExam(program, kRightButtons, &Screen());
    EXPECT_TRUE(IsGreen(program.WindowColour()));
    ExpectedProtocol protocol;
    protocol.Recorded("5", "Иванова Мария", TakeMark(program, DataFile("Pro.DAT"), 1));
    Screen().Screenshot("made-test-marked");
    protocol.Check(FileBytes(DataFile("Pro.DAT")));
    program.ChooseMenu("wih");
    EXPECT_EQ(program.WaitForEnd(), 0);
}

}  // namespace
