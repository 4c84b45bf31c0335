#include "tests/e2e/SessionBus.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

std::string SessionBus::Missing(bool screenReader) {
    if (!OnPath("dbus-daemon")) {
        return "dbus-daemon";
    }
    if (screenReader &&
        RunCommand({"/usr/bin/python3", "-c", "import pyatspi"}, InheritedEnvironment()).exitCode !=
            0) {
        return "python3-pyatspi";
    }
    return "";
}

SessionBus::SessionBus() {
    char pattern[] = "/tmp/session-bus-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("no folder for the session bus");
    }
    folder_ = pattern;
    address_ = "unix:path=" + (folder_ / "bus").string();
    // The accessibility bus that the daemon starts keeps its socket in the runtime folder, else
    // in the home folder, where another test's bus would take its place and then remove it.
    Environment environment = InheritedEnvironment();
    environment["XDG_RUNTIME_DIR"] = folder_.string();
    daemon_ = std::make_unique<Child>(
        ChildSetup{{"dbus-daemon", "--session", "--nofork", "--address=" + address_},
                   environment,
                   {},
                   folder_ / "dbus.log"});
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(folder_ / "bus")) {
        if (std::chrono::steady_clock::now() >= end) {
            throw std::runtime_error("the session bus did not come up");
        }
        std::this_thread::sleep_for(20ms);
    }
}

SessionBus::~SessionBus() {
    daemon_->Kill(SIGTERM);
    static_cast<void>(daemon_->WaitForExit(5s));
    std::error_code gone;  // the daemon may be removing its socket still
    std::filesystem::remove_all(folder_, gone);
}

Environment SessionBus::ForProgram() const {
    return {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
}
