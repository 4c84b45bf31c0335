// The class report of a test made from the class folder's question file shows each question and
// its answers as the students saw them; a test of another key shows its figures alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "storage/AnswerJournal.h"
#include "storage/KeyCorrections.h"
#include "tests/maker/QuestionFiles.h"
#include "tests/support/ClassJournal.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"
#include "window/FileCommand.h"

namespace {

// Ten questions of four answers whose right labels are kFirstKey's; the first has markup and a
// script in its text and answers, and two lines.
std::string FirstKeyQuestions(std::string_view rightOfTheLast = "Б") {
    const std::vector<std::string> letters = Letters(kFirstKey);
    std::string file;
    for (size_t q = 0; q < letters.size(); ++q) {
        const std::string text = q == 0 ? "<script>alert(1)</script> & <b>жирно</b>?\nВторая строка"
                                        : "Вопрос номер " + std::to_string(q + 1) + "?";
        const std::string right =
            q + 1 == letters.size() ? std::string(rightOfTheLast) : letters[q];
        file += Block(text, {"<i>один</i>", "два", "три", "четыре"}, right) + "\n\n";
    }
    return file;
}

struct WordsCase {
    const char* name;
    std::optional<std::string> questionFile;  // Вопросы.txt; nothing for none
    bool key;                                 // CODE.DAT holds kFirstKey
    bool words;                               // the first test shows its questions' words
};
void PrintTo(const WordsCase& row, std::ostream* out) {
    *out << row.name;
}

class ReportWords : public testing::TestWithParam<WordsCase> {
  protected:
    void SetUp() override {
        std::vector<JournalEntry> journal;
        const std::string firstId = KeyIdOf(StoredKey(kFirstKey));
        AddExam(journal, {"Иванов Петр", "+++В+++А+T", 1}, kFirstKey, firstId);
        AddExam(journal, {"Петров Иван", "++++++++++", 2}, kFirstKey, firstId);
        AddExam(journal, {"Сидоров Олег", "+А++++++++", 3}, kSecondKey, "key-2");
        folder.WriteFile("Answers.DAT", JournalBytes(journal));
        folder.WriteFile("Pro.DAT",
                         Slots({Slot().Text("").Text("3").Student("Иванов Петр").Counter(4),
                                Slot().Text("").Text("5").Student("Петров Иван"),
                                Slot().Text("").Text("5").Student("Сидоров Олег")}));
    }

    // The report as the command line asks for it, on the standard output.
    std::string Report() {
        CommandLine line;
        line.command = CommandId::Report;
        line.folder = folder.dir;
        line.file = std::string(kStandardOutputName);
        std::ostringstream out;
        std::ostringstream err;
        const ExportOutcome outcome = FileCommandOf(line)->run(line, folder.dir, out, err);
        EXPECT_EQ(outcome.exitStatus, 0) << err.str();
        return out.str();
    }

    ScriptedHost folder;
};

size_t Count(const std::string& text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_P(ReportWords, ShowsTheQuestionsOfTheTestMadeFromTheFile) {
    const WordsCase& row = GetParam();
    if (row.questionFile) {
        folder.WriteFile(std::string(kQuestionFileName), *row.questionFile);
    }
    if (row.key) {
        ASSERT_TRUE(WriteKeyFile(folder.dir, kFirstKey));
    }
    const std::string page = Report();
    ASSERT_EQ(Count(page, "<h2>Тест "), 2u) << page.substr(0, 2000);
    const size_t second = page.find("<h2>Тест 2");
    // The second test's key is no other's: its questions never have words.
    EXPECT_EQ(page.find("<tr class=\"words\">", second), std::string::npos);
    EXPECT_EQ(Count(page, "<tr class=\"words\">"), row.words ? 10u : 0u);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos) << "markup is shown, never obeyed";
    EXPECT_EQ(page.find("<i>один"), std::string::npos);
    if (!row.words) {
        EXPECT_EQ(page.find("Вопрос номер"), std::string::npos);
        return;
    }
    EXPECT_NE(page.find("<div class=\"text\">&lt;script&gt;alert(1)&lt;/script&gt; &amp; "
                        "&lt;b&gt;жирно&lt;/b&gt;?<br>Вторая строка</div>"),
              std::string::npos);
    // The answers after their labels, the key's in bold: question 2's is «Б».
    const size_t question2 = page.find("Вопрос номер 2?");
    ASSERT_NE(question2, std::string::npos);
    EXPECT_EQ(page.substr(question2, page.find("</tr>", question2) - question2),
              "Вопрос номер 2?</div><div class=\"choices\"><span>А. &lt;i&gt;один&lt;/i&gt;</span>"
              "<span class=\"key\">Б. два</span><span>В. три</span><span>Г. четыре</span></div>"
              "</td>");
}

// A key corrected after the test: the answer of the corrected key is the one in bold.
TEST_F(ReportWords, ShowTheCorrectedKeysAnswerAsTheRightOne) {
    folder.WriteFile(std::string(kQuestionFileName), FirstKeyQuestions());
    ASSERT_TRUE(WriteKeyFile(folder.dir, kFirstKey));
    std::array<std::string, kQuestionCount> corrected;
    const std::vector<std::string> letters = Letters(kFirstKey);
    std::copy(letters.begin(), letters.end(), corrected.begin());
    corrected[1] = "В";
    ASSERT_EQ(WriteKeyCorrection(folder.dir, KeyIdOf(StoredKey(kFirstKey)), corrected),
              std::nullopt);
    const std::string page = Report();
    const size_t question2 = page.find("Вопрос номер 2?");
    ASSERT_NE(question2, std::string::npos);
    EXPECT_EQ(page.substr(question2, page.find("</tr>", question2) - question2),
              "Вопрос номер 2?</div><div class=\"choices\"><span>А. &lt;i&gt;один&lt;/i&gt;</span>"
              "<span>Б. два</span><span class=\"key\">В. три</span><span>Г. четыре</span></div>"
              "</td>");
    const size_t question3 = page.find("Вопрос номер 3?");
    EXPECT_NE(page.find("<span class=\"key\">В. три</span>", question3), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ReportWords,
    testing::Values(WordsCase{"MadeFromTheFile", FirstKeyQuestions(), true, true},
                    WordsCase{"NoQuestionFile", std::nullopt, true, false},
                    WordsCase{"NoKey", FirstKeyQuestions(), false, false},
                    // The last question's right answer is not the key's.
                    WordsCase{"AFileOfAnotherKey", FirstKeyQuestions("В"), true, false},
                    WordsCase{"AFileWithMistakes", TenQuestions(Block("Вопрос?", {"да"}, "А")),
                              true, false}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

}  // namespace
