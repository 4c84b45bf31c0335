#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/CommandLine.h"

// The program's command line on Windows (host/CommandLine.h): the same options and texts as
// on Linux. A program built for the window has no console, so the help, the version and a
// mistake are shown in a message box.

// The arguments split into the options of host/CommandLine.h ("--name", or "-x" for those
// with a letter; "/?" asks for the help as on Windows) and the rest, in order.
struct SplitArguments {
    std::set<OptionId> options;
    std::vector<std::string> positional;  // UTF-8
    std::string unknown;                  // the first argument that is no option, if any
};
SplitArguments SplitCommandLine(const std::vector<std::string>& arguments);

// What the command line asks of the program: a run in a class folder, or a text to show
// (the help, the version, a mistake) and the end with an exit code.
struct CommandLineOutcome {
    std::optional<CommandLine> run;
    std::string text;
    int exitCode = 0;  // not 0: `text` tells the mistake
};

// The arguments after the program's name, read in `language`; the help names `userFolder`.
CommandLineOutcome ParseCommandLine(const std::vector<std::string>& arguments, Language language,
                                    const std::filesystem::path& userFolder);

// The process's own command line, in the user's language; a text it gives is shown in a box.
CommandLineOutcome ReadCommandLine();
