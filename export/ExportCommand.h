#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "host/CommandLine.h"

// `classroom-test --export [FILE] [FOLDER]`: the protocol of the class folder written as a
// table (export/ProtocolCsv.h), without a window.

// The file that the export writes when none is named: in the class folder.
std::filesystem::path DefaultExportFile(const std::filesystem::path& folder);

struct ExportOutcome {
    int exitStatus = 0;               // 0 when the table was written, 1 otherwise
    std::filesystem::path writtenTo;  // the file written; empty for the standard output
};

// Writes the table of `folder`'s protocol to `file` (DefaultExportFile when empty, `out` when
// kStandardOutputName), in place of an existing file only once the whole table is written beside
// it. What the teacher should know (a protocol of the earlier versions, damaged slots, no protocol
// yet) and every failure go to `err`; the file written is named on `out` unless the table went
// there. `out` must be a binary stream: the table's lines end in CRLF.
ExportOutcome ExportProtocol(const std::filesystem::path& folder, const std::filesystem::path& file,
                             std::ostream& out, std::ostream& err);

// `classroom-test --export-answers [FILE] [FOLDER]`: the answer journal of `folder` written as
// a table (export/AnswersCsv.h) just as ExportProtocol writes the protocol's, to
// DefaultAnswersFile when `file` is empty.
std::filesystem::path DefaultAnswersFile(const std::filesystem::path& folder);
ExportOutcome ExportAnswers(const std::filesystem::path& folder, const std::filesystem::path& file,
                            std::ostream& out, std::ostream& err);

// The export that the command line asks for (--export, --export-answers): in the class folder it
// names, the user's own made ready with the sample beside the program in `programFolder`, or the
// current folder. Each host calls it and then, for --open, opens `writtenTo` on its desktop and
// shows what `err` was told in a box.
ExportOutcome ExportAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                            std::ostream& out, std::ostream& err);

// The caption of the boxes that --open shows, but of its failures: those are errors, "Ошибка".
inline constexpr std::string_view kExportCaption = "Экспорт протокола";
inline constexpr std::string_view kAnswersCaption = "Экспорт ответов";

// What --open tells when the table was written but the desktop could not open it.
std::string NotOpenedMessage(const std::filesystem::path& table);
