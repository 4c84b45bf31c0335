#include "host/CommandLine.h"

#include <array>

#include "host/FileNames.h"
#include "host/Utf8Path.h"

namespace {

constexpr std::array<OptionSpec, 3> kOptions = {{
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
