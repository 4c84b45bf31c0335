#pragma once

#include "host/CommandLine.h"

// `--export`, `--report`: the class folder's protocol written as a table, or its class report
// as a page (window/FileCommand.h), with no window. With --open the file is then opened in the
// desktop's program for such files, and what went wrong, or what the teacher should know of
// the file, is shown in a box as well: started from the desktop menu, nobody reads the
// terminal. `line` asks for one of them (FileCommandOf). Gives the exit status.
int RunExport(const CommandLine& line, int& argc, char* argv[]);

// `--make-test`: the test of a question file made in the class folder
// (window/MakeTestCommand.h), with no window; what was made, or every mistake with its line,
// on the terminal. Gives the exit status.
int RunMakeTest(const CommandLine& line, int& argc, char* argv[]);
