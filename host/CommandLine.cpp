/*
 * Turns the options and loose arguments of a start into one CommandLine, driven by constant tables
 * of options, commands and modifiers. ReadCommandLineArguments clears the result, has ReadCommand
 * choose the command and refuse options that do not go together, then has ReadFile take that
 * command's own arguments off the front of the list; what is left can only be the class folder.
 * The order matters, since ReadFile works by the row of the command chosen before it. The first
 * mistake found ends the reading and is returned as a message with the names it concerns; nullopt
 * means that the line was read whole.
 */
#include "host/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "host/FileNames.h"
#include "host/Utf8Path.h"

namespace {

// A row holds the id, the long name without dashes, the short name or an empty text, and the help
// in Russian and then English. The pieces of a help text are joined with nothing between them, so
// each must bring its own space. "{folder}" is filled in by HelpText. The size is written out: a
// new row needs it raised, and a size too large would add a row of default values at the end.
constexpr std::array<OptionSpec, 12> kOptions = {{
    {OptionId::UserFolder,
     "user-folder",
     "",
     {"Работать в личной папке класса: {folder}. При первом запуске туда "
      "кладётся пример теста, потом папка остаётся как есть. Чтобы провести свой тест, "
      "положите туда рисунки вопросов ts1.jpg … ts10.jpg и введите ответы командой «Создать "
      "новый тест». Так программу запускает меню рабочего стола.",
      "Work in the user's own class folder: {folder}. On first use the sample test is laid "
      "out there; afterwards the folder is kept as it is. For a test of your own put the "
      "question pictures ts1.jpg … ts10.jpg there and enter the answers with «Создать новый "
      "тест». The desktop menu starts the program this way."}},
    {OptionId::Export,
     "export",
     "",
     {"Записать протокол тестирования (Pro.DAT папки класса) таблицей для Excel и LibreOffice "
      "Calc и выйти, не открывая окна: --export [ФАЙЛ] [ПАПКА]. Без ФАЙЛА таблица сохраняется "
      "в папке класса как Протокол.csv, ФАЙЛ с расширением .xlsx — книгой Excel, «-» выводит "
      "её на стандартный вывод; одна указанная папка — это папка класса.",
      "Write the testing protocol (Pro.DAT of the class folder) as a table for Excel and "
      "LibreOffice Calc and end without a window: --export [FILE] [FOLDER]. Without FILE the "
      "table goes into the class folder as Протокол.csv, a FILE ending in .xlsx is an Excel "
      "workbook; \"-\" writes it to the standard output; a folder given alone is the class "
      "folder."}},
    {OptionId::ExportAnswers,
     "export-answers",
     "",
     {"Записать журнал ответов учеников (Answers.DAT папки класса: каждый ответ на каждый "
      "вопрос, с временем и компьютером) таблицей для Excel и LibreOffice Calc и выйти, не "
      "открывая окна: --export-answers [ФАЙЛ] [ПАПКА]. Без ФАЙЛА таблица сохраняется в папке "
      "класса как Ответы.csv, ФАЙЛ с расширением .xlsx — книгой Excel, «-» выводит её на "
      "стандартный вывод; одна указанная папка — это папка класса.",
      "Write the students' answer journal (Answers.DAT of the class folder: every answer to "
      "every question, with its time and computer) as a table for Excel and LibreOffice Calc "
      "and end without a window: --export-answers [FILE] [FOLDER]. Without FILE the table goes "
      "into the class folder as Ответы.csv, a FILE ending in .xlsx is an Excel workbook; \"-\" "
      "writes it to the standard output; a folder given alone is the class folder."}},
    {OptionId::Report,
     "report",
     "",
     {"Составить отчёт по классу (оценки, разбор каждого вопроса, ответы учеников по журналу "
      "ответов и протоколу папки класса) страницей для браузера и выйти, не открывая окна: "
      "--report [ФАЙЛ] [ПАПКА]. Без ФАЙЛА отчёт сохраняется в папке класса как Отчёт.html, «-» "
      "выводит его на стандартный вывод; одна указанная папка — это папка класса.",
      "Write the class report (the marks, each question's figures, the students' answers from "
      "the answer journal and the protocol of the class folder) as a page for a browser and "
      "end without a window: --report [FILE] [FOLDER]. Without FILE the report goes into the "
      "class folder as Отчёт.html; \"-\" writes it to the standard output; a folder given "
      "alone is the class folder."}},
    {OptionId::Open,
     "open",
     "",
     {"Вместе с --export, --export-answers или --report: открыть записанный файл программой, "
      "которой рабочий "
      "стол открывает такие файлы, а что не удалось — показать в окне сообщения. Так "
      "работают действия меню «Экспорт протокола» и «Отчёт по классу».",
      "With --export, --export-answers or --report: open the file written in the program the "
      "desktop opens "
      "such files with, and show in a box what went wrong. The menu's actions «Экспорт "
      "протокола» and «Отчёт по классу» work this way."}},
    {OptionId::EditTest,
     "edit-test",
     "",
     {"Открыть редактор теста папки класса (после пароля учителя): десять вопросов, их ответы "
      "и рисунки, как их увидят ученики; «Сохранить» делает из них тест. Так его открывает "
      "действие меню «Редактор теста».",
      "Open the test editor of the class folder (after the teacher's password): the ten "
      "questions, their answers and their pictures as the students will see them; «Сохранить» "
      "makes the test of them. The menu's action «Редактор теста» opens it this way."}},
    {OptionId::MakeTest,
     "make-test",
     "",
     {"Создать тест из текстового файла вопросов и выйти, не открывая окна: --make-test "
      "ВОПРОСЫ [ПАПКА]. В папке класса рисуются рисунки вопросов ts1.jpg … ts10.jpg, "
      "записывается ключ CODE.DAT, а файл вопросов остаётся там как Вопросы.txt для следующей "
      "правки. Как писать файл, сказано в руководстве учителя; ошибки выводятся с номерами "
      "строк, и тогда в папке класса ничего не меняется.",
      "Make a test from a text file of questions and end without a window: --make-test "
      "QUESTIONS [FOLDER]. The question pictures ts1.jpg … ts10.jpg are drawn in the class "
      "folder, the key CODE.DAT is written, and the question file stays there as Вопросы.txt "
      "for the next edit. The teacher's guide tells how to write the file; mistakes are listed "
      "with their line numbers, and the class folder is then left as it was."}},
    {OptionId::KeepPictures,
     "keep-pictures",
     "",
     {"Вместе с --make-test: оставить на месте рисунки ts1.jpg … ts10.jpg, которые вы "
      "нарисовали сами в другой программе, а не программа тестирования.",
      "With --make-test: leave in place the pictures ts1.jpg … ts10.jpg that you drew yourself "
      "in another program, not the testing program."}},
    {OptionId::ExportTest,
     "export-test",
     "",
     {"Записать тест папки класса (из её файла вопросов Вопросы.txt) для банка вопросов Moodle "
      "и выйти, не открывая окна: --export-test [ФАЙЛ] [ПАПКА]. ФАЙЛ .xml — формат Moodle XML, "
      "рисунки вопросов внутри файла; ФАЙЛ .gift — формат GIFT, рисунки ложатся рядом с ним. "
      "Без ФАЙЛА тест сохраняется в папке класса как Вопросы.xml, «-» выводит его в формате "
      "Moodle XML на стандартный вывод.",
      "Write the class folder's test (from its question file Вопросы.txt) for Moodle's question "
      "bank and end without a window: --export-test [FILE] [FOLDER]. A FILE ending in .xml is "
      "Moodle XML, the question pictures inside it; one ending in .gift is GIFT, the pictures "
      "beside it. Without FILE the test goes into the class folder as Вопросы.xml; \"-\" writes "
      "it as Moodle XML to the standard output."}},
    {OptionId::Remark,
     "remark",
     "",
     {"Исправить ключ теста после того, как он прошёл, и выйти, не открывая окна: --remark ТЕСТ "
      "ОТВЕТЫ [ПАПКА]. ТЕСТ — его номер в отчёте по классу («Тест 2» — 2) или дата его ответов "
      "(ДД.ММ.ГГГГ), ОТВЕТЫ — десять верных ответов подряд, как на кнопках (АБВГАБВГАБ). "
      "Исправление хранится в папке класса в файле Исправления.txt: каждый следующий отчёт по "
      "классу на любом компьютере показывает рядом с оценкой ученика его оценку по "
      "исправленному ключу. Протокол Pro.DAT не меняется. Прежний ключ снимает исправление.",
      "Correct the key of a test after it was taken and end without a window: --remark TEST "
      "ANSWERS [FOLDER]. TEST is its number in the class report («Тест 2»: 2) or the date of its "
      "answers (DD.MM.YYYY), ANSWERS the ten right answers in a row, as the buttons show them "
      "(АБВГАБВГАБ). The correction is kept in the class folder in the file Исправления.txt: "
      "every later class report, on any computer, shows each student's mark by the corrected "
      "key beside the mark given. The protocol Pro.DAT is not changed. The old key removes the "
      "correction."}},
    {OptionId::Help, "help", "h", {"Показать эту справку и выйти.", "Show this help and end."}},
    {OptionId::Version,
     "version",
     "v",
     {"Показать версию программы и выйти.", "Show the program's version and end."}},
}};

// Extensions are written here in lower case and with their dot, because HasExtensionOf lowers the
// file's extension and compares the whole of it. They matter only for a FILE given without a
// folder.
constexpr std::string_view kTableExtensions[] = {".csv", ".xlsx"};
constexpr std::string_view kPageExtensions[] = {".html", ".htm"};
constexpr std::string_view kMoodleExtensions[] = {".xml", ".gift"};

// The order of the rows carries meaning. Exam comes first because Command falls back on the first
// row, and it has no option because it is what runs when no command is named. When two commands
// are named, the message comes from the later row, whatever order they were typed in: --report
// with --export gives kExportWithReport. Export is the first row with an option, can never be that
// later row, and so has no such message; a row put before it would change that.
constexpr std::array<CommandSpec, 8> kCommands = {{
    {CommandId::Exam, std::nullopt, FileArgument::None, {}, RunKind::Exam, {}, {}, {}},
    {CommandId::Export,
     OptionId::Export,
     FileArgument::Output,
     kTableExtensions,
     RunKind::WritesFile,
     {},
     kTooManyExportArguments,
     kNoFolderNorTable},
    {CommandId::Report, OptionId::Report, FileArgument::Output, kPageExtensions,
     RunKind::WritesFile, kExportWithReport, kTooManyExportArguments, kNoFolderNorPage},
    {CommandId::ExportAnswers, OptionId::ExportAnswers, FileArgument::Output, kTableExtensions,
     RunKind::WritesFile, kAnswersWithAnother, kTooManyExportArguments, kNoFolderNorTable},
    {CommandId::MakeTest,
     OptionId::MakeTest,
     FileArgument::Input,
     {},
     RunKind::MakesTest,
     kMakeTestWithAnother,
     kTooManyMakeTestArguments,
     kMakeTestWithoutFile},
    {CommandId::EditTest,
     OptionId::EditTest,
     FileArgument::None,
     {},
     RunKind::Editor,
     kEditTestWithExport,
     {},
     {}},
    {CommandId::ExportTest, OptionId::ExportTest, FileArgument::Output, kMoodleExtensions,
     RunKind::WritesFile, kExportTestWithAnother, kTooManyExportTestArguments,
     kNoFolderNorTestFile},
    {CommandId::Remark,
     OptionId::Remark,
     FileArgument::TestAndKey,
     {},
     RunKind::WritesFile,
     kRemarkWithAnother,
     kTooManyRemarkArguments,
     kRemarkWithoutKey},
}};

// Not every command that writes a file is here: --open beside --export-test or --remark is
// refused.
constexpr CommandId kOpenCommands[] = {CommandId::Export, CommandId::ExportAnswers,
                                       CommandId::Report};
constexpr CommandId kKeepPicturesCommands[] = {CommandId::MakeTest};
// Options that mean something only beside certain commands, each with the message for when it
// stands without them. A modifier given with no command is refused too, since the command is then
// Exam, which neither list holds.
constexpr std::array<ModifierSpec, 2> kModifiers = {{
    {OptionId::Open, kOpenCommands, kOpenWithoutExport},
    {OptionId::KeepPictures, kKeepPicturesCommands, kKeepPicturesWithoutMakeTest},
}};

// An option typed twice counts as given once, so repeating a command's option is not taken for
// naming two commands.
bool Given(const std::vector<OptionId>& given, OptionId option) {
    return std::find(given.begin(), given.end(), option) != given.end();
}

// The file's name ends in one of the extensions of what the command writes (any letter case).
bool HasExtensionOf(const CommandSpec& command, const std::filesystem::path& file) {
    // Only the part from the last dot counts: "Протокол.XLSX" gives ".XLSX", then ".xlsx", which
    // is found. A name without a dot gives an empty text, which no list holds.
    std::string extension = Utf8FromPath(file.extension());
    for (char& c : extension) {
        // The cast to unsigned char is needed because the bytes of a non-Latin extension can be
        // negative as char, and tolower is undefined for such values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return std::find(command.extensions.begin(), command.extensions.end(), extension) !=
           command.extensions.end();
}

std::string Joined(const std::vector<std::filesystem::path>& arguments) {
    std::string names;
    for (const std::filesystem::path& argument : arguments) {
        // The space goes before every name but the first, so the message has none at its end.
        names += names.empty() ? "" : " ";
        names += Utf8FromPath(argument);
    }
    return names;
}

// The command that the options name; a mistake when they name two.
std::optional<CommandLineMistake> ReadCommand(const std::vector<OptionId>& given,
                                              CommandLine& line) {
    // Stays null until a row matches, which tells a second match from the first.
    const CommandSpec* named = nullptr;
    for (const CommandSpec& command : kCommands) {
        // The test for an option comes first: the Exam row has none to look up, so it is never
        // matched here.
        if (!command.option || !Given(given, *command.option)) {
            continue;
        }
        if (named != nullptr) {
            return CommandLineMistake{command.withAnother, ""};
        }
        named = &command;
    }
    line.command = named != nullptr ? named->id : CommandId::Exam;
    // The modifiers can be checked only now that the command is settled, with Exam standing in
    // when none was named.
    for (const ModifierSpec& modifier : kModifiers) {
        if (Given(given, modifier.option) &&
            std::find(modifier.commands.begin(), modifier.commands.end(), line.command) ==
                modifier.commands.end()) {
            return CommandLineMistake{modifier.withoutThem, ""};
        }
    }
    // Set after all the checks, so a mistake leaves these at their defaults. Whether --user-folder
    // clashes with a folder argument is not known yet; ReadCommandLineArguments finds that out
    // after the file has been taken off.
    line.userFolder = Given(given, OptionId::UserFolder);
    line.open = Given(given, OptionId::Open);
    line.keepPictures = Given(given, OptionId::KeepPictures);
    return std::nullopt;
}

// The FILE before the folder, taken off `arguments`, as the command's row asks.
std::optional<CommandLineMistake> ReadFile(const CommandSpec& command,
                                           std::vector<std::filesystem::path>& arguments,
                                           CommandLine& line) {
    // Passing this makes the file system calls below report a failure here instead of throwing.
    // is_directory then answers false, so a path that cannot be examined counts as no folder.
    std::error_code error;
    switch (command.file) {
        // The arguments stay untouched, and the caller reads them as the class folder.
        case FileArgument::None:
            return std::nullopt;
        case FileArgument::Input:
            if (arguments.empty()) {
                return CommandLineMistake{command.fileMistake, ""};
            }
            // Two are the most there can be: the file of questions and the class folder.
            if (arguments.size() > 2) {
                return CommandLineMistake{command.tooMany, Joined(arguments)};
            }
            // Made absolute while the current directory is still that of the start, so a later
            // change of directory does not alter which file is meant.
            line.file = std::filesystem::absolute(arguments.front(), error);
            // Taken off so that a folder, if one was given, is now the first and only argument.
            arguments.erase(arguments.begin());
            return std::nullopt;
        case FileArgument::TestAndKey:
            if (arguments.size() < 2) {
                return CommandLineMistake{command.fileMistake, ""};
            }
            // Three are the most: the test, the answers and the class folder.
            if (arguments.size() > 3) {
                return CommandLineMistake{command.tooMany, Joined(arguments)};
            }
            // Both are passed on as text; whether the test exists or the answers are ten letters
            // is not checked here. Of "2 АБВГАБВГАБ Class", the first two are taken and "Class" is
            // left as the folder.
            line.test = Utf8FromPath(arguments[0]);
            line.key = Utf8FromPath(arguments[1]);
            arguments.erase(arguments.begin(), arguments.begin() + 2);
            return std::nullopt;
        // Leaves the switch for the longer reading below, because here FILE may be left out and a
        // single argument can be either FILE or FOLDER.
        case FileArgument::Output:
            break;
    }
    if (arguments.size() > 2) {
        return CommandLineMistake{command.tooMany, Joined(arguments)};
    }
    // A single argument that is an existing directory is the class folder, even if its name ends
    // like a file's, as "old.csv" may. The count is tested first, so front() is not called on an
    // empty list.
    const bool folderAlone =
        arguments.size() == 1 && std::filesystem::is_directory(arguments.front(), error);
    // The file stays empty, which means that none was named, and a folder stays in the list for
    // the caller.
    if (arguments.empty() || folderAlone) {
        return std::nullopt;
    }
    // A copy, because the erase below destroys the element while the name is still needed after
    // it.
    const std::filesystem::path file = arguments.front();
    // A single name that is no directory, no "-" and has no known extension may be a mistyped
    // folder, so it is refused rather than written to: "--export Clas" is a mistake when there is
    // no such folder. With two arguments the position tells which is the file, and any extension
    // is accepted.
    if (arguments.size() == 1 && file != kStandardOutputName && !HasExtensionOf(command, file)) {
        return CommandLineMistake{command.fileMistake, Utf8FromPath(file)};
    }
    arguments.erase(arguments.begin());
    // The name for the standard output is kept as it is; made absolute, it would become the path
    // of a file in the current directory and no longer compare equal to kStandardOutputName.
    line.file = file == kStandardOutputName ? file : std::filesystem::absolute(file, error);
    return std::nullopt;
}

// The search goes on after the text put in, so a mark that `by` itself contains is left alone and
// cannot make the loop endless. The mark must not be empty, since an empty one is found at every
// position.
void ReplaceAll(std::string& text, std::string_view mark, std::string_view by) {
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
}

}  // namespace

// "ru" must be the whole language part: "ru", "ru_RU.UTF-8" and "ru-RU" are Russian, while "rus",
// "RU", "C" and an empty name give English. The length is tested before the third character is
// read.
Language LanguageOf(std::string_view localeName) {
    const bool russian = localeName.size() >= 2 && localeName.substr(0, 2) == "ru" &&
                         (localeName.size() == 2 || localeName[2] == '_' || localeName[2] == '-' ||
                          localeName[2] == '.');
    return russian ? Language::Russian : Language::English;
}

std::span<const OptionSpec> Options() {
    return kOptions;
}

// An id without a row gives the first row, so the reference is always to a real entry of the table
// and stays valid for the whole run.
const OptionSpec& Option(OptionId id) {
    for (const OptionSpec& option : kOptions) {
        if (option.id == id) {
            return option;
        }
    }
    return kOptions.front();
}

std::string HelpText(const OptionSpec& option, Language language,
                     const std::filesystem::path& userFolder) {
    // The table's text is constant, so the folder is put into a copy. A help text without the mark
    // comes back unchanged.
    std::string text(option.help.In(language));
    ReplaceAll(text, "{folder}", Utf8FromPath(userFolder));
    return text;
}

// Fills every "{}" of a message, not just the first; a message without one comes back as it is,
// and the name is then not shown.
std::string WithName(std::string_view text, std::string_view name) {
    std::string out(text);
    ReplaceAll(out, "{}", name);
    return out;
}

std::span<const CommandSpec> Commands() {
    return kCommands;
}

// An id without a row gives the Exam row, because that one stands first.
const CommandSpec& Command(CommandId id) {
    for (const CommandSpec& command : kCommands) {
        if (command.id == id) {
            return command;
        }
    }
    return kCommands.front();
}

std::span<const ModifierSpec> Modifiers() {
    return kModifiers;
}

// The arguments come by value because ReadFile takes its own off the list; the caller's list is
// not touched.
std::optional<CommandLineMistake> ReadCommandLineArguments(
    const std::vector<OptionId>& given, std::vector<std::filesystem::path> arguments,
    CommandLine& line) {
    // Nothing of an earlier reading may remain. After a mistake the line can be half filled, for
    // instance with a command but no folder, so it is of use only when nullopt is returned.
    line = CommandLine{};
    if (std::optional<CommandLineMistake> mistake = ReadCommand(given, line)) {
        return mistake;
    }
    if (std::optional<CommandLineMistake> mistake = ReadFile(line.Spec(), arguments, line)) {
        return mistake;
    }
    // Only the exam and the editor can get here with more than one argument: they take no file,
    // and for the other commands ReadFile has already refused too many and leaves one at most.
    if (arguments.size() > 1) {
        return CommandLineMistake{kTooManyFolders, Joined(arguments)};
    }
    if (!arguments.empty()) {
        const std::string name = Utf8FromPath(arguments.front());
        // Both name a class folder, and neither is preferred. This also catches "--user-folder
        // --export D" when D is a directory, because ReadFile leaves D here as the folder.
        if (line.userFolder) {
            return CommandLineMistake{kFolderWithUserFolder, name};
        }
        // The window and the editor say a missing folder in a box (EnterClassFolder), so that
        // a start from the desktop, with no terminal, says it too; the commands without a
        // window say it here.
        const RunKind run = line.Spec().run;
        const bool windowed = run == RunKind::Exam || run == RunKind::Editor;
        std::error_code error;
        if (!windowed && !std::filesystem::is_directory(arguments.front(), error)) {
            return CommandLineMistake{kNoSuchFolder, name};
        }
        // Kept as typed, not made absolute as the file is. Without a folder argument it stays at
        // its default.
        line.folder = arguments.front();
    }
    return std::nullopt;
}
