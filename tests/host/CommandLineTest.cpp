/*
 * Checks how options and loose arguments become a CommandLine or a mistake with its text, and how
 * the language and help texts are chosen. The tests with parameters turn a row into options and
 * paths, call ReadCommandLineArguments and stop at the mistake if one is expected, otherwise
 * compare the file and folder. Later tests take their cases from the tables Options(), Commands()
 * and Modifiers() themselves, so a new row there is tested without a new case here. Paths are
 * built under the system's temporary folder, which serves as the existing folder; the tests create
 * nothing in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "host/CommandLine.h"
#include "host/Utf8Path.h"

namespace {

struct LanguageCase {
    const char* name;
    const char* locale;
    Language language;
};

class LanguageOfTest : public testing::TestWithParam<LanguageCase> {};

// The language code must match as a whole: run_BI also begins with ru but is English, while ru
// passes alone or before an underscore or a hyphen. The region does not matter, and an empty
// locale gives English.
TEST_P(LanguageOfTest, IsRussianOnlyUnderARussianLocale) {
    EXPECT_EQ(LanguageOf(GetParam().locale), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageOfTest,
                         testing::Values(LanguageCase{"Posix", "ru_RU.UTF-8", Language::Russian},
                                         LanguageCase{"Ukraine", "ru_UA", Language::Russian},
                                         LanguageCase{"Windows", "ru-RU", Language::Russian},
                                         LanguageCase{"Bare", "ru", Language::Russian},
                                         LanguageCase{"C", "C", Language::English},
                                         LanguageCase{"Empty", "", Language::English},
                                         LanguageCase{"Ukrainian", "uk_UA.UTF-8",
                                                      Language::English},
                                         LanguageCase{"Rundi", "run_BI", Language::English}),
                         [](const auto& info) { return info.param.name; });

TEST(CommandLine, OptionsHaveOneNameEachAndHelpInBothLanguages) {
    // Names and letters share one set, so a letter equal to some option's name is caught as well.
    std::set<std::string_view> names;
    for (const OptionSpec& option : Options()) {
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        // Options without a letter are passed over, as a second empty string would count as a
        // duplicate.
        if (!option.letter.empty()) {
            EXPECT_TRUE(names.insert(option.letter).second) << option.letter;
        }
        EXPECT_FALSE(option.help.russian.empty()) << option.name;
        EXPECT_FALSE(option.help.english.empty()) << option.name;
        // Compares addresses: looking up an id must lead back to this very row, so two rows with
        // one id would fail at one of them.
        EXPECT_EQ(&Option(option.id), &option);
    }
}

TEST(CommandLine, HelpOfTheUserFolderSaysWhereItIs) {
    const OptionSpec& option = Option(OptionId::UserFolder);
    for (const Language language : {Language::Russian, Language::English}) {
        const std::string help =
            HelpText(option, language, "/home/t/.local/share/classroom-test/class");
        EXPECT_NE(help.find("/home/t/.local/share/classroom-test/class"), std::string::npos);
        // The placeholder must be gone from the text, not merely followed by the path.
        EXPECT_EQ(help.find("{folder}"), std::string::npos);
        EXPECT_NE(help.find("ts1.jpg"), std::string::npos);
    }
    EXPECT_EQ(WithName(kNoSuchFolder.In(Language::English), "/x"), "No such folder: /x");
}

// --report takes its file and folder as --export does; --open goes with either, and the two
// do not go together.
struct FileCommandCase {
    const char* name;
    bool exportProtocol;
    bool classReport;
    bool open;
    std::vector<std::string> arguments;  // "{dir}" stands for an existing folder
    const char* mistake;                 // English text of the mistake; "" for none
    const char* file;                    // the file asked for, relative to {dir}; "" none
    bool inFolder;                       // the class folder is {dir}
};

class ReadFileCommand : public testing::TestWithParam<FileCommandCase> {};

TEST_P(ReadFileCommand, TakesTheFileAndFolderOrSaysTheMistake) {
    const FileCommandCase& row = GetParam();
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::vector<std::filesystem::path> arguments;
    for (const std::string& argument : row.arguments) {
        // The other names become paths under the temporary folder. The rows with a mistyped folder
        // hold as long as nothing there bears that name.
        arguments.push_back(argument == "{dir}" ? dir : dir / argument);
    }
    std::vector<OptionId> given;
    // The options go in by this fixed order, whatever the row asks for.
    for (const auto& [asked, option] :
         {std::pair{row.exportProtocol, OptionId::Export},
          std::pair{row.classReport, OptionId::Report}, std::pair{row.open, OptionId::Open}}) {
        if (asked) {
            given.push_back(option);
        }
    }
    CommandLine line;
    const std::optional<CommandLineMistake> mistake =
        ReadCommandLineArguments(given, arguments, line);
    // The row's text is made a string first, since comparing two character pointers would compare
    // addresses.
    ASSERT_EQ(mistake.has_value(), std::string(row.mistake) != "");
    if (mistake) {
        // The row may hold a part of the message, so wording around it can change without breaking
        // the case.
        EXPECT_NE(std::string(mistake->text.english).find(row.mistake), std::string::npos)
            << mistake->text.english;
        // After a mistake the contents of line are not compared, so the file and folder columns of
        // such a row have no effect.
        return;
    }
    EXPECT_EQ(line.file, std::string(row.file).empty() ? std::filesystem::path() : dir / row.file);
    EXPECT_EQ(line.folder, row.inFolder ? dir : std::filesystem::path());
}

// With two arguments the file comes first and the folder second; with none, both stay empty and
// that is no mistake. A lone argument is the folder if it exists, otherwise its extension decides,
// in any case of letters: 7В.HTML is a file for --report, but 7В.csv is reported as a missing
// folder there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFileCommand,
    testing::Values(
        FileCommandCase{"ReportAlone", false, true, false, {}, "", "", false},
        FileCommandCase{"ReportOfAFolder", false, true, true, {"{dir}"}, "", "", true},
        FileCommandCase{
            "ReportToAFile", false, true, false, {"отчёт.html", "{dir}"}, "", "отчёт.html", true},
        FileCommandCase{"ReportWithThreeArguments",
                        false,
                        true,
                        false,
                        {"a.html", "{dir}", "b"},
                        "Only a file and a folder can follow --export or --report",
                        "",
                        false},
        FileCommandCase{"ExportAndReport",
                        true,
                        true,
                        false,
                        {},
                        "--export and --report cannot be given together",
                        "",
                        false},
        FileCommandCase{"OpenAlone",
                        false,
                        false,
                        true,
                        {},
                        "only together with --export, --export-answers or --report",
                        "",
                        false},
        // One argument that is no folder is a file only by the extension of what is written.
        FileCommandCase{
            "ReportOfAMistypedFolder", false, true, false, {"7В"}, "No folder", "", false},
        FileCommandCase{
            "ExportOfAMistypedFolder", true, false, false, {"7В"}, "No folder", "", false},
        FileCommandCase{"ReportOfATable", false, true, false, {"7В.csv"}, "No folder", "", false},
        FileCommandCase{
            "ReportToAPageAlone", false, true, false, {"7В.HTML"}, "", "7В.HTML", false},
        FileCommandCase{
            "ExportToATableAlone", true, false, false, {"7В.Csv"}, "", "7В.Csv", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --make-test takes the file of questions, then the class folder if one is given.
struct MakeTestCase {
    const char* name;
    bool makeTest;
    bool keepPictures;
    bool exportProtocol;
    std::vector<std::string> arguments;  // "{dir}" stands for an existing folder
    const char* mistake;                 // English text of the mistake; "" for none
    bool inFolder;                       // the class folder is {dir}
};

class ReadMakeTest : public testing::TestWithParam<MakeTestCase> {};

TEST_P(ReadMakeTest, TakesTheQuestionsAndTheFolderOrSaysTheMistake) {
    const MakeTestCase& row = GetParam();
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::vector<std::filesystem::path> arguments;
    for (const std::string& argument : row.arguments) {
        arguments.push_back(argument == "{dir}" ? dir : dir / argument);
    }
    std::vector<OptionId> given;
    for (const auto& [asked, option] : {std::pair{row.makeTest, OptionId::MakeTest},
                                        std::pair{row.keepPictures, OptionId::KeepPictures},
                                        std::pair{row.exportProtocol, OptionId::Export}}) {
        if (asked) {
            given.push_back(option);
        }
    }
    CommandLine line;
    const std::optional<CommandLineMistake> mistake =
        ReadCommandLineArguments(given, arguments, line);
    ASSERT_EQ(mistake.has_value(), std::string(row.mistake) != "");
    if (mistake) {
        EXPECT_NE(std::string(mistake->text.english).find(row.mistake), std::string::npos)
            << mistake->text.english;
        return;
    }
    // Each row without a mistake gives this same file first, so the expected path is fixed and the
    // table has no column for it.
    EXPECT_EQ(line.file, dir / "вопросы.txt");
    EXPECT_EQ(line.folder, row.inFolder ? dir : std::filesystem::path());
}

// The file of questions is not created by the test, so reading the arguments must not depend on
// its being there. The folder after it must exist, which is what the row with нет shows. The
// modifier for pictures is a mistake without its command, even with no arguments at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMakeTest,
    testing::Values(
        MakeTestCase{"QuestionsAlone", true, false, false, {"вопросы.txt"}, "", false},
        MakeTestCase{"QuestionsAndFolder", true, true, false, {"вопросы.txt", "{dir}"}, "", true},
        MakeTestCase{"NoQuestions", true, false, false, {}, "needs the file of questions", false},
        MakeTestCase{"ThreeArguments",
                     true,
                     false,
                     false,
                     {"вопросы.txt", "{dir}", "x"},
                     "Only the file of questions and a folder can follow --make-test",
                     false},
        MakeTestCase{
            "NoSuchFolder", true, false, false, {"вопросы.txt", "нет"}, "No such folder", false},
        MakeTestCase{"KeepPicturesAlone",
                     false,
                     true,
                     false,
                     {},
                     "works only together with --make-test",
                     false},
        MakeTestCase{"WithExport",
                     true,
                     false,
                     true,
                     {"вопросы.txt"},
                     "--make-test cannot be given together with --export",
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The arguments that a command's row needs to be read without a mistake of its own.
std::vector<std::filesystem::path> ArgumentsFor(const CommandSpec& command) {
    // A command that reads a file gets one path, and one that takes a test and a key gets a number
    // and ten letters. The remaining kinds are read without arguments, so an empty list is enough.
    // A new kind of argument that cannot be left out needs a branch here, or the tests below would
    // meet a mistake about arguments instead of the one they look for.
    if (command.file == FileArgument::Input) {
        return {std::filesystem::temp_directory_path() / "вопросы.txt"};
    }
    if (command.file == FileArgument::TestAndKey) {
        return {"1", "АБВГАБВГАБ"};
    }
    return {};
}

// Any two commands together are a mistake, told in both languages by the later row.
TEST(Commands, AnyTwoTogetherAreAMistakeToldByTheLaterOne) {
    const auto commands = Commands();
    for (size_t first = 0; first < commands.size(); ++first) {
        // Starting after the first index takes each pair once and makes second the later row of
        // the table.
        for (size_t second = first + 1; second < commands.size(); ++second) {
            // A row without an option is the exam, which runs when no command is given, so it
            // cannot be paired with another.
            if (!commands[first].option || !commands[second].option) {
                continue;
            }
            CommandLine line;
            // The later row's option is passed first on purpose: the message must follow the order
            // of the table, not the order of the command line. The arguments suit the first
            // command alone, so the clash has to be told before any complaint about what the
            // second one lacks.
            const std::optional<CommandLineMistake> mistake =
                ReadCommandLineArguments({*commands[second].option, *commands[first].option},
                                         ArgumentsFor(commands[first]), line);
            const std::string pair = std::string(Option(*commands[first].option).name) + " " +
                                     std::string(Option(*commands[second].option).name);
            ASSERT_TRUE(mistake.has_value()) << pair;
            EXPECT_EQ(mistake->text.english, commands[second].withAnother.english) << pair;
            EXPECT_FALSE(mistake->text.russian.empty()) << pair;
            // One text serves the later row against each command above it, so it has to name them
            // all. Adding a command in the middle of the table means naming it in the texts of the
            // rows below.
            EXPECT_NE(mistake->text.english.find(Option(*commands[first].option).name),
                      std::string::npos)
                << pair << ": " << mistake->text.english;
        }
    }
}

// A modifier is taken with the commands of its row and is a mistake with every other.
TEST(Commands, EachModifierGoesWithItsCommandsAlone) {
    for (const ModifierSpec& modifier : Modifiers()) {
        for (const CommandSpec& command : Commands()) {
            std::vector<OptionId> given = {modifier.option};
            // The exam has no option of its own, so for it the modifier is given alone.
            if (command.option) {
                given.push_back(*command.option);
            }
            CommandLine line;
            const std::optional<CommandLineMistake> mistake =
                ReadCommandLineArguments(given, ArgumentsFor(command), line);
            // The expected answer comes from the modifier's own list of commands, so both outcomes
            // are checked against the table rather than against a copy of it.
            const bool takes = std::find(modifier.commands.begin(), modifier.commands.end(),
                                         command.id) != modifier.commands.end();
            const std::string row =
                std::string(Option(modifier.option).name) + " with " +
                std::string(command.option ? Option(*command.option).name : "the exam");
            EXPECT_EQ(mistake.has_value(), !takes) << row;
            if (mistake) {
                EXPECT_EQ(mistake->text.english, modifier.withoutThem.english) << row;
            } else {
                // A modifier must not alter which command was read, and with no command option the
                // result must still be the exam.
                EXPECT_EQ(line.command, command.id) << row;
            }
        }
    }
}

}  // namespace

// --export-test writes Moodle XML or GIFT: a lone argument is a file only by one of their
// extensions, and it goes with no other command.
TEST(CommandLine, ExportTestTakesAnXmlOrAGiftFileAndAFolder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // Adds --export-test after the options passed in, so in the pairs below the other option comes
    // first.
    const auto read = [&](std::vector<OptionId> given, std::vector<std::filesystem::path> arguments,
                          CommandLine& line) {
        given.push_back(OptionId::ExportTest);
        return ReadCommandLineArguments(given, std::move(arguments), line);
    };
    // One object serves all the calls below, so each reading must also clear what the one before
    // it left.
    CommandLine line;
    for (const char* file : {"банк.xml", "банк.GIFT"}) {
        EXPECT_FALSE(read({}, {dir / PathFromUtf8(file)}, line)) << file;
        EXPECT_EQ(line.command, CommandId::ExportTest);
        EXPECT_EQ(line.Spec().run, RunKind::WritesFile);
        EXPECT_EQ(line.file, dir / PathFromUtf8(file));
        EXPECT_FALSE(read({}, {dir / PathFromUtf8(file), dir}, line)) << file;
        EXPECT_EQ(line.folder, dir);
    }
    // The reading before this one set a file; with just a folder given, the file must be empty
    // again.
    EXPECT_FALSE(read({}, {dir}, line));
    EXPECT_EQ(line.file, std::filesystem::path());
    EXPECT_EQ(line.folder, dir);

    // The path is relative here so that the name in the message is exactly what was typed. The
    // whole sentence is compared, which shows that the name is put inside the text and not only at
    // its end.
    const std::optional<CommandLineMistake> table = read({}, {PathFromUtf8("банк.csv")}, line);
    ASSERT_TRUE(table);
    EXPECT_EQ(WithName(table->text.In(Language::Russian), table->name),
              "Нет папки банк.csv. Чтобы записать тест в файл, дайте ему имя с расширением .xml "
              "или .gift");
    const std::optional<CommandLineMistake> three = read({}, {"a.xml", dir, "b"}, line);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->text.english, kTooManyExportTestArguments.english);
    // No arguments are given, though --make-test needs a file of questions: the clash of two
    // commands must be told first, and in the words of --export-test.
    for (const OptionId other : {OptionId::Export, OptionId::Report, OptionId::MakeTest}) {
        const std::optional<CommandLineMistake> both = read({other}, {}, line);
        ASSERT_TRUE(both);
        EXPECT_EQ(both->text.english, kExportTestWithAnother.english);
    }
    // Writing a file is not enough for --open to be accepted; --export-test is refused with the
    // same text as --open alone.
    const std::optional<CommandLineMistake> open = read({OptionId::Open}, {}, line);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text.english, kOpenWithoutExport.english);
}
