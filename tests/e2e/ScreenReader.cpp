/*
 * Runs a listener process on a private session bus and reads what it heard from a log file in the
 * bus's folder. The constructor returns only once the log says "listening"; after that, each query
 * rereads the whole file, so no text is cached here.
 */
#include "tests/e2e/ScreenReader.h"

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// A file that cannot be opened gives an empty string, so polling may begin before the log exists.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ScreenReader::Missing(const TestedProgram& tested) {
    // The session bus is the Qt program's way to the accessibility bus; Wine does without it.
    return SessionBus::Missing(/*screenReader=*/tested.ArtefactFolder().empty());
}

ScreenReader::ScreenReader(const Desktop& screen, const TestedProgram& tested) {
    // On the program's screen: Wine hears only the programs of its own desktop.
    Environment environment = screen.ProgramEnvironment();
    // Only the address is taken; the Qt switch in ForProgram reaches the tested program through
    // ProgramExtra.
    environment["DBUS_SESSION_BUS_ADDRESS"] = bus_.ForProgram().at("DBUS_SESSION_BUS_ADDRESS");
    listener_ = std::make_unique<Child>(
        tested.AccessibilityListener(environment, bus_.Folder() / "heard.log"));
    if (!WaitUntil(
            [](const std::string& heard) { return heard.find("listening") != std::string::npos; },
            std::chrono::seconds(20))) {
        throw std::runtime_error("the listener did not come up: " + Heard());
    }
}

ScreenReader::~ScreenReader() {
    // The listener goes first, since bus_'s destructor then removes the folder holding its log.
    listener_->Kill(SIGTERM);
    listener_.reset();
}

Environment ScreenReader::ProgramExtra() const {
    return bus_.ForProgram();
}

std::string ScreenReader::Heard() const {
    return Contents(bus_.Folder() / "heard.log");
}

bool ScreenReader::WaitUntil(const std::function<bool(const std::string&)>& holds,
                             std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Tested before the deadline, so even a zero limit checks once; text heard before the call
    // counts too.
    while (!holds(Heard())) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
