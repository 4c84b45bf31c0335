#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "host/CommandLine.h"

// What the command line asks of the program: a run in a class folder, or a text to print
// (the help, the version, a mistake) and the end with an exit code.
struct CommandLineOutcome {
    std::optional<CommandLine> run;
    QString text;
    int exitCode = 0;  // not 0: `text` tells the mistake
};

// Reads the arguments (the program's name first) with Qt's command-line parser; the texts
// are in `language`, and the help names `userFolder`.
CommandLineOutcome ParseCommandLine(const QStringList& arguments, Language language,
                                    const std::filesystem::path& userFolder);

// The program's own command line. A help, a version or a mistake is printed (the help and
// the version to stdout, a mistake to stderr) with no window and no screen needed, and the
// outcome holds no run.
CommandLineOutcome ReadCommandLine(int& argc, char* argv[]);
