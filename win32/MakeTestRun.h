#pragma once

#include <filesystem>

#include "host/CommandLine.h"

// `--make-test` on Windows: the test of a question file made in the class folder
// (window/MakeTestCommand.h), with no window. A program built for the window has no console,
// so what was made, or every mistake with its line, is shown in a box as well as written to the
// standard streams. Gives the exit status.
int RunMakeTest(const CommandLine& line, const std::filesystem::path& programFolder);
