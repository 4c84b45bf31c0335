#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/SessionBus.h"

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
    if (const std::string missing = SessionBus::Missing(atSpi); !missing.empty()) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << missing << " is needed";
        }
        GTEST_SKIP() << missing << " is needed";
    }
    const SessionBus bus;
    const std::filesystem::path heardLog = bus.Folder() / "heard.log";
    // On the program's screen: Wine hears only the programs of its own desktop.
    Environment environment = Screen().ProgramEnvironment();
    environment["DBUS_SESSION_BUS_ADDRESS"] = bus.ForProgram().at("DBUS_SESSION_BUS_ADDRESS");
    Child listener(Tested().AccessibilityListener(environment, heardLog));
    ASSERT_TRUE(WaitForText(heardLog, "listening", 20s)) << Contents(heardLog);

    {
        ProgramOnScreen program(Screen(), Tested(), Folder(), bus.ForProgram());
        program.SignIn("Зайцева Ольга");
        program.FindWindow();
        program.StartExam();
        program.Answer(kSampleRightButtons[0]);
        EXPECT_TRUE(WaitForResults(heardLog, 1)) << Contents(heardLog);
        program.Next();
        program.Answer(kSampleRightButtons[1] == 1 ? 2 : 1);
        EXPECT_TRUE(WaitForResults(heardLog, 2)) << Contents(heardLog);
        program.Next();
        program.AnswerByKey("d");  // «В», right
        EXPECT_TRUE(WaitForResults(heardLog, 3)) << Contents(heardLog);
        program.Kill();
    }
    listener.Kill(SIGTERM);
    const std::string heard = Contents(heardLog);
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
