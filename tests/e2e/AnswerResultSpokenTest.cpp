#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/DesktopTest.h"

namespace {

using AnswerResultSpoken = DesktopTest;

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until the file holds the text.
bool WaitForText(const std::filesystem::path& file, const std::string& text,
                 std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Contents(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// What the listener heard of the answer frame: on Linux the names that it took, which are the
// results; on Windows the changes of the live region, each with the name that it then had.
struct Heard {
    std::string kind;
    std::string name;
};
std::vector<Heard> ResultsSaid(const std::string& heard) {
    const bool live = heard.find("\nlive ") != std::string::npos;
    std::vector<Heard> said;
    std::istringstream lines(heard);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        Heard one{line.substr(0, tab), line.substr(tab + 1)};
        if (live ? one.kind.rfind("live ", 0) == 0 : one.name == "Верно" || one.name == "Неверно") {
            said.push_back(one);
        }
    }
    return said;
}

// Waits until the listener has heard that many results.
bool WaitForResults(const std::filesystem::path& file, size_t count) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (ResultsSaid(Contents(file)).size() < count) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// A screen reader on the accessibility bus of a session of its own hears «Верно» after a right
// answer and «Неверно» after a wrong one, from the answer frame, once each. On Windows the
// result is the name of the frame, a live region; Wine's annotation service keeps no names, so
// under Wine the frame's change is heard with its caption.
TEST_F(AnswerResultSpoken, ByTheAnswerFrameOnTheAccessibilityBus) {
    // The session bus is the Qt program's way to the accessibility bus; Wine does without it.
    const bool atSpi = Tested().ArtefactFolder().empty();
    if (!OnPath("dbus-daemon") ||
        (atSpi && RunCommand({"/usr/bin/python3", "-c", "import pyatspi"}, InheritedEnvironment())
                          .exitCode != 0)) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << "dbus-daemon and python3-pyatspi are needed";
        }
        GTEST_SKIP() << "dbus-daemon and python3-pyatspi are needed";
    }
    char pattern[] = "/tmp/answer-results-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path session = pattern;
    const std::string bus = "unix:path=" + (session / "bus").string();

    Child daemon({{"dbus-daemon", "--session", "--nofork", "--address=" + bus},
                  InheritedEnvironment(),
                  {},
                  session / "dbus.log"});
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(session / "bus")) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the session bus did not come up";
        std::this_thread::sleep_for(20ms);
    }
    // On the program's screen: Wine hears only the programs of its own desktop.
    Environment environment = Screen().ProgramEnvironment();
    environment["DBUS_SESSION_BUS_ADDRESS"] = bus;
    Child listener(Tested().AccessibilityListener(environment, session / "heard.log"));
    ASSERT_TRUE(WaitForText(session / "heard.log", "listening", 20s))
        << Contents(session / "heard.log");

    {
        ProgramOnScreen program(
            Screen(), Tested(), Folder(),
            {{"DBUS_SESSION_BUS_ADDRESS", bus}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}});
        program.SignIn("Зайцева Ольга");
        program.FindWindow();
        program.StartExam();
        program.Answer(kSampleRightButtons[0]);
        EXPECT_TRUE(WaitForResults(session / "heard.log", 1)) << Contents(session / "heard.log");
        program.Next();
        program.Answer(kSampleRightButtons[1] == 1 ? 2 : 1);
        EXPECT_TRUE(WaitForResults(session / "heard.log", 2)) << Contents(session / "heard.log");
        program.Next();
        program.AnswerByKey("d");  // «В», right
        EXPECT_TRUE(WaitForResults(session / "heard.log", 3)) << Contents(session / "heard.log");
        program.Kill();
    }
    listener.Kill(SIGTERM);
    daemon.Kill(SIGTERM);
    const std::string heard = Contents(session / "heard.log");
    std::error_code gone;  // the daemon may be removing its socket still
    std::filesystem::remove_all(session, gone);
    const std::vector<Heard> said = ResultsSaid(heard);
    ASSERT_EQ(said.size(), 3u) << heard;
    EXPECT_EQ(said[0].kind, said[1].kind) << "one object says them";
    EXPECT_EQ(said[1].kind, said[2].kind) << "one object says them";
    if (atSpi) {
        EXPECT_EQ(said[0].name, "Верно");
        EXPECT_EQ(said[1].name, "Неверно");
        EXPECT_EQ(said[2].name, "Верно") << "said again, the same text";
    } else {
        EXPECT_EQ(said[0].kind, "live Button") << "the answer frame, a group box";
    }
}

}  // namespace
