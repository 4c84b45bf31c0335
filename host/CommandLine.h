#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's command line, the same on every platform:
//
//   classroom-test [--user-folder] [FOLDER]
//   classroom-test [--user-folder] --export [--open] [FILE] [FOLDER]
//   classroom-test [--user-folder] --edit-test [FOLDER]
//   classroom-test [--user-folder] --make-test [--keep-pictures] QUESTIONS [FOLDER]
//   classroom-test [--user-folder] --export-answers [--open] [FILE] [FOLDER]
//   classroom-test [--user-folder] --report [--open] [FILE] [FOLDER]
//   classroom-test [--user-folder] --export-test [FILE.xml|FILE.gift] [FOLDER]
//   classroom-test [--user-folder] --remark TEST ANSWERS [FOLDER]
//
// Each host parses it with its own means into the options given and the other arguments, and
// ReadCommandLineArguments reads them by the tables below: what an option is called, what the
// help says of it, which command it asks for, what that command takes and how a host runs it is
// written here once. Output on the terminal is Russian under a Russian locale and
// English otherwise; the window itself is always Russian.

enum class Language { Russian, English };

// The language of the terminal for a locale name such as "ru_RU.UTF-8", "ru-RU" or "C".
Language LanguageOf(std::string_view localeName);

// A text in both languages of the terminal.
struct TwoLanguages {
    std::string_view russian;
    std::string_view english;
    std::string_view In(Language language) const {
        return language == Language::Russian ? russian : english;
    }
};

inline constexpr std::string_view kProgramName = "classroom-test";
inline constexpr std::string_view kProgramVersion = PROGRAM_VERSION;

inline constexpr TwoLanguages kProgramSummary{
    "Тестирующая программа: ученик отвечает на десять вопросов-рисунков и получает оценку.",
    "A classroom testing program: a student answers ten picture questions and gets a mark."};

// The one positional argument.
inline constexpr TwoLanguages kFolderArgumentName{"ПАПКА", "FOLDER"};
inline constexpr TwoLanguages kFolderArgumentHelp{
    "Папка класса с рисунками вопросов ts1.jpg … ts10.jpg и файлами CODE.DAT, Pasw.DAT, "
    "Pro.DAT (без неё — текущая папка).",
    "The class folder, which holds the question pictures ts1.jpg … ts10.jpg and the files "
    "CODE.DAT, Pasw.DAT, Pro.DAT (the current folder when none is given)."};

enum class OptionId {
    UserFolder,
    Export,
    ExportAnswers,
    Report,
    Open,
    EditTest,
    MakeTest,
    KeepPictures,
    ExportTest,
    Remark,
    Help,
    Version
};

// One option: its long name, a one-letter name or none, and its help text, in which
// "{folder}" stands for the user's class folder.
struct OptionSpec {
    OptionId id;
    std::string_view name;
    std::string_view letter;
    TwoLanguages help;
};

// Every option, in the order of the help text.
std::span<const OptionSpec> Options();
const OptionSpec& Option(OptionId id);

// The help text of an option with the user's class folder filled in.
std::string HelpText(const OptionSpec& option, Language language,
                     const std::filesystem::path& userFolder);

// The commands of the program: each a row of one table (Commands()), which both hosts' parsers
// and both `main`s read. A new command is one row here, one OptionId with its help, and the
// function that runs it on its level (a file command's in export/FileCommand.cpp).
enum class CommandId {
    Exam,
    Export,
    Report,
    ExportAnswers,
    MakeTest,
    EditTest,
    ExportTest,
    Remark
};

// How a host runs a command: the test's window, the editor's, or no window at all.
enum class RunKind { Exam, Editor, WritesFile, MakesTest };

// What a command takes before the class folder.
enum class FileArgument {
    None,        // [FOLDER]
    Output,      // [FILE] [FOLDER]: the file written, told from a folder by its extension; "-"
    Input,       // FILE [FOLDER]: the file read
    TestAndKey,  // TEST ANSWERS [FOLDER]: a test of the journal and its corrected key, as texts
};

struct CommandSpec {
    CommandId id;
    std::optional<OptionId> option;  // the option that asks for it; none for the exam
    FileArgument file;
    // An Output FILE's extensions (lower case, with the dot): a name with none of them, given
    // alone, is a mistyped folder.
    std::span<const std::string_view> extensions;
    RunKind run;
    // The command given together with one before it in the table.
    TwoLanguages withAnother;
    // More arguments than it takes; "{}" stands for them.
    TwoLanguages tooMany;
    // Input: no FILE given. Output: one argument that is neither a folder nor such a file.
    TwoLanguages fileMistake;
};

// Every command, in the order in which a conflict between two is told (by the later one).
std::span<const CommandSpec> Commands();
const CommandSpec& Command(CommandId id);

// An option that changes how a command runs, and the commands it goes with.
struct ModifierSpec {
    OptionId option;
    std::span<const CommandId> commands;
    TwoLanguages withoutThem;  // given without any of them
};
std::span<const ModifierSpec> Modifiers();

// What the command line asks for when the program is to run.
struct CommandLine {
    CommandId command = CommandId::Exam;
    std::filesystem::path folder;  // empty: the current folder
    bool userFolder = false;       // the user's own class folder, laid out on first use
    // The FILE before the folder: for a command that writes one, absolute, empty for its default
    // file in the class folder, "-" for the standard output; for --make-test, the question file
    // (absolute).
    std::filesystem::path file;
    bool open = false;          // --open: the file written opened on the desktop afterwards
    bool keepPictures = false;  // --keep-pictures: the teacher's own pictures stay
    // --remark: the test as the teacher names it (its number in the report, or the date of its
    // answers) and its corrected key (the ten answers), as given.
    std::string test;
    std::string key;

