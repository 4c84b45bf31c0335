#pragma once

#include "host/CommandLine.h"

// `--export`: the class folder's protocol written as a table (export/ExportCommand.h), with
// no window. With --open the table is then opened in the desktop's program for such files,
// and what went wrong, or what the teacher should know of the table, is shown in a box as
// well: started from the desktop menu, nobody reads the terminal. Gives the exit status.
int RunExport(const CommandLine& line, int& argc, char* argv[]);
