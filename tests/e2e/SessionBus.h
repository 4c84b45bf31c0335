#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/Processes.h"

// A session bus of the test's own, on which the Qt program and a screen reader meet: the
// accessibility bus is started from it when first asked for. Ends with the test.
class SessionBus {
  public:
    // What a run on the bus needs and this machine lacks: dbus-daemon, and python3-pyatspi for
    // the screen reader's side of the Qt program.
    static std::string Missing(bool screenReader = true);

    SessionBus();  // throws when the bus does not come up
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    // The environment's additions for a program on the bus: its address, and Qt's
    // accessibility switched on without a screen reader's setting.
    Environment ForProgram() const;

  private:
    std::filesystem::path folder_;
    std::string address_;
    std::unique_ptr<Child> daemon_;
};
