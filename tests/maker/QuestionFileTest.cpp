/*
 * Checks that question files are read properly in the forms and encodings of the table, and that
 * they survive being written and read again. Every row of ReadCases goes through two tests: one
 * compares the key and the first question with the row, the other sends the parsed set through
 * CheckQuestionSet, WriteQuestionFile and ParseQuestionFile again and compares the two sets. A
 * last test fixes the bytes at the beginning of a written file.
 */
#include "maker/QuestionFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/Cp1251.h"
#include "tests/maker/QuestionFiles.h"

namespace {

struct ReadCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> key;  // the labels of the ten right answers
    std::string firstText;
    std::vector<std::string> firstAnswers;
    std::string firstPicture;
};

// Writes UTF-16 with the low byte first, behind the mark FF FE. The input must be well-formed
// UTF-8 with code points up to U+FFFF, since each becomes one unit and no surrogate pairs are
// made. "Б" is D0 91: 0x10 << 6 | 0x11 gives 0x411, written as 11 04.
std::string Utf16Le(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        size_t length = 1;
        // Has to be tested before 0xC0, because the lead bytes of three-byte sequences pass that
        // test too.
        if (c >= 0xE0) {
            code = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0) {
            code = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        }
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
        i += length;
    }
    return out;
}

std::vector<std::string> Repeated(const std::string& label) {
    return std::vector<std::string>(10, label);
}

const std::string kGift = R"(// A comment, and a category: neither is a question.
$CATEGORY: Математика

::Умножение:: Сколько будет 7 × 8? { ~54 =56#Верно! ~48 }
)" + [] {
    std::string rest;
    for (int k = 2; k <= 10; ++k) {
        // The escaped braces and the escaped equals sign are text to GIFT, not marks. The right
        // answer comes first here, so questions 2 to 10 have the key А.
        rest += "\n::В" + std::to_string(k) + "::Вопрос \\{" + std::to_string(k) +
                "\\} {\n  =да\n  ~%50%нет\n  ~не \\= знаю\n}\n";
    }
    return rest;
}();

std::vector<ReadCase> ReadCases() {
    std::vector<std::string> mixedKey = Repeated("А");
    mixedKey[0] = "Б";
    // In SmallCyrillicEightAnswersInButtonOrder the labels go а, б, в, г, д, ж, з, е, so the key е
    // is the eighth answer. In SmallLatinWithLabelLikeFirstLine the first line looks like an
    // answer, but no b) follows it, so it stays part of the text.
    return {
        {"CapitalCyrillic",
         TenQuestions(Block("Сколько будет 7 × 8?", {"54", "56", "48"}, "Б")),
         Repeated("Б"),
         "Сколько будет 7 × 8?",
         {"54", "56", "48"},
         ""},
        {"DigitsWithBracketsAndAnswer",
         TenQuestions("Вопрос\n1) один\n2) два\n3) три\n4) четыре\nANSWER: 4"),
         Repeated("4"),
         "Вопрос",
         {"один", "два", "три", "четыре"},
         ""},
        {"SmallCyrillicEightAnswersInButtonOrder",
         TenQuestions("Вопрос\nа. 1\nб. 2\nв. 3\nг. 4\nд. 5\nж. 6\nз. 7\nе. 8\nответ: е"),
         Repeated("е"),
         "Вопрос",
         {"1", "2", "3", "4", "5", "6", "7", "8"},
         ""},
        {"CapitalLatinTwoAnswers",
         TenQuestions("Да или нет?\nA. да\nB. нет\nANSWER: A"),
         Repeated("A"),
         "Да или нет?",
         {"да", "нет"},
         ""},
        {"SmallLatinWithLabelLikeFirstLine",
         TenQuestions("a) is the first line\nsecond line\na) yes\nb) no\nAnswer: b"),
         Repeated("b"),
         "a) is the first line\nsecond line",
         {"yes", "no"},
         ""},
        {"MultiLineQuestion",
         TenQuestions("Первая строка\n  Вторая строка  \nА. x\nБ. y\nОТВЕТ: А"),
         Repeated("А"),
         "Первая строка\nВторая строка",
         {"x", "y"},
         ""},
        {"PictureLineBeforeAndAfterAnswer",
         Block("Что на схеме?", {"резистор", "диод"}, "Б", "РИСУНОК: схема.png") + "\n\n" +
             TenQuestions(Block("Q", {"a", "b"}, "А") + "\nрисунок: Photo.JPG", 9),
         mixedKey,
         "Что на схеме?",
         {"резистор", "диод"},
         "схема.png"},
        {"Gift",
         kGift,
         [] {
             std::vector<std::string> key = Repeated("А");
             key[0] = "Б";
             return key;
         }(),
         "Сколько будет 7 × 8?",
         {"54", "56", "48"},
         ""},
        {"Windows1251",
         Utf8ToCp1251(TenQuestions(Block("Столица России?", {"Москва", "Пермь"}, "А"))),
         Repeated("А"),
         "Столица России?",
         {"Москва", "Пермь"},
         ""},
        // Found by fuzzing: each was read with a line end at the end of the question's text, which
        // the written file no longer held. A line ending in "\\" escapes its line end.
        {"GiftWindows1251WithLoneCrAndBraceOnTheNextLine",
         Utf8ToCp1251([] {
             // The escaped \r before the brace must leave no line end in the text, which is
             // expected as "Вопрос 1". The two \r after the closing brace make the blank line
             // between questions.
             std::string file;
             for (int k = 1; k <= 10; ++k) {
                 file += "::В" + std::to_string(k) + ":: Вопрос " + std::to_string(k) +
                         " \\\r{ =да ~нет ~не знаю }\r\r";
             }
             return file;
         }()),
         Repeated("А"),
         "Вопрос 1",
         {"да", "нет", "не знаю"},
         ""},
        {"GiftLineBreaksAmongSpaces",
         TenQuestions("::q:: \\n Первая \\n\\n  вторая\n{ ~нет =да }"),
         Repeated("Б"),
         "Первая\nвторая",
         {"нет", "да"},
         ""},
        {"Utf8WithMarkAndCrLf",
         "\xEF\xBB\xBF" + WithCrLf(TenQuestions(Block("Вопрос", {"да", "нет"}, "Б"))),
         Repeated("Б"),
         "Вопрос",
         {"да", "нет"},
         ""},
        {"Utf16WithMark",
         Utf16Le(TenQuestions(Block("Вопрос", {"да", "нет"}, "Б"))),
         Repeated("Б"),
         "Вопрос",
         {"да", "нет"},
         ""},
    };
}

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class QuestionFileReads : public testing::TestWithParam<ReadCase> {};

