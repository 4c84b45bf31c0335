#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "form/AccessibleNames.h"
#include "storage/ClassFiles.h"
#include "tests/exam/ExamFixture.h"
#include "tests/maker/QuestionFiles.h"

namespace {

// Ten questions in digit labels, question k asking "Вопрос номер k?" in two lines, answer 2
// right.
std::string DigitQuestions() {
    std::string file;
    for (int k = 1; k <= 10; ++k) {
        file += "Вопрос номер " + std::to_string(k) + "?\nИз двух строк.\n1) первый\n2) второй\n" +
                "3) третий\nОТВЕТ: 2\n\n";
    }
    return file;
}

struct ReadCase {
    const char* name;
    std::optional<std::string> questionFile;  // Вопросы.txt; nothing for none
    std::vector<std::string> key;             // CODE.DAT
    std::string secondSaid;                   // the picture's description at question 2
};
void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class QuestionRead : public ExamTest, public testing::WithParamInterface<ReadCase> {};

// A screen reader reads the picture of a test made from a question file as the question and
// its answers; a test of pictures alone keeps only the picture's name.
TEST_P(QuestionRead, ThePictureIsDescribedByItsQuestionWhenTheFileIsTheKeys) {
    const ReadCase& row = GetParam();
    if (row.questionFile) {
        host.WriteFile(std::string(kQuestionFileName), *row.questionFile);
    }
    Open(row.key);
    EXPECT_EQ(AccessibleDescription(form, form.Picture1), "") << "no question on screen yet";
    Click("Command9");
    Press(form.Command1.Caption);
    Click("Command9");
    EXPECT_EQ(AccessibleName(form, form.Picture1), "Рисунок вопроса 2");
    EXPECT_EQ(AccessibleDescription(form, form.Picture1), row.secondSaid);
    EXPECT_EQ(form.AccessibleDescriptionOf(form.Picture1), row.secondSaid) << "what hosts read";
    for (const Control* control : form.Controls()) {
        if (control != &form.Picture1) {
            EXPECT_EQ(AccessibleDescription(form, *control), "") << control->Name;
        }
    }
}

const std::string kDigitsSaid = "Вопрос номер 2?\nИз двух строк.\n1. первый\n2. второй\n3. третий";
const std::vector<std::string> kDigitKey(10, "2");

INSTANTIATE_TEST_SUITE_P(
    Folders, QuestionRead,
    testing::Values(
        // Digit answers are stored wrapped: the file is still the key's.
        ReadCase{"MadeFromTheFile", DigitQuestions(), kDigitKey, kDigitsSaid},
        ReadCase{"InCapitalLetters", TenQuestions(Block("Сколько будет 7 × 8?", {"54", "56"}, "Б")),
                 std::vector<std::string>(10, "Б"), "Сколько будет 7 × 8?\nА. 54\nБ. 56"},
        ReadCase{"NoQuestionFile", std::nullopt, kDigitKey, ""},
        ReadCase{"AFileOfAnotherKey",
                 DigitQuestions(),
                 {"2", "3", "2", "2", "2", "2", "2", "2", "2", "2"},
                 ""},
        ReadCase{"AFileWithMistakes", TenQuestions(Block("Вопрос?", {"да"}, "А")),
                 std::vector<std::string>(10, "А"), ""},
        ReadCase{"AFileOfNineQuestions", TenQuestions(Block("Вопрос?", {"да", "нет"}, "А"), 9),
                 std::vector<std::string>(10, "А"), ""}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The words follow the question on screen, and a key read that fails leaves those of the
// question that stays.
TEST_F(ExamTest, TheQuestionSaidFollowsTheQuestionOnScreen) {
    host.WriteFile(std::string(kQuestionFileName), DigitQuestions());
    Open(kDigitKey);
    for (int question = 1; question <= 3; ++question) {
        Click("Command9");
        EXPECT_EQ(form.QuestionSaid.substr(0, form.QuestionSaid.find('\n')),
                  "Вопрос номер " + std::to_string(question) + "?");
        Press("1");
    }
    const std::string third = form.QuestionSaid;
    std::filesystem::remove(host.PathOf("CODE.DAT"));
    std::filesystem::create_directory(host.PathOf("CODE.DAT"));
    Click("Command9");
    EXPECT_EQ(window.QuestionNo, 3);
    EXPECT_EQ(form.QuestionSaid, third);
}

}  // namespace
