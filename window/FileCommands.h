#pragma once

#include "export/FileCommand.h"
#include "host/CommandLine.h"

// The command that writes a file for the teacher that `line` asks for: those of export/
// (FileCommandOf) and the one written from the question file (--export-test), which stands
// above export/. Nothing when `line` asks for a window. Both toolkits run what this gives.
const FileCommand* FileCommandAsked(const CommandLine& line);
