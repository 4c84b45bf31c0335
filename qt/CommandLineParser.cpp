/*
 * Turns the program's arguments into either a run or a text with an exit code. ReadCommandLine
 * gathers the arguments both as text and as raw paths and passes them to ParseCommandLine, where
 * Qt separates options from positional arguments and ReadCommandLineArguments judges the
 * combination. Without a run, it parses once more under an application object, so that Qt's own
 * words can be translated, and prints the result.
 */
#include "qt/CommandLineParser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <map>
#include <system_error>

#include "host/UserFolder.h"
#include "qt/QtText.h"
#include "qt/Translation.h"

namespace {

QString Text(const TwoLanguages& text, Language language) {
    return ToQString(text.In(language));
}

CommandLineOutcome Mistake(const CommandLineMistake& mistake, Language language) {
    return {std::nullopt,
            ToQString(WithName(mistake.text.In(language), mistake.name)) + QLatin1Char('\n'), 1};
}

}  // namespace

CommandLineOutcome ParseCommandLine(const QStringList& arguments, Language language,
                                    const std::filesystem::path& userFolder,
                                    const std::vector<std::filesystem::path>& raw) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Text(kProgramSummary, language));
    const QString folderName = Text(kFolderArgumentName, language);
    parser.addPositionalArgument(folderName, Text(kFolderArgumentHelp, language),
                                 "[" + folderName + "]");
    std::map<OptionId, QCommandLineOption> options;
    for (const OptionSpec& spec : Options()) {
        QStringList names;
        // The letter is optional, and an empty string is no valid option name for Qt.
        if (!spec.letter.empty()) {
            names << ToQString(spec.letter);
        }
        names << ToQString(spec.name);
        const QCommandLineOption option(names, ToQString(HelpText(spec, language, userFolder)));
        parser.addOption(option);
        options.emplace(spec.id, option);
    }

    // parse() only reports, where process() would print and end the program itself. Help and
    // version are answered before the program's own checks, so a mistake found by those does not
    // hide them.
    if (!parser.parse(arguments)) {
        return {std::nullopt, parser.errorText() + QLatin1Char('\n'), 1};
    }
    if (parser.isSet(options.at(OptionId::Help))) {
        return {std::nullopt, parser.helpText(), 0};
    }
    if (parser.isSet(options.at(OptionId::Version))) {
        return {std::nullopt,
                ToQString(kProgramName) + ' ' + ToQString(kProgramVersion) + QLatin1Char('\n'), 0};
    }

    std::vector<OptionId> given;
    // The map is walked in the order of the ids, so `given` has each option once, whatever the
    // order or repetition on the command line.
    for (const auto& [id, option] : options) {
        if (parser.isSet(option)) {
            given.push_back(id);
        }
    }
    // Each positional argument as the system gave it: the next raw argument whose text it is.
    std::vector<std::filesystem::path> positional;
    qsizetype next = 1;
    for (const QString& argument : parser.positionalArguments()) {
        while (next < arguments.size() && arguments[next] != argument) {
            ++next;
        }
        // False when `raw` was not given; the path is then made from the text.
        const bool known = next < arguments.size() && static_cast<size_t>(next) < raw.size();
        positional.push_back(known ? raw[static_cast<size_t>(next)]
                                   : std::filesystem::path(argument.toStdU16String()));
        // Stepping past the match lets two equal arguments take their own raw entries.
        ++next;
    }
    CommandLine line;
    if (const std::optional<CommandLineMistake> mistake =
            ReadCommandLineArguments(given, positional, line)) {
        return Mistake(*mistake, language);
    }
    return {line, {}, 0};
}

CommandLineOutcome ReadCommandLine(int& argc, char* argv[]) {
    QStringList arguments;
    std::vector<std::filesystem::path> raw;
    for (int i = 0; i < argc; ++i) {
        // Decoding can lose bytes that are no text in the local encoding, hence the raw copy. Both
        // lists are filled before QCoreApplication exists, as it may remove arguments from `argv`.
        arguments << QString::fromLocal8Bit(argv[i]);
        raw.emplace_back(std::string(argv[i]));
    }
    const Language language = LanguageOf(QLocale::system().name().toStdString());
    // Goes only into the help text, so the fallback's "~" need not be expanded.
    const std::filesystem::path userFolder =
        UserClassFolder(ProcessVariables()).value_or("~/.local/share/classroom-test/class");
    CommandLineOutcome outcome = ParseCommandLine(arguments, language, userFolder, raw);
    if (outcome.run) {
        return outcome;
    }
    // Only the text to print needs an application, for the parser's own words in Russian;
    // one without a screen, so that the help works also where there is none.
    QCoreApplication application(argc, argv);
    if (language == Language::Russian) {
        LoadRussianTranslation(application);
    }
    outcome = ParseCommandLine(arguments, language, userFolder, raw);
    const QByteArray text = outcome.text.toLocal8Bit();
    std::fputs(text.constData(), outcome.exitCode == 0 ? stdout : stderr);
    return outcome;
}
