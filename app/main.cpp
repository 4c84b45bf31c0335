/*
 * Starts the program under Qt. The command line is read first, and a run that writes a file or
 * makes a test returns from its own function before a QApplication is made here. An exam or editor
 * run sets up the application, enters the class folder, and only then builds its host and hands
 * control to the event loop.
 */
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "form/Messages.h"
#include "host/UserFolder.h"
#include "qt/CommandLineParser.h"
#include "qt/EditorProgram.h"
#include "qt/Program.h"
#include "qt/ProgramIcon.h"
#include "qt/ProgramStyle.h"
#include "qt/QtHost.h"
#include "qt/QtText.h"
#include "qt/Translation.h"
#include "qt/WindowlessRun.h"

int main(int argc, char* argv[]) {
    const CommandLineOutcome commandLine = ReadCommandLine(argc, argv);
    // Without a run, the reading has already settled the exit code.
    if (!commandLine.run) {
        return commandLine.exitCode;
    }
    switch (commandLine.run->Spec().run) {
        case RunKind::WritesFile:
            return RunExport(*commandLine.run, argc, argv);
        case RunKind::MakesTest:
            return RunMakeTest(*commandLine.run, argc, argv);
        case RunKind::Exam:
        case RunKind::Editor:
            break;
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
    // Qt knows this path only once the application object exists.
    const std::filesystem::path programFolder =
        QCoreApplication::applicationDirPath().toStdU16String();
    if (!EnterClassFolder(*commandLine.run, programFolder, failure)) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        QtHost().ShowMessage(failure, Icon::Warning, std::string(kErrorCaption));
        return 1;
    }

    QtHost host;
    if (commandLine.run->Spec().run == RunKind::Editor) {
        // The editor and its host live on this stack frame, so they last until exec returns.
        EditorProgram editor(host);
        editor.Start();
        return QApplication::exec();
    }
    Program program(host);
    // A false Start ends with exit code 0, and the event loop is not entered.
    if (!program.Start()) {
        return 0;
    }
    return QApplication::exec();
}
