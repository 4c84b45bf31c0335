/*
 * Turns the program's arguments into either a run or a text to show with an exit code.
 * ReadCommandLine gathers the language, the user's folder and the arguments from the process and
 * hands them to ParseCommandLine, which sorts them with SplitCommandLine and settles on one
 * outcome. Recognition and the help both walk Options(), so an option added there is accepted and
 * described together. Only ReadCommandLine opens a box, so parsing can be called with any list of
 * arguments.
 */
#include "win32/WindowsCommandLine.h"

#include "win32/WindowsApi.h"

#include <cstdlib>
#include <system_error>

#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "win32/BoxCaption.h"
#include "win32/WideText.h"

namespace {

// In each pair the Russian text comes first and the English second; In(language) picks one.
constexpr TwoLanguages kUsage{"Использование", "Usage"};
constexpr TwoLanguages kOptionsHeading{"Параметры", "Options"};
constexpr TwoLanguages kArgumentsHeading{"Аргументы", "Arguments"};
constexpr TwoLanguages kOptionsWord{"параметры", "options"};
constexpr TwoLanguages kUnknownOption{"Неизвестный параметр: {}", "Unknown option: {}"};

// Compares the whole argument, with case: "--name=value" matches no option called "name", and
// letters cannot be joined, since the short form must be exactly two bytes. Null means no match.
const OptionSpec* FindOption(std::string_view argument) {
    for (const OptionSpec& option : Options()) {
        const bool longName = argument.starts_with("--") && argument.substr(2) == option.name;
        const bool letter = !option.letter.empty() && argument.size() == 2 &&
                            argument.front() == '-' && argument.substr(1) == option.letter;
        if (longName || letter) {
            return &option;
        }
    }
    return nullptr;
}

// Written with appends alone: GCC 12 warns falsely of overlapping copies in string sums
// (its bug 105329).
std::string HelpOf(Language language, const std::filesystem::path& userFolder) {
    const std::string_view folder = kFolderArgumentName.In(language);
    std::string text;
    text.append(kUsage.In(language)).append(": ").append(kProgramName).append(" [");
    text.append(kOptionsWord.In(language)).append("] [").append(folder).append("]\n");
    text.append(kProgramSummary.In(language)).append("\n\n");
    text.append(kOptionsHeading.In(language)).append(":\n");
    // An option with the letter x and the name "abc" gives "  -x, --abc", then its help text on
    // the next line, indented by six spaces.
    for (const OptionSpec& option : Options()) {
        text.append("  ");
        if (!option.letter.empty()) {
            text.append("-").append(option.letter).append(", ");
        }
        text.append("--").append(option.name).append("\n      ");
        text.append(HelpText(option, language, userFolder)).append("\n");
    }
    text.append("\n").append(kArgumentsHeading.In(language)).append(":\n  ").append(folder);
    text.append("\n      ").append(kFolderArgumentHelp.In(language)).append("\n");
    return text;
}

// The empty run makes ReadCommandLine show the text, and exit code 1 gives that box the warning
// icon.
CommandLineOutcome Mistake(const TwoLanguages& text, Language language, const std::string& name) {
    return {std::nullopt, WithName(text.In(language), name), 1};
}

// As the C runtime of a -municode program split them; shell32's splitter would cost the start
// the loading of that large library.
std::vector<std::string> ProcessArguments() {
    std::vector<std::string> out;
    // Index 0 is the program's own name. __wargv is null when the runtime holds no wide arguments,
    // and the list is then empty.
    for (int i = 1; __wargv && i < __argc; ++i) {
        out.push_back(Narrow(__wargv[i]));
    }
    return out;
}

Language UserLanguage() {
    // Zeroed, so that a failed call leaves an empty name and not stray characters.
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    return LanguageOf(Narrow(name));
}

}  // namespace

SplitArguments SplitCommandLine(const std::vector<std::string>& arguments) {
    SplitArguments split;
    for (const std::string& argument : arguments) {
        // Tested by itself because it does not begin with "-" and would otherwise be taken as
        // positional.
        if (argument == "/?") {
            split.options.insert(OptionId::Help);
        } else if (const OptionSpec* option = FindOption(argument)) {
            // A set, so an option given twice counts once.
            split.options.insert(option->id);
        } else if (argument.size() > 1 && argument.front() == '-') {
            if (split.unknown.empty()) {
                split.unknown = argument;
            }
        } else {
            // A lone "-" and an empty argument also land here.
            split.positional.push_back(argument);
        }
    }
    return split;
}

CommandLineOutcome ParseCommandLine(const std::vector<std::string>& arguments, Language language,
                                    const std::filesystem::path& userFolder) {
    const SplitArguments split = SplitCommandLine(arguments);
    // The order decides between requests: an unknown option beats the help, the help beats the
    // version, and each of them returns before the positional arguments are judged.
    if (!split.unknown.empty()) {
        return Mistake(kUnknownOption, language, split.unknown);
    }
    if (split.options.contains(OptionId::Help)) {
        return {std::nullopt, HelpOf(language, userFolder), 0};
    }
    if (split.options.contains(OptionId::Version)) {
        std::string version(kProgramName);
        version.append(" ").append(kProgramVersion);
        return {std::nullopt, version, 0};
    }
    std::vector<std::filesystem::path> positional;
    for (const std::string& argument : split.positional) {
        positional.push_back(PathFromUtf8(argument));
    }
    CommandLine line;
    // In the order of OptionId, not as typed, because the set is sorted.
    const std::vector<OptionId> given(split.options.begin(), split.options.end());
    if (const std::optional<CommandLineMistake> mistake =
            ReadCommandLineArguments(given, positional, line)) {
        return Mistake(mistake->text, language, mistake->name);
    }
    return {line, {}, 0};
}

CommandLineOutcome ReadCommandLine() {
    const Language language = UserLanguage();
    // The fallback is literal text, its variable not expanded. That suffices because
    // ParseCommandLine uses this path only in the help.
    const std::filesystem::path userFolder =
        UserClassFolder(ProcessVariables()).value_or("%APPDATA%\\classroom-test\\class");
    CommandLineOutcome outcome = ParseCommandLine(ProcessArguments(), language, userFolder);
    if (!outcome.run) {
        // Measured as the program's own boxes are, so that no line of the help is cut.
        const CaptionFittedBoxes fitted;
        MessageBoxW(nullptr, Widen(outcome.text).c_str(), Widen(kProgramName).c_str(),
                    MB_OK | MB_SETFOREGROUND |
                        (outcome.exitCode == 0 ? MB_ICONINFORMATION : MB_ICONWARNING));
    }
    return outcome;
}
