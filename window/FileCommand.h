#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "export/ExportCommand.h"
#include "host/CommandLine.h"

// The commands that write a file for the teacher and open no window (--export,
// --export-answers, --report, --export-test; --remark, which writes the class folder's
// corrections): what each host needs to run the one that the command line asks for, and to open
// its file. The table stands here, above export/ and maker/, so that the report finds the
// questions' words of the class folder's test (window/QuestionWords.h) and --export-test its
// question file.
struct FileCommand {
    // Writes the file in the class folder as the command line names it (ExportAsAsked).
    ExportOutcome (*run)(const CommandLine& line, const std::filesystem::path& programFolder,
                         std::ostream& out, std::ostream& err);
    std::string_view caption;  // of the boxes that --open shows, but of its failures
    // What --open tells when the file was written but the desktop could not open it.
    std::string (*notOpened)(const std::filesystem::path& written);
    // What it tells on `out` is what it did, for the teacher (not a file's content): a host
    // without a terminal shows it in a box.
    bool saysWhatItDid = false;
};

// The command that `line` asks for; nothing when it asks for the window.
const FileCommand* FileCommandOf(const CommandLine& line);
