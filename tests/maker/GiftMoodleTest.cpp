/*
 * Reads a question bank in Moodle's GIFT form and checks what becomes of it: ten choice questions
 * make a QuestionSet, questions of other kinds go to its skipped list, and the set survives being
 * written in the editor's form and read again. The shared bank from EveryKindGift goes through
 * ParseQuestionFile, and Read unwraps the result. A parameterized suite puts one piece of HTML or
 * Markdown into the first question and compares the words that DrawQuestion reports. The expected
 * lines, names and sections are tied to the text of the shared bank, so a change there needs one
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maker/QuestionFile.h"
#include "maker/QuestionPicture.h"
#include "tests/maker/MoodleFiles.h"
#include "tests/maker/QuestionFiles.h"

namespace {

std::string EveryKind() {
    return EveryKindGift();
}

// Mistakes of the parser fail the running test with their list, but the function goes on to return
// an empty set, because a fatal assertion cannot stand in a function that returns a value. Callers
// that index the questions therefore assert the size first.
QuestionSet Read(const std::string& file) {
    const auto parsed = ParseQuestionFile(file);
    if (!std::holds_alternative<QuestionSet>(parsed)) {
        ADD_FAILURE() << ErrorListText(std::get<QuestionFileErrors>(parsed));
        return {};
    }
    return std::get<QuestionSet>(parsed);
}

// Serves as the expected answers and also as the mark of a true/false question: comparing with it
// decides what fixedOrder must be. Index 0 is right for a true statement, index 1 for a false one.
const std::vector<std::string> kTrueFalse = {"Верно", "Неверно"};

TEST(MoodleGift, TakesTheTenQuestionsOfChoiceAsTheyAreShown) {
    const QuestionSet set = Read(EveryKind());
    ASSERT_EQ(set.questions.size(), 10u);
    struct Expected {
        std::string text;
        std::vector<std::string> answers;
        int right;
    };
    const std::vector<Expected> expected = {
        {"Сколько будет 7 × 8?", {"54", "56", "48"}, 1},
        {"Столица Франции — _____.", {"Лион", "Париж", "Марсель"}, 1},
        {"Земля — третья планета от Солнца.", kTrueFalse, 0},
        {"Солнце вращается вокруг Земли.", kTrueFalse, 1},
        {"Вода кипит при 100°C, если давление нормальное.", kTrueFalse, 0},
        {"Луна больше Земли.", kTrueFalse, 1},
        {"Какой газ нужен для дыхания?", {"кислород", "азот", "гелий"}, 0},
        {"Сколько ног у паука?", {"шесть", "восемь", "десять"}, 1},
        {"Какая из рек длиннее всех?", {"Нил", "Амазонка", "Волга"}, 0},
        {"Формула воды — H₂O, площадь квадрата — a². Что из них вещество?", {"H₂O", "a²"}, 0},
    };
    for (size_t k = 0; k < expected.size(); ++k) {
        const Question& question = set.questions[k];
        EXPECT_EQ(question.text, expected[k].text) << k;
        EXPECT_EQ(question.answers, expected[k].answers) << k;
        EXPECT_EQ(question.right, expected[k].right) << k;
        // The order of «Верно», «Неверно» is never to be shuffled; any other may be.
        EXPECT_EQ(question.fixedOrder, expected[k].answers == kTrueFalse) << k;
        // The bank has two sections: the questions at indexes 0 to 5 stand in the first, those at
        // 6 to 9 in the second.
        EXPECT_EQ(question.section,
                  k < 6 ? "По умолчанию для 7А/Арифметика" : "По умолчанию для 7А/Природа")
            << k;
    }
    // Lines count from 1, so four lines of the bank stand before its first question.
    EXPECT_EQ(set.questions[0].line, 5);
}

TEST(MoodleGift, ListsTheQuestionsOfOtherKindsByNameAndLine) {
    const QuestionSet set = Read(EveryKind());
    // The list is compared whole, so the order of the file, the line and the exact wording all
    // count.
    const QuestionFileErrors expected = {
        {23, "«Q11» — вопрос с кратким ответом, который ученик вписывает сам: в тест он не взят."},
        {25, "«Q12» — вопрос с числовым ответом, который ученик вписывает сам: в тест он не взят."},
        {27, "«Q13» — вопрос с числовым ответом, который ученик вписывает сам: в тест он не взят."},
        {29, "«Q14» — вопрос с числовым ответом, который ученик вписывает сам: в тест он не взят."},
        {31, "«Q15» — вопрос с числовым ответом, который ученик вписывает сам: в тест он не взят."},
        {46, "«Q16» — вопрос на соответствие: в тест он не взят."},
        {52, "«Q17» — эссе, ответ на которое пишут своими словами: в тест он не взят."},
        {54, "«Q18» — описание без вариантов ответа: в тест он не взят."},
        {56, "«Q19» — вопрос с несколькими верными ответами: в тест он не взят."},
    };
    EXPECT_EQ(set.skipped, expected) << ErrorListText(set.skipped);
}

// With one question of choice fewer the test cannot be made: the teacher is told how many
// there are and sees the list of those left out, to add or change questions.
TEST(MoodleGift, FewerThanTenOfChoiceListsTheOthersAmongTheMistakes) {
    std::string file = EveryKind();
    file.erase(file.find("::Q6::"), file.find("::Q11::") - file.find("::Q6::"));
    const auto parsed = ParseQuestionFile(file);
    ASSERT_TRUE(std::holds_alternative<QuestionFileErrors>(parsed));
    const QuestionFileErrors& errors = std::get<QuestionFileErrors>(parsed);
    ASSERT_EQ(errors.size(), 10u) << ErrorListText(errors);
    EXPECT_EQ(errors.front().line, 21);
    EXPECT_NE(errors.front().message.find("«Q11» — вопрос с кратким ответом"), std::string::npos);
    EXPECT_EQ(errors.back().line, 0);
    EXPECT_NE(errors.back().message.find("В файле 9 вопросов с выбором ответа, а в тесте должно "
                                         "быть ровно десять: ещё 9 вопросов других видов"),
              std::string::npos)
        << errors.back().message;
}

// The editor writes the file in the answer key form: true/false as its two answers, the
// markup as the text it shows, the section as a line of its own; it reads back the same.
TEST(MoodleGift, WrittenByTheEditorReadsBackTheSame) {
    QuestionSet set = Read(EveryKind());
    ASSERT_TRUE(CheckQuestionSet(set).empty()) << ErrorListText(CheckQuestionSet(set));
    const std::string written = WriteQuestionFile(set);
    // A true statement has its right answer at index 0, which is written as the letter А. The
    // lines end in a carriage return and a line feed.
    EXPECT_NE(written.find("А. Верно\r\nБ. Неверно\r\nОТВЕТ: А\r\nРАЗДЕЛ: По умолчанию для "
                           "7А/Арифметика\r\n"),
              std::string::npos)
        << written;
    QuestionSet reread = Read(written);
    // The questions left out and the line numbers belong to the file that was read, not to the
    // questions, so both sets drop them before they are compared whole.
    for (QuestionSet* each : {&set, &reread}) {
        each->skipped.clear();
        for (Question& question : each->questions) {
            question.line = 0;
        }
    }
    EXPECT_EQ(reread, set);
}

// What each markup draws: the words on the picture, line by line, and no markup left.
struct MarkupCase {
    // Becomes the suffix of the test's name, so it must be unique and made of ASCII letters and
    // digits.
    std::string name;
    std::string question;  // a GIFT question
    // The lines of the question come first, then the answers in their order, without their
    // letters.
    std::vector<std::string> drawn;
};

// GoogleTest finds this function through the argument's namespace and prints the name in place of
// the raw bytes of the row.
void PrintTo(const MarkupCase& row, std::ostream* out) {
    *out << row.name;
}

class MarkupDrawn : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupDrawn, AsTheWordsTheStudentReads) {
    const MarkupCase& row = GetParam();
    std::string file = row.question + "\n";
    // A set must hold exactly ten questions, so nine plain ones follow the one under test, each
    // after a blank line that ends the question before it.
    for (int k = 2; k <= 10; ++k) {
        file += "\nВопрос {=да ~нет}\n";
    }
    const QuestionSet set = Read(file);
    ASSERT_EQ(set.questions.size(), 10u);
    const auto drawn = DrawQuestion(set, 1);
    ASSERT_TRUE(std::holds_alternative<DrawnQuestion>(drawn)) << std::get<std::string>(drawn);
    const std::vector<std::string>& lines = std::get<DrawnQuestion>(drawn).drawnText;
    EXPECT_EQ(lines, row.drawn);
    // This holds whatever the row expects, so no row may have a question that really shows one of
    // these two characters.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("<&"), std::string::npos) << line;
    }
}

// Raised and lowered characters are drawn with their own Unicode forms where these exist, so n+1
// becomes ⁿ⁺¹; iπ has no such form and is drawn as ^(iπ). Items of a numbered list get a no-break
// space after the number, items of a plain list a bullet. An image adds no words to the drawn
// text. Underscores inside snake_case are not taken for Markdown's italics.
INSTANTIATE_TEST_SUITE_P(
    Html, MarkupDrawn,
    testing::ValuesIn(std::vector<MarkupCase>{
        {"MoodlesOwnExport",
         "::Q1::[html]<p>Сколько будет 7 &times; 8?</p>{~<p>54</p> =<p>56</p>}",
         {"Сколько будет 7 × 8?", "54", "56"}},
        {"NumericEntities",
         "[html]Угол в 90&#176; и число &#x3C0;{=да ~нет}",
         {"Угол в 90° и число π", "да", "нет"}},
        {"ParagraphsAndBreaks",
         "[html]<p>Первая</p>\n<P>Вторая<br/>Третья</P>{=да ~нет}",
         {"Первая", "Вторая", "Третья", "да", "нет"}},
        {"BoldAndItalicPlain",
         "[html]Какое слово <strong>главное</strong>, <b>какое</b> <em>нет</em>?{=<i>это</i> ~то}",
         {"Какое слово главное, какое нет?", "это", "то"}},
        {"SubAndSuperscriptsSmaller",
         "[html]H<sub>2</sub>SO<sub>4</sub> и x<sup>n+1</sup>{=да ~нет}",
         {"H₂SO₄ и xⁿ⁺¹", "да", "нет"}},
        {"SuperscriptThatHasNoSmallerForm",
         "[html]Чему равно e<sup>iπ</sup>?{=−1 ~1}",
         {"Чему равно e^(iπ)?", "−1", "1"}},
        {"Lists",
         "[html]<p>Что из этого фрукт?</p><ul><li>яблоко</li><li>морковь</li></ul>"
         "<ol><li>первое</li><li>второе</li></ol>{=да ~нет}",
         {"Что из этого фрукт?", "• яблоко", "• морковь", "1.\u00a0первое", "2.\u00a0второе", "да",
          "нет"}},
        {"SpacesCommentsAndSpans",
         "[html]<!-- из банка --><div>  Много\n   <span style=\"color:red\">пробелов</span> </div>"
         "{=да ~нет}",
         {"Много пробелов", "да", "нет"}},
        {"PictureOfTheBank",
         "[html]<p>Что на рисунке?</p><p><img "
         "src=\"@@PLUGINFILE@@/%D1%81%D1%85%D0%B5%D0%BC%D0%B0.png\""
         " alt=\"\"></p>{=да ~нет}",
         {"Что на рисунке?", "да", "нет"}},
        {"MarkdownBoldItalicAndLines",
         "[markdown]Какой газ **нужен** для _дыхания_?\\nА snake_case — нет.{=*кислород* ~азот}",
         {"Какой газ нужен для дыхания?", "А snake_case — нет.", "кислород", "азот"}},
    }),
    [](const auto& info) { return info.param.name; });

TEST(MoodleGift, PictureOfAnHtmlTextIsTheQuestionsPicture) {
    const QuestionSet set = Read(
        "::Q1::[html]<p>Что на рисунке?</p>\n<p><img src=\"@@PLUGINFILE@@/%D1%81%D1%85%D0%B5%D0%BC"
        "%D0%B0.png\"></p>{=да ~нет}\n\n" +
        TenQuestions("Вопрос {=да ~нет}", 9));
    ASSERT_EQ(set.questions.size(), 10u);
    EXPECT_EQ(set.questions[0].picture, "схема.png");
    EXPECT_EQ(set.questions[0].pictureLine, 2);
}

}  // namespace
