/*
 * Gives a command its entry: the function that runs it, the caption and the message for a file
 * that did not open. The entries are constants that live as long as the program, so callers may
 * keep the pointer.
 */
#include "export/FileCommand.h"

#include "export/ReportCommand.h"

namespace {

constexpr FileCommand kExport{ExportAsAsked, kExportCaption, NotOpenedMessage};
constexpr FileCommand kAnswers{ExportAsAsked, kAnswersCaption, NotOpenedMessage};
constexpr FileCommand kReport{ReportAsAsked, kReportCaption, ReportNotOpenedMessage};

}  // namespace

const FileCommand* FileCommandOf(const CommandLine& line) {
    switch (line.command) {
        case CommandId::Report:
            return &kReport;
        case CommandId::Export:
            return &kExport;
        case CommandId::ExportAnswers:
            return &kAnswers;
        // Listed by name with no default, so that a compiler can warn when a new CommandId is not
        // handled.
        case CommandId::Exam:
        case CommandId::MakeTest:
        case CommandId::EditTest:
        case CommandId::ExportTest:
            break;
    }
    return nullptr;
}
