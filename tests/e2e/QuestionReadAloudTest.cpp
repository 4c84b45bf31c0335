// A test made from a question file, taken with a screen reader: the question's picture is
// described on the accessibility bus by the question and its answers, as the picture shows
// them, question after question.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/ScreenReader.h"

namespace {

using QuestionReadAloud = DesktopTest;

// Question k asks "Сколько будет k + k?", answer Б right.
std::string QuestionFile() {
    std::string file;
    for (int k = 1; k <= 10; ++k) {
        file += "Сколько будет " + std::to_string(k) + " + " + std::to_string(k) + "?\nА. " +
                std::to_string(2 * k + 1) + "\nБ. " + std::to_string(2 * k) + "\nОТВЕТ: Б\n\n";
    }
    return file;
}

// The description of question k as the listener writes it, its line ends as "\n".
std::string Described(int k) {
    return "Сколько будет " + std::to_string(k) + " + " + std::to_string(k) + "?\\nА. " +
           std::to_string(2 * k + 1) + "\\nБ. " + std::to_string(2 * k);
}

// Waits until some object of the program took that description.
bool HeardDescription(const ScreenReader& reader, const std::string& described) {
    return reader.WaitUntil([&described](const std::string& heard) {
        std::istringstream lines(heard);
        for (std::string line; std::getline(lines, line);) {
            const auto tab = line.find('\t');
            if (line.rfind("description ", 0) == 0 && tab != std::string::npos &&
                line.substr(tab + 1) == described) {
                return true;
            }
        }
        return false;
    });
}

TEST_F(QuestionReadAloud, ThePictureIsDescribedByTheQuestionAndItsAnswers) {
    if (const std::string missing = ScreenReader::Missing(Tested()); !missing.empty()) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << missing << " is needed";
        }
        GTEST_SKIP() << missing << " is needed";
    }
    const std::filesystem::path questions = Folder().parent_path() / "read-aloud.txt";
    std::ofstream(questions, std::ios::binary) << QuestionFile();
    const CommandResult made =
        RunCommand({CLASSROOM_TEST_PROGRAM, "--make-test", questions.string(), Folder().string()},
                   InheritedEnvironment(), 30s);
    std::filesystem::remove(questions);
    ASSERT_TRUE(made.finished);
    ASSERT_EQ(made.exitCode, 0) << made.output;

    const ScreenReader reader(Screen(), Tested());
    ProgramOnScreen program(Screen(), Tested(), Folder(), reader.ProgramExtra());
    program.SignIn("Лебедева Вера");
    program.FindWindow();
    program.StartExam();
    EXPECT_TRUE(HeardDescription(reader, Described(1))) << reader.Heard();
    program.Answer(2);
    program.Next();
    EXPECT_TRUE(HeardDescription(reader, Described(2))) << reader.Heard();
    program.Kill();
}

}  // namespace
