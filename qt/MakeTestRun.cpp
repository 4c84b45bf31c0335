#include "qt/MakeTestRun.h"

#include <QCoreApplication>
#include <iostream>

#include "window/MakeTestCommand.h"

int RunMakeTest(const CommandLine& line, int& argc, char* argv[]) {
    // No screen needed: a test is also made where there is none.
    const QCoreApplication app(argc, argv);
    return MakeTestAsAsked(line, QCoreApplication::applicationDirPath().toStdU16String(), std::cout,
                           std::cerr);
}
