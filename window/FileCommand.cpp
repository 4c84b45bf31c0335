/*
 * Maps the parsed command to a constant record of what a host needs: the function to run, the
 * caption and the message for a file that would not open. The records have static storage, so the
 * returned pointer stays valid for the whole run.
 */
#include "window/FileCommand.h"

#include "export/RemarkCommand.h"
#include "export/ReportCommand.h"
#include "window/ExportTestCommand.h"
#include "window/QuestionWords.h"

namespace {

// FileCommand::run takes four parameters, so this adapter supplies FolderTestWords as the fifth.
ExportOutcome ReportWithWords(const CommandLine& line, const std::filesystem::path& programFolder,
                              std::ostream& out, std::ostream& err) {
    return ReportAsAsked(line, programFolder, out, err, FolderTestWords);
}

constexpr FileCommand kExport{ExportAsAsked, kExportCaption, NotOpenedMessage};
constexpr FileCommand kAnswers{ExportAsAsked, kAnswersCaption, NotOpenedMessage};
constexpr FileCommand kReport{ReportWithWords, kReportCaption, ReportNotOpenedMessage};
// Writes no file to open; what it did is told.
constexpr FileCommand kRemark{RemarkAsAsked, kRemarkCaption, NotOpenedMessage, true};
constexpr FileCommand kExportTest{ExportTestAsAsked, kExportTestCaption, TestNotOpenedMessage};

}  // namespace

const FileCommand* FileCommandOf(const CommandLine& line) {
    switch (line.command) {
        case CommandId::Report:
            return &kReport;
        case CommandId::Export:
            return &kExport;
        case CommandId::ExportAnswers:
            return &kAnswers;
        case CommandId::Remark:
            return &kRemark;
        case CommandId::ExportTest:
            return &kExportTest;
        // Named one by one without a default, so a compiler that warns of unhandled enumerators
        // points here when a CommandId is added.
        case CommandId::Exam:
        case CommandId::MakeTest:
        case CommandId::EditTest:
            break;
    }
    return nullptr;
}