    const CommandSpec& Spec() const { return Command(command); }
};

// Mistakes on the command line and in what it names; "{}" stands for the name at fault.
inline constexpr TwoLanguages kTooManyFolders{"Можно указать только одну папку: {}",
                                              "Only one folder can be given: {}"};
inline constexpr TwoLanguages kFolderWithUserFolder{
    "Папку нельзя указать вместе с --user-folder: {}",
    "A folder cannot be given together with --user-folder: {}"};
inline constexpr TwoLanguages kNoSuchFolder{"Папка не найдена: {}", "No such folder: {}"};
// One argument after --export, --export-answers or --report that is no folder and has not the
// extension of the file that the command writes: a mistyped folder, never a file made of it.
inline constexpr TwoLanguages kNoFolderNorTable{
    "Нет папки {}. Чтобы записать таблицу в файл, дайте ему имя с расширением .csv или .xlsx",
    "No folder {}. To write the table to a file, give it a name ending in .csv or .xlsx"};
inline constexpr TwoLanguages kNoFolderNorPage{
    "Нет папки {}. Чтобы записать отчёт в файл, дайте ему имя с расширением .html",
    "No folder {}. To write the report to a file, give it a name ending in .html"};
inline constexpr TwoLanguages kTooManyExportArguments{
    "После --export или --report можно указать только файл и папку: {}",
    "Only a file and a folder can follow --export or --report: {}"};
inline constexpr TwoLanguages kOpenWithoutExport{
    "--open действует только вместе с --export, --export-answers или --report",
    "--open works only together with --export, --export-answers or --report"};
inline constexpr TwoLanguages kAnswersWithAnother{
    "--export-answers нельзя указать вместе с --export или --report",
    "--export-answers cannot be given together with --export or --report"};
inline constexpr TwoLanguages kExportWithReport{"--export и --report нельзя указать вместе",
                                                "--export and --report cannot be given together"};
inline constexpr TwoLanguages kEditTestWithExport{
    "--edit-test нельзя указать вместе с --export, --export-answers, --report или --make-test",
    "--edit-test cannot be given with --export, --export-answers, --report or --make-test"};
inline constexpr TwoLanguages kMakeTestWithoutFile{"После --make-test укажите файл вопросов",
                                                   "--make-test needs the file of questions"};
inline constexpr TwoLanguages kTooManyMakeTestArguments{
    "После --make-test можно указать только файл вопросов и папку: {}",
    "Only the file of questions and a folder can follow --make-test: {}"};
inline constexpr TwoLanguages kMakeTestWithAnother{
    "--make-test нельзя указать вместе с --export, --export-answers или --report",
    "--make-test cannot be given together with --export, --export-answers or --report"};
inline constexpr TwoLanguages kNoFolderNorTestFile{
    "Нет папки {}. Чтобы записать тест в файл, дайте ему имя с расширением .xml или .gift",
    "No folder {}. To write the test to a file, give it a name ending in .xml or .gift"};
inline constexpr TwoLanguages kTooManyExportTestArguments{
    "После --export-test можно указать только файл и папку: {}",
    "Only a file and a folder can follow --export-test: {}"};
inline constexpr TwoLanguages kExportTestWithAnother{
    "--export-test нельзя указать вместе с --export, --export-answers, --report, --make-test или "
    "--edit-test",
    "--export-test cannot be given with --export, --export-answers, --report, --make-test or "
    "--edit-test"};
inline constexpr TwoLanguages kRemarkWithAnother{
    "--remark нельзя указать вместе с --export, --export-answers, --report, --make-test, "
    "--edit-test или --export-test",
    "--remark cannot be given with --export, --export-answers, --report, --make-test, "
    "--edit-test or --export-test"};
inline constexpr TwoLanguages kRemarkWithoutKey{
    "После --remark укажите тест (его номер в отчёте по классу или дату его ответов) и "
    "исправленный ключ: --remark ТЕСТ ОТВЕТЫ [ПАПКА]",
    "--remark needs the test (its number in the class report, or the date of its answers) and "
    "the corrected key: --remark TEST ANSWERS [FOLDER]"};
inline constexpr TwoLanguages kTooManyRemarkArguments{
    "После --remark можно указать только тест, исправленный ключ и папку: {}",
    "Only the test, the corrected key and a folder can follow --remark: {}"};
inline constexpr TwoLanguages kKeepPicturesWithoutMakeTest{
    "--keep-pictures действует только вместе с --make-test",
    "--keep-pictures works only together with --make-test"};

// The text with "{}" replaced by `name`.
std::string WithName(std::string_view text, std::string_view name);

// The FILE that stands for the standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// A mistake on the command line: its text, and the name at fault for its "{}".
struct CommandLineMistake {
    TwoLanguages text;
    std::string name;
};

// Reads what the options given and the other arguments ask for into `line`: the command that
// an option names (the exam when none does), its modifiers, and the arguments that its row
// takes (a FILE made absolute, "-" kept; the class folder, which must exist). Nothing when all
// is well, otherwise the mistake.
std::optional<CommandLineMistake> ReadCommandLineArguments(
    const std::vector<OptionId>& given, std::vector<std::filesystem::path> arguments,
    CommandLine& line);
