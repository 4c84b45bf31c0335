#include "export/FileCommand.h"

#include "export/ReportCommand.h"

namespace {

constexpr FileCommand kExport{ExportAsAsked, kExportCaption, NotOpenedMessage};
constexpr FileCommand kAnswers{ExportAsAsked, kAnswersCaption, NotOpenedMessage};
constexpr FileCommand kReport{ReportAsAsked, kReportCaption, ReportNotOpenedMessage};

}  // namespace

const FileCommand* FileCommandOf(const CommandLine& line) {
    if (line.classReport) {
        return &kReport;
    }
    if (line.exportProtocol) {
        return &kExport;
    }
    if (line.exportAnswers) {
        return &kAnswers;
    }
    return nullptr;
}
