#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/CommandLine.h"

// What the command line asks of the program: a run in a class folder, or a text to print
// (the help, the version, a mistake) and the end with an exit code.
struct CommandLineOutcome {
    std::optional<CommandLine> run;
    QString text;
    int exitCode = 0;  // not 0: `text` tells the mistake
};

// Reads the arguments (the program's name first) with Qt's command-line parser; the texts
// are in `language`, and the help names `userFolder`. `raw`, when given, holds the arguments
// as the system gave them, one for each of `arguments`: a file or folder argument is taken
// from it, so that a name that is not text (bytes of a Windows code page on Linux) names
// what it names.
CommandLineOutcome ParseCommandLine(const QStringList& arguments, Language language,
                                    const std::filesystem::path& userFolder,
                                    const std::vector<std::filesystem::path>& raw = {});

// The program's own command line. A help, a version or a mistake is printed (the help and
// the version to stdout, a mistake to stderr) with no window and no screen needed, and the
// outcome holds no run.
CommandLineOutcome ReadCommandLine(int& argc, char* argv[]);
