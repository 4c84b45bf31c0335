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

// The lines of the listener that a screen reader would say for the answer frame.
std::vector<std::string> ResultsSaid(const std::string& heard) {
    std::vector<std::string> said;
    std::istringstream lines(heard);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(tab + 1);
        if (name == "Верно" || name == "Неверно") {
            said.push_back(line);
        }
    }
    return said;
}

// A screen reader on the accessibility bus of a session of its own hears «Верно» after a right
// answer and «Неверно» after a wrong one, from the answer frame, once each.
TEST_F(AnswerResultSpoken, ByTheAnswerFrameOnTheAccessibilityBus) {
    if (!OnPath("dbus-daemon") ||
        RunCommand({"/usr/bin/python3", "-c", "import pyatspi"}, InheritedEnvironment()).exitCode !=
            0) {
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
    Environment environment = InheritedEnvironment();
    environment["DBUS_SESSION_BUS_ADDRESS"] = bus;
    Child listener({{ANSWER_RESULTS_LISTENER}, environment, {}, session / "heard.log"});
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
        EXPECT_TRUE(WaitForText(session / "heard.log", "Верно", 10s));
        program.Next();
        program.Answer(kSampleRightButtons[1] == 1 ? 2 : 1);
        EXPECT_TRUE(WaitForText(session / "heard.log", "Неверно", 10s));
        program.Next();
        program.AnswerByKey("d");         // «В», right
        std::this_thread::sleep_for(1s);  // the listener is another process: let it catch up
        program.Kill();
    }
    listener.Kill(SIGTERM);
    daemon.Kill(SIGTERM);
    const std::string heard = Contents(session / "heard.log");
    std::filesystem::remove_all(session);
    const std::vector<std::string> said = ResultsSaid(heard);
    ASSERT_EQ(said.size(), 3u) << heard;
    EXPECT_EQ(said[0].substr(said[0].find('\t') + 1), "Верно");
    EXPECT_EQ(said[1].substr(said[1].find('\t') + 1), "Неверно");
    EXPECT_EQ(said[2].substr(said[2].find('\t') + 1), "Верно") << "said again, the same text";
    EXPECT_EQ(said[0].substr(0, said[0].find('\t')), said[1].substr(0, said[1].find('\t')))
        << "one object says them";
}

}  // namespace
