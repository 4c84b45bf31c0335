#include <QApplication>

#include "host/qt/Program.h"
#include "host/qt/ProgramIcon.h"
#include "host/qt/ProgramStyle.h"
#include "host/qt/QtHost.h"
#include "host/qt/Translation.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    // The window is closed only by the program itself.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    LoadRussianTranslation(app);

    QtHost host;
    Program program(host);
    if (!program.Start()) {
        return 0;
    }
    return QApplication::exec();
}
