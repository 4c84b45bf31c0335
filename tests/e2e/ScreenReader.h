#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/Desktop.h"
#include "tests/e2e/Processes.h"
#include "tests/e2e/SessionBus.h"
#include "tests/e2e/TestedProgram.h"

// A screen reader's listener beside the tested program (TestedProgram::AccessibilityListener)
// on a session bus of its own (SessionBus): the Qt program reaches the accessibility bus through
// it, Wine does without. Made once the listener hears; killed, with its bus, when it goes.
class ScreenReader {
  public:
    // What this machine lacks for it (dbus-daemon, and python3-pyatspi for the Qt program);
    // empty when it has everything.
    static std::string Missing(const TestedProgram& tested);

    // Throws when the bus or the listener does not come up.
    ScreenReader(const Desktop& screen, const TestedProgram& tested);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // What the program is started with beside its environment, so that the listener hears it.
    Environment ProgramExtra() const;
    // Everything heard so far, one line each.
    std::string Heard() const;
    // Waits until what was heard holds; false when the time runs out first.
    bool WaitUntil(const std::function<bool(const std::string& heard)>& holds,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  private:
    SessionBus bus_;
    std::unique_ptr<Child> listener_;
};
