/*
 * Runs the test-making command with its two outputs caught in strings, so that the same text can
 * go to the standard streams and then into a message box.
 */
#include "win32/MakeTestRun.h"

#include <iostream>
#include <sstream>
#include <string>

#include "form/Messages.h"
#include "win32/Win32Host.h"
#include "window/MakeTestCommand.h"

int RunMakeTest(const CommandLine& line, const std::filesystem::path& programFolder) {
    std::ostringstream made;
    std::ostringstream told;
    const int status = MakeTestAsAsked(line, programFolder, made, told);
    std::cout << made.str();
    std::cerr << told.str();
    Win32Host host(std::filesystem::current_path());
    // On success the box shows only what was made; a text in told then goes to standard error
    // alone.
    if (status != 0) {
        host.ShowMessage(told.str(), Icon::Warning, std::string(kErrorCaption));
    } else {
        host.ShowMessage(made.str(), Icon::Information, std::string(kMakeTestCaption));
    }
    return status;
}
