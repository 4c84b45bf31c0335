/*
 * Carries a command-line request through to its exit status without the program's window. An
 * export makes its application object first, runs the command found for the line, then repeats the
 * command's messages on the terminal and, with --open, in boxes before the written file is opened.
 * Making a test shows no boxes and hands the terminal's streams straight on.
 */
#include "qt/WindowlessRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "form/Messages.h"
#include "qt/ProgramIcon.h"
#include "qt/QtHost.h"
#include "qt/Translation.h"
#include "window/FileCommand.h"
#include "window/MakeTestCommand.h"

namespace {

std::unique_ptr<QCoreApplication> MakeApplication(bool boxes, int& argc, char* argv[]) {
    if (!boxes) {
        // No screen needed: the export also runs where there is none.
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    // Message boxes are widgets and need a QApplication; the core one cannot show them.
    auto app = std::make_unique<QApplication>(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    LoadRussianTranslation(*app);
    return app;
}

}  // namespace

int RunExport(const CommandLine& line, int& argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = MakeApplication(line.open, argc, argv);
    const FileCommand& command = *FileCommandOf(line);
    // Collected rather than written straight out, since the same text goes to std::cerr and into a
    // box.
    std::ostringstream told;
    const ExportOutcome outcome =
        command.run(line, QCoreApplication::applicationDirPath().toStdU16String(), std::cout, told);
    std::cerr << told.str();
    if (!line.open) {
        return outcome.exitStatus;
    }
    if (outcome.exitStatus != 0) {
        QtHost().ShowMessage(told.str(), Icon::Warning, std::string(kErrorCaption));
        return outcome.exitStatus;
    }
    if (!told.str().empty()) {
        QtHost().ShowMessage(told.str(), Icon::Information, std::string(command.caption));
    }
    // With no written path, nothing is opened and the status stays 0; a failed opening gives 1
    // even though the command itself gave 0.
    if (!outcome.writtenTo.empty() &&
        !QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdU16String(outcome.writtenTo.u16string())))) {
        const std::string message = command.notOpened(outcome.writtenTo);
        std::cerr << message << "\n";
        QtHost().ShowMessage(message, Icon::Warning, std::string(kErrorCaption));
        return 1;
    }
    return 0;
}

int RunMakeTest(const CommandLine& line, int& argc, char* argv[]) {
    // No screen needed: a test is also made where there is none.
    const QCoreApplication app(argc, argv);
    return MakeTestAsAsked(line, QCoreApplication::applicationDirPath().toStdU16String(), std::cout,
                           std::cerr);
}
