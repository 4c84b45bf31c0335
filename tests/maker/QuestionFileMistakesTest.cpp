/*
 * Feeds ParseQuestionFile files with at least one mistake, and CheckQuestionSet sets that were
 * good until one thing in them was spoiled, and compares the errors that come back with the
 * expected ones. The builders put a faulty question among good ones so that the file holds ten,
 * mostly at the top, where its own line numbers are those of the file. Two tables drive the
 * parameterized tests, one test to a row. Messages are matched by a part of their text, so the
 * wording around that part may change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maker/QuestionFile.h"
#include "tests/maker/QuestionFiles.h"

namespace {

// A mistake as the teacher must see it: its line and a part of what it says.
struct Expected {
    // Counted from 1; 0 stands for a mistake that belongs to no one line, such as too few
    // questions.
    int line;
    std::string says;
};

struct MistakeCase {
    std::string name;
    // May hold zero bytes, and then the string needs an explicit length: in NotText the 6 keeps
    // the two zeros that a plain literal would lose.
    std::string bytes;
    // The complete list in the order the parser gives it: a missing error, an extra one or a
    // swapped pair fails the row.
    std::vector<Expected> errors;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MistakeCase.
void PrintTo(const MistakeCase& row, std::ostream* out) {
    *out << row.name;
}

const std::string kGood = Block("Вопрос", {"да", "нет", "может быть"}, "Б");  // 5 lines

// The file of ten questions with `first` in the place of the first one.
std::string WithFirst(const std::string& first) {
    // The nine copies bring the file to ten, so that no error about the number of questions joins
    // the one under test.
    return first + "\n\n" + TenQuestions(kGood, 9);
}

std::string Gift(const std::string& first) {
    std::string file = first + "\n";
    for (int k = 2; k <= 10; ++k) {
        file += "\nВопрос {=да ~нет}\n";
    }
    return file;
}

std::vector<MistakeCase> MistakeCases() {
    return {
        {"NineQuestions",
         TenQuestions(kGood, 9),
         {{0, "В файле 9 вопросов, а в тесте должно быть ровно десять"}}},
        {"OneQuestion", TenQuestions(kGood, 1), {{0, "В файле 1 вопрос,"}}},
        {"ElevenQuestions", TenQuestions(kGood, 11), {{61, "здесь начинается 11-й вопрос"}}},
        {"EmptyFile", "\n  \n", {{0, "Файл пуст"}}},
        {"NotText", std::string("PK\x03\x04\0\0", 6), {{0, "Это не текстовый файл"}}},
        {"NoAnswerLine",
         WithFirst("Вопрос\nА. да\nБ. нет"),
         {{3, "ожидалась строка «ОТВЕТ: …» с буквой правильного ответа (А–Б)"}}},
        {"AnswerNotAmongThem",
         WithFirst(Block("Вопрос", {"да", "нет", "не знаю"}, "Д")),
         {{5, "ответа «Д» нет среди вариантов этого вопроса (А–В)"}}},
        {"AnswerInLatinLookAlike",
         WithFirst(Block("Вопрос", {"да", "нет", "не знаю"}, "B")),
         {{5, "Буква «B» — латинская, а варианты подписаны русскими буквами"}}},
        {"EmptyAnswerLine",
         WithFirst("Вопрос\nА. да\nБ. нет\nОТВЕТ:"),
         {{4, "после «ОТВЕТ:» ожидалась буква правильного ответа (А–Б)"}}},
        {"OneAnswer",
         WithFirst(Block("Вопрос", {"да"}, "А")),
         {{1, "у вопроса один вариант ответа, а нужно от двух до восьми"}}},
        {"NineAnswers",
         WithFirst("Вопрос\nА. 1\nБ. 2\nВ. 3\nГ. 4\nД. 5\nЕ. 6\nЖ. 7\nЗ. 8\nИ. 9\nОТВЕТ: А"),
         {{10, "вариантов ответа может быть не больше восьми"}}},
        {"LabelSkipped",
         WithFirst("Вопрос\nА. да\nБ. нет\nГ. может быть\nОТВЕТ: А"),
         {{4, "ожидался вариант ответа «В.» или строка «ОТВЕТ: …»"}}},
        {"LatinLetterAmongCyrillic",
         WithFirst("Вопрос\nА. да\nБ. нет\nB. может быть\nОТВЕТ: А"),
         {{4, "Буква «B» — латинская, а варианты подписаны русскими буквами"}}},
        {"SmallCyrillicInAlphabetOrder",
         "Вопрос\nа. 1\nб. 2\nв. 3\nг. 4\nд. 5\nе. 6\nОТВЕТ: а\n\n" +
             TenQuestions("Вопрос\nа. да\nб. нет\nОТВЕТ: б", 9),
         {{7, "На кнопках буквы идут так: а, б, в, г, д, ж, з, е"}}},
        {"OtherCaptionsThanTheFirstQuestion",
         kGood + "\n\nВопрос\n1. да\n2. нет\nОТВЕТ: 1\n\n" + TenQuestions(kGood, 8),
         {{8, "варианты ответа подписаны не так, как в первом вопросе: ожидался «А.», а не «1.»"}}},
        {"NoSpaceAfterTheDot",
         WithFirst("Вопрос\nА. да\nБ.нет\nОТВЕТ: А"),
         {{3, "После буквы — точка или скобка и пробел"}}},
        {"EmptyAnswerText",
         WithFirst("Вопрос\nА. да\nБ.\nОТВЕТ: А"),
         {{3, "после «Б.» ожидался текст ответа"}}},
        {"NoQuestionText",
         WithFirst("А. да\nБ. нет\nОТВЕТ: А"),
         {{1, "ожидался текст вопроса перед вариантами ответа"}}},
        {"AnswerLineWithoutAnswers",
         WithFirst("Вопрос\nОТВЕТ: А"),
         {{2, "перед строкой «ОТВЕТ: …» ожидались варианты ответа"}}},
        {"LineAfterTheAnswerLine",
         WithFirst(kGood + "\nСледующий вопрос\nА. x\nБ. y\nОТВЕТ: А"),
         {{6, "после строки «ОТВЕТ: …» ожидалась пустая строка перед следующим вопросом"}}},
        {"PictureInAnotherFolder",
         WithFirst(Block("Вопрос", {"да", "нет"}, "А", "РИСУНОК: ../x.png")),
         {{4, "«../x.png» — не имя файла рисунка"}}},
        {"PictureOfAnotherKind",
         WithFirst(Block("Вопрос", {"да", "нет"}, "А", "РИСУНОК: x.gif")),
         {{4, "«x.gif» — не имя файла рисунка"}}},
        {"PictureWithoutName",
         WithFirst(Block("Вопрос", {"да", "нет"}, "А", "РИСУНОК:")),
         {{4, "после «РИСУНОК:» ожидалось имя файла рисунка"}}},
        {"TwoPictures",
         WithFirst("Вопрос\nРИСУНОК: a.png\nА. да\nБ. нет\nРИСУНОК: b.png\nОТВЕТ: А"),
         {{5, "у вопроса уже есть рисунок"}}},
        {"MistakesOfSeveralQuestionsAllListed",
         kGood + "\n\nВопрос\nА. да\nОТВЕТ: А\n\n" + TenQuestions(kGood, 7) +
             "\nВопрос\nА. да\nБ. нет\nОТВЕТ: Е\n",
         {{7, "у вопроса один вариант ответа"}, {56, "ответа «Е» нет среди вариантов"}}},
        {"GiftWithoutRightAnswer",
         Gift("::1:: Вопрос { ~да ~нет }"),
         {{1, "ожидался верный вариант ответа, отмеченный «=»"}}},
        {"GiftWithTwoRightAnswers",
         Gift("Вопрос {\n=да\n=нет\n~может быть\n}"),
         {{1, "верный вариант ответа должен быть один, а «=» стоит у 2"}}},
        {"GiftAnswersWithoutMarks",
         Gift("Вопрос {да нет}"),
         {{1, "в тесте могут быть только вопросы с выбором ответа"}}},
        {"GiftMatchingLeavesNine",
         Gift("Пары {\n=кот -> мяу\n=пёс -> гав\n}"),
         {{1, "«Пары» — вопрос на соответствие: в тест он не взят"},
          {0,
           "В файле 9 вопросов с выбором ответа, а в тесте должно быть ровно десять: ещё 1 "
           "вопрос других видов"}}},
        {"GiftDescriptionNamedByItsWords",
         Gift("[html]<p>Дальше &mdash; вопросы о растениях.</p>"),
         {{1, "«Дальше — вопросы о растениях.» — описание без вариантов ответа"},
          {0, "В файле 9 вопросов с выбором ответа"}}},
        {"GiftUnclosed",
         Gift("Вопрос {\n=да\n~нет"),
         {{3, "ожидалась «}» в конце вариантов ответа"}}},
        {"GiftOneAnswerIsShortAnswer",
         Gift("::Q1:: Вопрос {=да}"),
         {{1, "«Q1» — вопрос с кратким ответом"}, {0, "В файле 9 вопросов с выбором ответа"}}},
        {"GiftNineAnswers",
         Gift("Вопрос {=1 ~2 ~3 ~4 ~5 ~6 ~7 ~8 ~9}"),
         {{1, "вариантов ответа 9, а нужно от двух до восьми"}}},
        {"GiftElevenWithOthersBetween",
         Gift("Эссе {}") + "\nЕщё {=да ~нет}\n\nИ ещё {=да ~нет}\n",
         {{23, "здесь начинается 11-й вопрос"}}},
        {"HtmlTable",
         Gift("::T::[html]<p>Таблица:</p>\n<table><tr><td>1</td></tr></table>{=да ~нет}"),
         {{2, "таблицу («<table>») на рисунке вопроса нарисовать нельзя"}}},
        {"HtmlScriptInAnswer",
         Gift("[html]Вопрос {\n=да\n~<script>x()</script>нет\n}"),
         {{3, "тег «<script>» на рисунке вопроса нарисовать нельзя"}}},
        {"HtmlStruckOut",
         Gift("[html]Верно ли <s>2 + 2 = 5</s>? {T}"),
         {{1, "зачёркнутый текст («<s>»)"}}},
        {"HtmlUnknownEntity",
         Gift("[html]Сколько &foo; здесь? {=да ~нет}"),
         {{1, "обозначение «&foo;» программа не знает"}}},
        {"HtmlPictureInText",
         Gift("[html]<p>Что на рисунке?</p><img src=\"data:image/png;base64,AAAA\"> {=да ~нет}"),
         {{1, "рисунок, записанный в самом тексте («data:»)"}}},
        {"HtmlUnclosedTag",
         Gift("[html]Сколько <b будет {=да ~нет}"),
         {{1, "не закончен знаком «>»"}}},
    };
}

class QuestionFileMistakes : public testing::TestWithParam<MistakeCase> {};

TEST_P(QuestionFileMistakes, AreListedWithTheirLinesAndWhatWasExpected) {
    const MistakeCase& row = GetParam();
    const auto parsed = ParseQuestionFile(row.bytes);
    ASSERT_TRUE(std::holds_alternative<QuestionFileErrors>(parsed)) << row.bytes;
    const QuestionFileErrors& errors = std::get<QuestionFileErrors>(parsed);
    // The loop indexes both lists with one `i`, so the sizes must agree first. This also fails a
    // row when one mistake drags an unexpected second error behind it.
    ASSERT_EQ(errors.size(), row.errors.size()) << ErrorListText(errors);
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].line, row.errors[i].line) << errors[i].message;
        EXPECT_NE(errors[i].message.find(row.errors[i].says), std::string::npos)
            << errors[i].message;
    }
}

// The last argument names each test after its row, so a row's name must be unique and made of
// ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, QuestionFileMistakes, testing::ValuesIn(MistakeCases()),
                         [](const auto& info) { return info.param.name; });

// A plain TEST can share this name with the fixture above because the parameterized suite is
// registered with its prefix, as Kinds/QuestionFileMistakes.
TEST(QuestionFileMistakes, AreListedOnePerLineWithTheLineFirst) {
    EXPECT_EQ(ErrorListText({{12, "ожидалась строка «ОТВЕТ: …»."}, {0, "В файле 9 вопросов."}}),
              "Строка 12: ожидалась строка «ОТВЕТ: …».\nВ файле 9 вопросов.\n");
}

// What the editor holds but a file could not give back.
struct CheckCase {
    std::string name;
    // A plain function pointer, so the lambdas in the rows must not capture anything.
    void (*spoil)(QuestionSet&);
    std::string says;
};

void PrintTo(const CheckCase& row, std::ostream* out) {
    *out << row.name;
}

class QuestionSetCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(QuestionSetCheck, NamesWhatCannotBeWritten) {
    QuestionSet set = std::get<QuestionSet>(ParseQuestionFile(TenQuestions(kGood)));
    // Shows that the set is accepted before it is spoiled, so the one error expected below comes
    // from `spoil`.
    ASSERT_TRUE(CheckQuestionSet(set).empty());
    GetParam().spoil(set);
    const QuestionFileErrors errors = CheckQuestionSet(set);
    // One spoiled thing must give one error, even where two lines of the text look like answers,
    // as in FirstTwoTextLinesReadAsAnswers.
    ASSERT_EQ(errors.size(), 1u) << ErrorListText(errors);
    EXPECT_NE(errors[0].message.find(GetParam().says), std::string::npos) << errors[0].message;
}

// Questions are indexed from 0 in the lambdas and numbered from 1 in the messages: questions[2] is
// "Вопрос 3". Each question starts with three answers, so `right = 3` is one past the last,
// resize(9, "x") adds six, and answers[1] is the one labelled Б.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, QuestionSetCheck,
    testing::Values(
        CheckCase{"NoText", [](QuestionSet& s) { s.questions[2].text = " "; },
                  "Вопрос 3: нет текста вопроса"},
        CheckCase{"TextLineReadAsAnswer", [](QuestionSet& s) { s.questions[0].text = "Q\nА. x"; },
                  "Вопрос 1: строка текста «А. x» читалась бы как вариант ответа"},
        CheckCase{"TextLineReadAsKey", [](QuestionSet& s) { s.questions[0].text = "ОТВЕТ: А"; },
                  "читалась бы как вариант ответа, «ОТВЕТ:» или «РИСУНОК:»"},
        // A GIFT text may begin so; the answer key form would take both lines for answers.
        CheckCase{"FirstTwoTextLinesReadAsAnswers",
                  [](QuestionSet& s) { s.questions[0].text = "А. первая\nБ. вторая"; },
                  "Вопрос 1: строка текста «А. первая» читалась бы как вариант ответа"},
        CheckCase{"TextOfLineEndsOnly", [](QuestionSet& s) { s.questions[2].text = "\n \n"; },
                  "Вопрос 3: нет текста вопроса"},
        CheckCase{"EmptyAnswer", [](QuestionSet& s) { s.questions[1].answers[1] = ""; },
                  "Вопрос 2: вариант ответа Б пуст"},
        CheckCase{"AnswerOfTwoLines", [](QuestionSet& s) { s.questions[1].answers[1] = "a\nb"; },
                  "Вопрос 2: вариант ответа Б «a» занимает несколько строк"},
        CheckCase{"NineAnswers", [](QuestionSet& s) { s.questions[4].answers.resize(9, "x"); },
                  "Вопрос 5: вариантов ответа 9"},
        CheckCase{"RightOutOfRange", [](QuestionSet& s) { s.questions[9].right = 3; },
                  "Вопрос 10: не выбран правильный ответ"},
        CheckCase{"PictureWithFolder", [](QuestionSet& s) { s.questions[0].picture = "a/b.png"; },
                  "«a/b.png» — не имя файла рисунка"},
        CheckCase{"NoCaptions", [](QuestionSet& s) { s.captions = nullptr; }, "Не выбраны подписи"},
        CheckCase{"NineQuestions", [](QuestionSet& s) { s.questions.pop_back(); },
                  "В тесте 9 вопросов"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
