/*
 * Runs the protocol export as a command, with or without message boxes. The application object is
 * made first, then the class folder is found, the export is run, and its messages go to standard
 * error. When the table is to be opened, the same messages also appear in a box and the written
 * file is handed to the desktop's program for it.
 */
#include "host/qt/ExportRun.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "export/ExportCommand.h"
#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "host/qt/ProgramIcon.h"
#include "host/qt/QtHost.h"
#include "host/qt/Translation.h"
#include "window/Messages.h"

namespace {

constexpr const char* kExportCaption = "Экспорт протокола";

// The class folder that the command line names; nothing, with `failure` said, when the
// user's own cannot be made ready.
std::optional<std::filesystem::path> ClassFolder(const CommandLine& line, std::string& failure) {
    if (line.userFolder) {
        // applicationDirPath needs a live application object, so this must run after
        // MakeApplication.
        return ReadyUserFolder(ProcessEnvironment(),
                               QCoreApplication::applicationDirPath().toStdU16String(), failure);
    }
    return line.folder.empty() ? std::filesystem::current_path() : line.folder;
}

// argc is passed by reference all the way from the caller because Qt keeps that reference for as
// long as the application object lives.
std::unique_ptr<QCoreApplication> MakeApplication(bool boxes, int& argc, char* argv[]) {
    if (!boxes) {
        // No screen needed: the export also runs where there is none.
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    auto app = std::make_unique<QApplication>(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    LoadRussianTranslation(*app);
    return app;
}

}  // namespace

int RunExport(const CommandLine& line, int& argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = MakeApplication(line.openExport, argc, argv);
    std::ostringstream told;
    std::string failure;
    // Starts as a failure with no file written, so a class folder that is not found ends with
    // status 1 without a case of its own.
    ExportOutcome outcome{1, {}};
    if (const std::optional<std::filesystem::path> folder = ClassFolder(line, failure)) {
        outcome = ExportProtocol(*folder, line.exportFile, std::cout, told);
    } else {
        told << failure << "\n";
    }
    std::cerr << told.str();
    if (!line.openExport) {
        return outcome.exitStatus;
    }
    if (outcome.exitStatus != 0) {
        QtHost().ShowMessage(told.str(), Icon::Warning, std::string(kErrorCaption));
        return outcome.exitStatus;
    }
    // A successful export may still have something to tell; it is shown before the file opens.
    if (!told.str().empty()) {
        QtHost().ShowMessage(told.str(), Icon::Information, kExportCaption);
    }
    // With no file written there is nothing to open, and the run ends with 0. A file that was
    // written but cannot be opened gives 1, and the message names the path so that the teacher can
    // find the table.
    if (!outcome.writtenTo.empty() &&
        !QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdU16String(outcome.writtenTo.u16string())))) {
        const std::string message = "Таблица записана в файл " + Utf8FromPath(outcome.writtenTo) +
                                    ", но открыть её не удалось: нет программы для таких файлов.";
        std::cerr << message << "\n";
        QtHost().ShowMessage(message, Icon::Warning, std::string(kErrorCaption));
        return 1;
    }
    return 0;
}
