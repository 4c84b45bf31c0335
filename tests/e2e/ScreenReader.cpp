#include "tests/e2e/ScreenReader.h"

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ScreenReader::Missing(const TestedProgram& tested) {
    if (!OnPath("dbus-daemon")) {
        return "dbus-daemon";
    }
    // The session bus is the Qt program's way to the accessibility bus; Wine does without it.
    const bool atSpi = tested.ArtefactFolder().empty();
    if (atSpi &&
        RunCommand({"/usr/bin/python3", "-c", "import pyatspi"}, InheritedEnvironment()).exitCode !=
            0) {
        return "python3-pyatspi";
    }
    return "";
}

ScreenReader::ScreenReader(const Desktop& screen, const TestedProgram& tested) {
    char pattern[] = "/tmp/screen-reader-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("no folder for the session bus");
    }
    session_ = pattern;
    bus_ = "unix:path=" + (session_ / "bus").string();
    daemon_ = std::make_unique<Child>(
        ChildSetup{{"dbus-daemon", "--session", "--nofork", "--address=" + bus_},
                   InheritedEnvironment(),
                   {},
                   session_ / "dbus.log"});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(session_ / "bus")) {
        if (std::chrono::steady_clock::now() >= end) {
            throw std::runtime_error("the session bus did not come up");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // On the program's screen: Wine hears only the programs of its own desktop.
    Environment environment = screen.ProgramEnvironment();
    environment["DBUS_SESSION_BUS_ADDRESS"] = bus_;
    listener_ =
        std::make_unique<Child>(tested.AccessibilityListener(environment, session_ / "heard.log"));
    if (!WaitUntil(
            [](const std::string& heard) { return heard.find("listening") != std::string::npos; },
            std::chrono::seconds(20))) {
        throw std::runtime_error("the listener did not come up: " + Heard());
    }
}

ScreenReader::~ScreenReader() {
    listener_->Kill(SIGTERM);
    daemon_->Kill(SIGTERM);
    listener_.reset();
    daemon_.reset();
    std::error_code gone;  // the daemon may be removing its socket still
    std::filesystem::remove_all(session_, gone);
}

Environment ScreenReader::ProgramExtra() const {
    return {{"DBUS_SESSION_BUS_ADDRESS", bus_}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
}

std::string ScreenReader::Heard() const {
    return Contents(session_ / "heard.log");
}

bool ScreenReader::WaitUntil(const std::function<bool(const std::string&)>& holds,
                             std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!holds(Heard())) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
