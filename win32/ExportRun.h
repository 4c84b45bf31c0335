#pragma once

#include <filesystem>

#include "host/CommandLine.h"

// `--export` on Windows: the class folder's protocol written as a table
// (export/ExportCommand.h), with no window. A program built for the window has no console,
// so a failure is shown in a box; with --open, so is what the teacher should know of the
// table, and the table is then opened in the program that Windows opens such files with.
// Gives the exit status.
int RunExport(const CommandLine& line, const std::filesystem::path& programFolder);
