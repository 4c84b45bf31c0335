#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/UserFolder.h"
#include "host/qt/CommandLineParser.h"
#include "host/qt/ExportRun.h"
#include "host/qt/Program.h"
#include "host/qt/ProgramIcon.h"
#include "host/qt/ProgramStyle.h"
#include "host/qt/QtHost.h"
#include "host/qt/QtText.h"
#include "host/qt/Translation.h"
#include "window/Messages.h"

int main(int argc, char* argv[]) {
    const CommandLineOutcome commandLine = ReadCommandLine(argc, argv);
    if (!commandLine.run) {
        return commandLine.exitCode;
    }
    if (commandLine.run->exportProtocol) {
        return RunExport(*commandLine.run, argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    // The window is closed only by the program itself.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    // The desktop finds the menu entry's name and icon for the window by it (Wayland).
    QGuiApplication::setDesktopFileName("io.github.classroom_test.ClassroomTest");
    LoadRussianTranslation(app);

    std::string failure;
    const std::filesystem::path programFolder =
        QCoreApplication::applicationDirPath().toStdU16String();
    if (!EnterClassFolder(*commandLine.run, programFolder, failure)) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        QtHost().ShowMessage(failure, Icon::Warning, std::string(kErrorCaption));
        return 1;
    }

    QtHost host;
    Program program(host);
    if (!program.Start()) {
        return 0;
    }
    return QApplication::exec();
}
