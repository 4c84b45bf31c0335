#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "host/CommandLine.h"

// `classroom-test --make-test QUESTIONS [FOLDER]`: the test of a question file made in the class
// folder that the command line names (maker/MakeTest.h), without a window. What was made goes
// to `out`, the mistakes of the file, each with its line, or why the folder could not take the
// test go to `err`. Gives the exit status: 0 when the test was made.
int MakeTestAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                    std::ostream& out, std::ostream& err);

// The caption of the box that tells a made test where nobody reads the terminal.
inline constexpr std::string_view kMakeTestCaption = "Создание теста";
