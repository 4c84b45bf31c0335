/*
 * Checks what ParseCommandLine makes of an argument list: either a run to carry out, or a text to
 * show with an exit code. A table of cases passes through one parameterized test, which looks at
 * the exit code, the folder and the text. Two tests after it look at fields of the run that the
 * table leaves out, such as the command and the export file. All of them share a fixture that
 * makes the class folder before each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/Utf8Path.h"
#include "win32/WindowsCommandLine.h"

namespace {

struct Arguments {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and free of spaces
    // and punctuation.
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;        // 0 with a run or with a text to show
    bool runs;           // the program is to run
    std::string inText;  // a part of the text shown, or of the folder of the run
};

// A class folder whose name needs UTF-16 on Windows, beside the missing one.
std::filesystem::path ClassFolder() {
    return std::filesystem::temp_directory_path() / PathFromUtf8("Тест 7А");
}

// The TEST_F tests below use this fixture without a parameter, so SetUp and TearDown must not call
// GetParam.
class WindowsCommandLine : public testing::TestWithParam<Arguments> {
  protected:
    // A folder left by an interrupted run does no harm: create_directories accepts one that is
    // already there.
    void SetUp() override { std::filesystem::create_directories(ClassFolder()); }
    void TearDown() override { std::filesystem::remove_all(ClassFolder()); }
};

TEST_P(WindowsCommandLine, RunsOrShowsWhatItWasAskedFor) {
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        // The temporary folder differs between machines, so the table writes CLASS and the real
        // path goes in here; only a whole argument is replaced.
        arguments.push_back(argument == "CLASS" ? Utf8FromPath(ClassFolder()) : argument);
    }
    const CommandLineOutcome outcome =
        ParseCommandLine(arguments, Language::English, "C:\\Users\\teacher\\class");
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    // Stops the test on a mismatch and prints the text, which for a refused command line gives the
    // reason.
    ASSERT_EQ(outcome.run.has_value(), GetParam().runs) << outcome.text;
    if (outcome.run) {
        EXPECT_NE(Utf8FromPath(outcome.run->folder).find(GetParam().inText), std::string::npos);
        // Holds for the table's rows only: a row that runs with --user-folder and a further
        // argument would need another condition here.
        EXPECT_EQ(outcome.run->userFolder,
                  arguments.size() == 1 && arguments.front() == "--user-folder");
    } else {
        EXPECT_NE(outcome.text.find(GetParam().inText), std::string::npos) << outcome.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WindowsCommandLine,
    testing::Values(
        Arguments{"Nothing", {}, 0, true, ""},
        Arguments{"CyrillicClassFolder", {"CLASS"}, 0, true, "Тест 7А"},
        Arguments{"UserFolder", {"--user-folder"}, 0, true, ""},
        Arguments{"Help", {"--help"}, 0, false, "C:\\Users\\teacher\\class"},
        Arguments{"HelpAsOnWindows", {"/?"}, 0, false, "--user-folder"},
        Arguments{"Version", {"-v"}, 0, false, "classroom-test " PROGRAM_VERSION},
        Arguments{"UnknownOption", {"--colour"}, 1, false, "Unknown option: --colour"},
        Arguments{"TwoFolders", {"a", "b"}, 1, false, "Only one folder can be given: a b"},
        Arguments{"FolderWithUserFolder", {"--user-folder", "CLASS"}, 1, false, "--user-folder"},
        Arguments{"ExportOfAClassFolder", {"--export", "CLASS"}, 0, true, "Тест 7А"},
        Arguments{"OpenWithoutExport", {"--open"}, 1, false, "only together with --export"},
        Arguments{"AnswersOfAClassFolder", {"--export-answers", "CLASS"}, 0, true, "Тест 7А"},
        Arguments{"BothTables",
                  {"--export-answers", "--export"},
                  1,
                  false,
                  "--export-answers cannot be given together with --export or --report"},
        Arguments{"EditorOfAClassFolder", {"--edit-test", "CLASS"}, 0, true, "Тест 7А"},
        Arguments{"EditorAndExport", {"--edit-test", "--export"}, 1, false, "with --export"},
        // Said by the window in a box, where a start from the Start menu shows it.
        Arguments{"NoSuchFolderIsLeftToTheWindow",
                  {"Z:\\no such folder"},
                  0,
                  true,
                  "Z:\\no such folder"}),
    [](const testing::TestParamInfo<Arguments>& info) { return info.param.name; });

TEST_F(WindowsCommandLine, OpensTheEditorOfTheUsersFolder) {
    const CommandLineOutcome outcome =
        ParseCommandLine({"--user-folder", "--edit-test"}, Language::Russian, "");
    ASSERT_TRUE(outcome.run.has_value()) << outcome.text;
    EXPECT_EQ(outcome.run->command, CommandId::EditTest);
    EXPECT_TRUE(outcome.run->userFolder);
    EXPECT_NE(outcome.run->command, CommandId::Export);
}

TEST_F(WindowsCommandLine, ExportsToTheFileNamedBeforeTheClassFolder) {
    // With --export two plain arguments are taken, file first and folder second, while the
    // TwoFolders row has two refused without it.
    const CommandLineOutcome outcome = ParseCommandLine(
        {"--export", "--open", "итоги.csv", Utf8FromPath(ClassFolder())}, Language::Russian, "");
    ASSERT_TRUE(outcome.run.has_value()) << outcome.text;
    EXPECT_EQ(outcome.run->command, CommandId::Export);
    EXPECT_TRUE(outcome.run->open);
    // A bare file name is resolved against the current directory, not the class folder.
    EXPECT_EQ(outcome.run->file, std::filesystem::current_path() / PathFromUtf8("итоги.csv"));
    EXPECT_EQ(outcome.run->folder, ClassFolder());
}

}  // namespace
