/*
 * Answers ExportTest with its own record and leaves other commands to FileCommandOf, whose null
 * passes through.
 */
#include "window/FileCommands.h"

#include "window/ExportTestCommand.h"

namespace {

constexpr FileCommand kExportTest{ExportTestAsAsked, kExportTestCaption, TestNotOpenedMessage};

}  // namespace

const FileCommand* FileCommandAsked(const CommandLine& line) {
    return line.command == CommandId::ExportTest ? &kExportTest : FileCommandOf(line);
}
