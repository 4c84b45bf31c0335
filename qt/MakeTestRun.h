#pragma once

#include "host/CommandLine.h"

// `--make-test`: the test of a question file made in the class folder
// (window/MakeTestCommand.h), with no window; what was made, or every mistake with its line,
// on the terminal. Gives the exit status.
int RunMakeTest(const CommandLine& line, int& argc, char* argv[]);
