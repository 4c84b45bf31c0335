#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/Processes.h"

class Desktop;

// The program that the end-to-end tests drive, and what its platform needs around it. The
// scenarios are the same for every program: each test executable links one implementation
// of MakeTestedProgram (QtProgram.cpp: the Qt program as it is; WineProgram.cpp: the Windows
// program under Wine, in a prefix of its own).
class TestedProgram {
  public:
    virtual ~TestedProgram() = default;

    // The folder under the artefacts for this program's tests; empty for the Qt program.
    virtual std::string_view ArtefactFolder() const = 0;
    // What this machine lacks to run the program; empty when it can.
    virtual std::vector<std::string> Missing() const = 0;
    // Readies the screen and the platform for the program; once per test, before any start.
    virtual void Prepare(Desktop& desktop) = 0;

    // The program started with that environment (the screen, the locale, the clock's zone)
    // in the data folder, with those arguments.
    virtual ChildSetup Start(Environment environment, const std::filesystem::path& folder,
                             const std::filesystem::path& log,
                             const std::vector<std::string>& arguments = {}) const = 0;
    // Where the menu bar puts each item, measured by the program's own code: lines
    // "obuch 5 0 91 17" ..., "bar 17", and where the window has a frame of its own,
    // "client 3 41" (the client area's corner) and "frame 798 590" (the window's size).
    virtual CommandResult MenuPlaces(Environment environment) const = 0;
    // The same of the test editor's window, which has no menu bar: "bar 0", and where the
    // window has a frame of its own, "client 3 26" and "frame 878 679".
    virtual CommandResult EditorPlaces(Environment environment) const = 0;
    // A screen reader's listener beside the program (AT-SPI on Linux, WinEvents on Windows),
    // started with the environment of the program's start: it writes "listening" once it
    // hears, then a line "<kind of object>\t<name>" for every accessible name that an object
    // of the program takes ("live <kind>" where the object is a live region that changed), and
    // where the platform's bus tells them, "description <kind>\t<text>" for every description
    // that an object takes, its line ends written as "\n".
    virtual ChildSetup AccessibilityListener(Environment environment,
                                             const std::filesystem::path& log) const = 0;
    // The texts of the program's shown box of that title, one a line, as assistive technology
    // reads them: on Linux the names of its labels on the accessibility bus (the program started
    // with the bus of `environment`, SessionBus), on Windows the window texts of its labels.
    virtual CommandResult BoxTexts(Environment environment, std::string_view title) const = 0;
};

std::unique_ptr<TestedProgram> MakeTestedProgram();