TEST_P(QuestionFileReads, GivesTheQuestionsAndTheKey) {
    const ReadCase& row = GetParam();
    const auto parsed = ParseQuestionFile(row.bytes);
    // std::get in the message runs only when the assertion fails; on a good set it would throw.
    ASSERT_TRUE(std::holds_alternative<QuestionSet>(parsed))
        << ErrorListText(std::get<QuestionFileErrors>(parsed));
    const QuestionSet& set = std::get<QuestionSet>(parsed);
    ASSERT_EQ(set.questions.size(), 10u);
    std::vector<std::string> key;
    for (const Question& question : set.questions) {
        // Turns the index of the right answer into its label, so one comparison checks both the
        // index and the captions found in the file.
        key.emplace_back(AnswerLabel(set, question.right));
    }
    EXPECT_EQ(key, row.key);
    EXPECT_EQ(set.questions[0].text, row.firstText);
    EXPECT_EQ(set.questions[0].answers, row.firstAnswers);
    EXPECT_EQ(set.questions[0].picture, row.firstPicture);
    // Lines count from 1. Only kGift has something before its first question: a comment, a
    // category and a blank line.
    EXPECT_EQ(set.questions[0].line, 1 + (row.name == "Gift" ? 3 : 0));
}

// What the editor saves reads back as the same questions.
TEST_P(QuestionFileReads, WrittenBackReadsTheSame) {
    const auto parsed = ParseQuestionFile(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<QuestionSet>(parsed));
    QuestionSet set = std::get<QuestionSet>(parsed);
    EXPECT_TRUE(CheckQuestionSet(set).empty()) << ErrorListText(CheckQuestionSet(set));
    const auto again = ParseQuestionFile(WriteQuestionFile(set));
    ASSERT_TRUE(std::holds_alternative<QuestionSet>(again))
        << ErrorListText(std::get<QuestionFileErrors>(again));
    QuestionSet reread = std::get<QuestionSet>(again);
    for (QuestionSet* each : {&set, &reread}) {
        for (Question& question : each->questions) {
            question.line = 0;
            question.pictureLine = 0;
        }
    }
    EXPECT_EQ(reread, set);
}

INSTANTIATE_TEST_SUITE_P(Forms, QuestionFileReads, testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return info.param.name; });

TEST(QuestionFileWrite, IsUtf8WithMarkAndCrLfInTheAnswerKeyForm) {
    const auto parsed =
        ParseQuestionFile(TenQuestions(Block("Две\nстроки", {"да", "нет"}, "Б", "РИСУНОК: a.png")));
    ASSERT_TRUE(std::holds_alternative<QuestionSet>(parsed));
    const std::string written = WriteQuestionFile(std::get<QuestionSet>(parsed));
    // Compared up to the first line of the second question, which shows the blank line between the
    // two. The input had bare \n and no mark, so the mark and each \r come from the writer.
    EXPECT_TRUE(
        written.starts_with("\xEF\xBB\xBF"
                            "Две\r\nстроки\r\nА. да\r\nБ. нет\r\nРИСУНОК: a.png\r\n"
                            "ОТВЕТ: Б\r\n\r\nДве\r\n"))
        << written;
}

}  // namespace
