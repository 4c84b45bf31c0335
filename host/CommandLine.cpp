#include "host/CommandLine.h"

#include <array>
#include <system_error>

#include "host/FileNames.h"
#include "host/Utf8Path.h"

namespace {

constexpr std::array<OptionSpec, 10> kOptions = {{
    {OptionId::UserFolder,
     "user-folder",
     "",
     {"Работать в своей папке класса пользователя: {folder}. При первом запуске туда "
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
      "Calc и выйти, не открывая окна: --export [ФАЙЛ] [ПАПКА]. Без ФАЙЛА таблица ложится "
      "в папку класса как Протокол.csv, «-» выводит её на стандартный вывод; одна указанная "
      "папка — это папка класса.",
      "Write the testing protocol (Pro.DAT of the class folder) as a table for Excel and "
      "LibreOffice Calc and end without a window: --export [FILE] [FOLDER]. Without FILE the "
      "table goes into the class folder as Протокол.csv; \"-\" writes it to the standard "
      "output; a folder given alone is the class folder."}},
    {OptionId::ExportAnswers,
     "export-answers",
     "",
     {"Записать журнал ответов учеников (Answers.DAT папки класса: каждый ответ на каждый "
      "вопрос, с временем и компьютером) таблицей для Excel и LibreOffice Calc и выйти, не "
      "открывая окна: --export-answers [ФАЙЛ] [ПАПКА]. Без ФАЙЛА таблица ложится в папку "
      "класса как Ответы.csv, «-» выводит её на стандартный вывод; одна указанная папка — это "
      "папка класса.",
      "Write the students' answer journal (Answers.DAT of the class folder: every answer to "
      "every question, with its time and computer) as a table for Excel and LibreOffice Calc "
      "and end without a window: --export-answers [FILE] [FOLDER]. Without FILE the table goes "
      "into the class folder as Ответы.csv; \"-\" writes it to the standard output; a folder "
      "given alone is the class folder."}},
    {OptionId::Report,
     "report",
     "",
     {"Составить отчёт по классу (оценки, разбор каждого вопроса, ответы учеников по журналу "
      "ответов и протоколу папки класса) страницей для браузера и выйти, не открывая окна: "
      "--report [ФАЙЛ] [ПАПКА]. Без ФАЙЛА отчёт ложится в папку класса как Отчёт.html, «-» "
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
    {OptionId::Help, "help", "h", {"Показать эту справку и выйти.", "Show this help and end."}},
    {OptionId::Version,
     "version",
     "v",
     {"Показать версию программы и выйти.", "Show the program's version and end."}},
}};

void ReplaceAll(std::string& text, std::string_view mark, std::string_view by) {
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
}

}  // namespace

Language LanguageOf(std::string_view localeName) {
    const bool russian = localeName.size() >= 2 && localeName.substr(0, 2) == "ru" &&
                         (localeName.size() == 2 || localeName[2] == '_' || localeName[2] == '-' ||
                          localeName[2] == '.');
    return russian ? Language::Russian : Language::English;
}

std::span<const OptionSpec> Options() {
    return kOptions;
}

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
    std::string text(option.help.In(language));
    ReplaceAll(text, "{folder}", Utf8FromPath(userFolder));
    return text;
}

std::string WithName(std::string_view text, std::string_view name) {
    std::string out(text);
    ReplaceAll(out, "{}", name);
    return out;
}

std::optional<CommandLineMistake> ReadArguments(std::vector<std::filesystem::path> arguments,
                                                CommandLine& line) {
    const auto joined = [&arguments] {
        std::string names;
        for (const std::filesystem::path& argument : arguments) {
            names += names.empty() ? "" : " ";
            names += Utf8FromPath(argument);
        }
        return names;
    };
    if (line.exportProtocol && line.classReport) {
        return CommandLineMistake{kExportWithReport, ""};
    }
    if (line.exportAnswers && (line.exportProtocol || line.classReport)) {
        return CommandLineMistake{kAnswersWithAnother, ""};
    }
    if (line.openExport && !line.exportProtocol && !line.classReport && !line.exportAnswers) {
        return CommandLineMistake{kOpenWithoutExport, ""};
    }
    if (line.editTest &&
        (line.exportProtocol || line.classReport || line.exportAnswers || line.makeTest)) {
        return CommandLineMistake{kEditTestWithExport, ""};
    }
    std::error_code error;
    if (line.keepPictures && !line.makeTest) {
        return CommandLineMistake{kKeepPicturesWithoutMakeTest, ""};
    }
    if (line.makeTest && (line.exportProtocol || line.classReport || line.exportAnswers)) {
        return CommandLineMistake{kMakeTestWithAnother, ""};
    }
    if (line.makeTest) {
        if (arguments.empty()) {
            return CommandLineMistake{kMakeTestWithoutFile, ""};
        }
        if (arguments.size() > 2) {
            return CommandLineMistake{kTooManyMakeTestArguments, joined()};
        }
        line.questionFile = std::filesystem::absolute(arguments.front(), error);
        arguments.erase(arguments.begin());
    }
    if (line.exportProtocol || line.classReport || line.exportAnswers) {
        if (arguments.size() > 2) {
            return CommandLineMistake{kTooManyExportArguments, joined()};
        }
        const bool folderAlone =
            arguments.size() == 1 && std::filesystem::is_directory(arguments.front(), error);
        if (!arguments.empty() && !folderAlone) {
            const std::filesystem::path file = arguments.front();
            arguments.erase(arguments.begin());
            line.exportFile =
                file == kStandardOutputName ? file : std::filesystem::absolute(file, error);
        }
    }
    if (arguments.size() > 1) {
        return CommandLineMistake{kTooManyFolders, joined()};
    }
    if (!arguments.empty()) {
        const std::string name = Utf8FromPath(arguments.front());
        if (line.userFolder) {
            return CommandLineMistake{kFolderWithUserFolder, name};
        }
        // The window and the editor say a missing folder in a box (EnterClassFolder), so that
        // a start from the desktop, with no terminal, says it too; the commands without a
        // window say it here.
        const bool windowed =
            !line.exportProtocol && !line.classReport && !line.exportAnswers && !line.makeTest;
        if (!windowed && !std::filesystem::is_directory(arguments.front(), error)) {
            return CommandLineMistake{kNoSuchFolder, name};
        }
        line.folder = arguments.front();
    }
    return std::nullopt;
}
