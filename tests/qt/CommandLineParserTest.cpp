/*
 * Checks what ParseCommandLine makes of the program's arguments: either a run to start, or a text
 * to print and an exit code. Tables of command lines go through fixtures that put a real temporary
 * folder in place of "{dir}", because the answer can depend on whether a folder exists. There is
 * one table for plain starts, one for the exports, one for the test editor and one for missing
 * folders. Two separate tests look at the help in both languages and at a folder name that is not
 * valid text.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>

#include "qt/CommandLineParser.h"

namespace {

// One command line; "{dir}" stands for an existing folder.
struct ParseCase {
    // Also the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QStringList arguments;  // after the program's name
    int exitCode;
    // Kept apart from the exit code, because help and version end with 0 and yet start nothing.
    bool runs;
    bool userFolder;
    bool inFolder;        // the run is in the folder given
    const char* printed;  // a piece of what is printed
};

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {
  protected:
    CommandLineOutcome Parse(Language language = Language::English) const {
        QStringList arguments{"classroom-test"};
        // Taken by value, since replace changes the string in place and the parameter's own list
        // is const.
        for (QString argument : GetParam().arguments) {
            arguments << argument.replace("{dir}", folder.path());
        }
        return ParseCommandLine(arguments, language, "/home/t/.local/share/classroom-test/class");
    }
    // Made anew for each test and removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_P(ParseCommandLineTest, RunsOrPrintsAndEnds) {
    const ParseCase& row = GetParam();
    const CommandLineOutcome outcome = Parse();
    EXPECT_EQ(outcome.exitCode, row.exitCode);
    // Fatal on a mismatch, so the checks below read a run only where one was expected.
    ASSERT_EQ(outcome.run.has_value(), row.runs) << outcome.text.toStdString();
    if (outcome.run) {
        EXPECT_EQ(outcome.run->userFolder, row.userFolder);
        // The folder is filled in only when the command line names one. A start in the current
        // folder and one with --user-folder both leave it empty, and the userFolder flag tells
        // them apart.
        EXPECT_EQ(outcome.run->folder.empty(), !row.inFolder);
        if (row.inFolder) {
            EXPECT_EQ(outcome.run->folder, std::filesystem::path(folder.path().toStdString()));
        }
    }
    EXPECT_TRUE(outcome.text.contains(row.printed)) << outcome.text.toStdString();
}

// Help comes before the check of the folders: two folders after "-h" print the help and end with
// 0, while the same two folders alone end with 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    testing::Values(
        ParseCase{"CurrentFolder", {}, 0, true, false, false, ""},
        ParseCase{"FolderGiven", {"{dir}"}, 0, true, false, true, ""},
        ParseCase{"UsersOwnFolder", {"--user-folder"}, 0, true, true, false, ""},
        ParseCase{"Help", {"--help"}, 0, false, false, false, "--user-folder"},
        ParseCase{
            "HelpBeforeAMistake", {"-h", "{dir}", "{dir}"}, 0, false, false, false, "[FOLDER]"},
        ParseCase{"Version", {"--version"}, 0, false, false, false, "classroom-test 1."},
        ParseCase{"UnknownOption", {"--export-all"}, 1, false, false, false, "export-all"},
        ParseCase{"TwoFolders", {"{dir}", "{dir}"}, 1, false, false, false, "Only one folder"},
        ParseCase{"FolderAndUsersFolder",
                  {"--user-folder", "{dir}"},
                  1,
                  false,
                  false,
                  false,
                  "together with --user-folder"}),
    [](const auto& info) { return info.param.name; });

// The user's folder must be printed as it was passed in. Option names stay the same in both
// languages, while the words for their arguments are translated: [ФАЙЛ] [ПАПКА] against [FILE]
// [FOLDER].
TEST(ParseCommandLine, HelpSaysWhereTheUsersFolderIsInTheTerminalsLanguage) {
    const std::filesystem::path userFolder = "/home/t/.local/share/classroom-test/class";
    const QString russian =
        ParseCommandLine({"classroom-test", "--help"}, Language::Russian, userFolder).text;
    const QString english =
        ParseCommandLine({"classroom-test", "--help"}, Language::English, userFolder).text;
    for (const QString& help : {russian, english}) {
        // The help wraps its lines; the folder's name is one word of it.
        EXPECT_TRUE(help.contains("/home/t/.local/share/classroom-test/class"))
            << help.toStdString();
    }
    EXPECT_TRUE(russian.contains("ПАПКА")) << russian.toStdString();
    EXPECT_TRUE(russian.contains("Показать эту справку")) << russian.toStdString();
    EXPECT_TRUE(english.contains("Show this help")) << english.toStdString();
    EXPECT_TRUE(russian.contains("--export [ФАЙЛ] [ПАПКА]")) << russian.toStdString();
    EXPECT_TRUE(english.contains("--export [FILE] [FOLDER]")) << english.toStdString();
    // Catches a Russian piece left in the English help.
    EXPECT_FALSE(english.contains("ПАПКА")) << english.toStdString();
}

// A command line with --export or --export-answers; in `file`, "{dir}" stands for the existing
// folder and
// "{here}" for the current folder.
struct ExportCase {
    const char* name;
    QStringList arguments;  // after the program's name
    int exitCode;
    // "-" stands for the standard output and comes back unchanged, while a relative name comes
    // back as a full path.
    const char* file;  // the file asked for; "" for the class folder's own
    bool inFolder;     // the class folder is the folder given
    bool open;
    const char* printed;   // a piece of what is printed
    // Has a default, so rows for the protocol's table can leave it out.
    bool answers = false;  // the answer journal's table, not the protocol's
};
void PrintTo(const ExportCase& row, std::ostream* out) {
    *out << row.name;
}

class ParseExportTest : public testing::TestWithParam<ExportCase> {
  protected:
    // Takes a copy to change. Used for the arguments and for the expected file, so both sides of
    // the comparison name the same folders. The current folder passes through UTF-16, which keeps
    // letters outside the system's narrow encoding.
    QString Filled(QString text) const {
        return text.replace("{dir}", folder.path())
            .replace("{here}",
                     QString::fromStdU16String(std::filesystem::current_path().u16string()));
    }
    QTemporaryDir folder;
};

TEST_P(ParseExportTest, AsksForTheTableOrSaysTheMistake) {
    const ExportCase& row = GetParam();
    QStringList arguments{"classroom-test"};
    for (const QString& argument : row.arguments) {
        arguments << Filled(argument);
    }
    const CommandLineOutcome outcome =
        ParseCommandLine(arguments, Language::English, "/home/t/.local/share/classroom-test/class");
    EXPECT_EQ(outcome.exitCode, row.exitCode);
    EXPECT_TRUE(outcome.text.contains(row.printed)) << outcome.text.toStdString();
    // No row here asks for help or the version, so a run must be present exactly when the exit
    // code is 0.
    ASSERT_EQ(outcome.run.has_value(), row.exitCode == 0) << outcome.text.toStdString();
    if (outcome.run) {
        // Compared as two truths, so each row proves both that its own command was chosen and that
        // the other was not.
        EXPECT_EQ(outcome.run->command == CommandId::Export, !row.answers);
        EXPECT_EQ(outcome.run->command == CommandId::ExportAnswers, row.answers);
        EXPECT_EQ(outcome.run->file, std::filesystem::path(Filled(row.file).toStdU16String()));
        EXPECT_EQ(outcome.run->folder, row.inFolder
                                           ? std::filesystem::path(folder.path().toStdU16String())
                                           : std::filesystem::path());
        EXPECT_EQ(outcome.run->open, row.open);
    }
}

// A single argument after --export is told apart by what exists: "{dir}" is an existing folder and
// becomes the class folder with no file asked for, while "итоги.csv" becomes a file in the current
// folder. With two arguments the second must be an existing folder, and three are a mistake.
// --open needs one of the two exports, and the exports exclude each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseExportTest,
    testing::Values(
        ExportCase{"ClassFoldersOwnFile", {"--export"}, 0, "", false, false, ""},
        ExportCase{"FileInTheCurrentFolder",
                   {"--export", "итоги.csv"},
                   0,
                   "{here}/итоги.csv",
                   false,
                   false,
                   ""},
        ExportCase{"StandardOutput", {"--export", "-", "{dir}"}, 0, "-", true, false, ""},
        ExportCase{"FolderAlone", {"--export", "{dir}"}, 0, "", true, false, ""},
        ExportCase{"FileAndFolder",
                   {"--export", "{dir}/итоги.csv", "{dir}"},
                   0,
                   "{dir}/итоги.csv",
                   true,
                   false,
                   ""},
        ExportCase{"Opened", {"--user-folder", "--export", "--open"}, 0, "", false, true, ""},
        ExportCase{"OpenAlone", {"--open"}, 1, "", false, false, "only together with --export"},
        ExportCase{"ThreeArguments",
                   {"--export", "a.csv", "{dir}", "b"},
                   1,
                   "",
                   false,
                   false,
                   "Only a file and a folder"},
        ExportCase{"NoSuchFolder",
                   {"--export", "a.csv", "{dir}/none"},
                   1,
                   "",
                   false,
                   false,
                   "No such folder"},
        ExportCase{"FolderWithUsersFolder",
                   {"--user-folder", "--export", "a.csv", "{dir}"},
                   1,
                   "",
                   false,
                   false,
                   "together with --user-folder"},
        ExportCase{
            "AnswersToTheClassFoldersOwnFile", {"--export-answers"}, 0, "", false, false, "", true},
        ExportCase{"AnswersToTheStandardOutput",
                   {"--export-answers", "-", "{dir}"},
                   0,
                   "-",
                   true,
                   false,
                   "",
                   true},
        ExportCase{"AnswersFileOpened",
                   {"--export-answers", "--open", "{dir}/ответы 7А.csv"},
                   0,
                   "{dir}/ответы 7А.csv",
                   false,
                   true,
                   "",
                   true},
        ExportCase{"BothTables",
                   {"--export", "--export-answers"},
                   1,
                   "",
                   false,
                   false,
                   "cannot be given together"}),
    [](const auto& info) { return info.param.name; });

// A command line with --edit-test: the editor's window in a class folder, or the mistake.
struct EditCase {
    const char* name;
    QStringList arguments;  // after the program's name; "{dir}" stands for an existing folder
    int exitCode;
    bool userFolder;
    // Whether the run must carry the folder given; otherwise its folder must be empty, with
    // --user-folder too.
    bool inFolder;
    const char* printed;
};
void PrintTo(const EditCase& row, std::ostream* out) {
    *out << row.name;
}

class ParseEditTest : public testing::TestWithParam<EditCase> {
  protected:
    QTemporaryDir folder;
};

TEST_P(ParseEditTest, AsksForTheEditorOfAClassFolderOrSaysTheMistake) {
    const EditCase& row = GetParam();
    QStringList arguments{"classroom-test"};
    // By value again, as replace works on the string itself.
    for (QString argument : row.arguments) {
        arguments << argument.replace("{dir}", folder.path());
    }
    const CommandLineOutcome outcome =
        ParseCommandLine(arguments, Language::English, "/home/t/.local/share/classroom-test/class");
    EXPECT_EQ(outcome.exitCode, row.exitCode);
    EXPECT_TRUE(outcome.text.contains(row.printed)) << outcome.text.toStdString();
    // As with the exports, the run must be present exactly when the exit code is 0.
    ASSERT_EQ(outcome.run.has_value(), row.exitCode == 0) << outcome.text.toStdString();
    if (outcome.run) {
        EXPECT_EQ(outcome.run->command, CommandId::EditTest);
        EXPECT_NE(outcome.run->command, CommandId::Export);
        EXPECT_EQ(outcome.run->userFolder, row.userFolder);
        EXPECT_EQ(outcome.run->folder, row.inFolder
                                           ? std::filesystem::path(folder.path().toStdU16String())
                                           : std::filesystem::path());
    }
}

// The editor takes its folder as a plain start does: the current one, one given, or the user's
// own. It cannot be joined with an export.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseEditTest,
    testing::Values(EditCase{"CurrentFolder", {"--edit-test"}, 0, false, false, ""},
                    EditCase{"FolderGiven", {"--edit-test", "{dir}"}, 0, false, true, ""},
                    EditCase{
                        "UsersOwnFolder", {"--user-folder", "--edit-test"}, 0, true, false, ""},
                    EditCase{"WithExport",
                             {"--edit-test", "--export"},
                             1,
                             false,
                             false,
                             "cannot be given with --export"}),
    [](const auto& info) { return info.param.name; });

// The window and the editor say a missing folder in a box of their own, where a start from the
// desktop shows it; the command line leaves it to them.
struct MissingFolderStart {
    const char* name;
    QStringList arguments;  // "{dir}" stands for an existing folder
};
void PrintTo(const MissingFolderStart& row, std::ostream* out) {
    *out << row.name;
}

class MissingFolderTest : public testing::TestWithParam<MissingFolderStart> {
  protected:
    QTemporaryDir folder;
};

// A folder that does not exist still gives exit code 0 and a run that carries its path, both for
// the main window and for the editor. With --export the same "{dir}/none" ends with 1 and "No such
// folder".
TEST_P(MissingFolderTest, IsLeftToTheBoxOfTheProgramsWindow) {
    QStringList arguments{"classroom-test"};
    for (QString argument : GetParam().arguments) {
        arguments << argument.replace("{dir}", folder.path());
    }
    const CommandLineOutcome outcome =
        ParseCommandLine(arguments, Language::English, "/home/t/.local/share/classroom-test/class");
    EXPECT_EQ(outcome.exitCode, 0);
    ASSERT_TRUE(outcome.run.has_value()) << outcome.text.toStdString();
    // The temporary folder is new and nothing creates "none" in it, so the path is sure to be
    // missing.
    EXPECT_EQ(outcome.run->folder,
              std::filesystem::path((folder.path() + "/none").toStdU16String()));
}

INSTANTIATE_TEST_SUITE_P(Starts, MissingFolderTest,
                         testing::Values(MissingFolderStart{"Window", {"{dir}/none"}},
                                         MissingFolderStart{"Editor",
                                                            {"--edit-test", "{dir}/none"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#ifndef _WIN32
namespace {

// A class folder whose name is bytes of a Windows code page, as a share mounted so gives it:
// given as the program's argument, and to --export, it is that folder, not "not found" and no
// file beside it.
TEST(ParseCommandLine, TakesAFolderWhoseNameIsNotTextAsTheSystemGaveIt) {
    QTemporaryDir base;
    // The byte C0 never occurs in valid UTF-8, so the name cannot pass through a QString and come
    // back the same where the locale is UTF-8. Such names exist where file names are plain bytes,
    // hence the test is left out on Windows.
    const std::string bytes = base.path().toStdString() + "/7\xC0";
    // create_directory gives true only for a folder it has just made, so the cases below start
    // from one that exists.
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::path(bytes)));
    for (const QStringList& words :
         {QStringList{"classroom-test"}, QStringList{"classroom-test", "--export"}}) {
        QStringList arguments = words;
        // The same words as paths of raw bytes. They must keep the order of the QString arguments,
        // the program's name included, so that each word has its bytes at the same index.
        std::vector<std::filesystem::path> raw;
        for (const QString& word : words) {
            raw.emplace_back(word.toStdString());
        }
        // This copy may have lost the odd byte; the one added to raw below keeps it.
        arguments << QString::fromLocal8Bit(bytes.c_str());
        raw.emplace_back(bytes);
        const CommandLineOutcome outcome =
            ParseCommandLine(arguments, Language::English, "/home/t/class", raw);
        ASSERT_TRUE(outcome.run.has_value()) << outcome.text.toStdString();
        EXPECT_EQ(outcome.run->folder, std::filesystem::path(bytes));
        // With --export a lone argument that is not found as a folder would be taken for a file,
        // so an empty file shows that the folder was recognised.
        EXPECT_TRUE(outcome.run->file.empty());
    }
}

}  // namespace
#endif
