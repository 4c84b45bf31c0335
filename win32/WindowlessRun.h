#pragma once

#include <filesystem>

#include "host/CommandLine.h"

// `--export`, `--report` on Windows: the class folder's protocol written as a table, or its
// class report as a page (window/FileCommand.h), with no window; `line` asks for one of them.
// A program built for the window has no console, so a failure is shown in a box; with --open,
// so is what the teacher should know of the file, and the file is then opened in the program
// that Windows opens such files with. Gives the exit status.
int RunExport(const CommandLine& line, const std::filesystem::path& programFolder);

// `--make-test` on Windows: the test of a question file made in the class folder
// (window/MakeTestCommand.h), with no window. A program built for the window has no console,
// so what was made, or every mistake with its line, is shown in a box as well as written to the
// standard streams. Gives the exit status.
int RunMakeTest(const CommandLine& line, const std::filesystem::path& programFolder);
