#include <cstdlib>
#include <sstream>

#include "tests/e2e/DesktopTest.h"
#include "tests/e2e/ScreenReader.h"

namespace {

using AnswerResultSpoken = DesktopTest;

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
bool WaitForResults(const ScreenReader& reader, size_t count) {
    return reader.WaitUntil(
        [count](const std::string& heard) { return ResultsSaid(heard).size() >= count; });
}

// A screen reader on the accessibility bus of a session of its own hears «Верно» after a right
// answer and «Неверно» after a wrong one, from the answer frame, once each. On Windows the
// result is the name of the frame, a live region; Wine's annotation service keeps no names, so
// under Wine the frame's change is heard with its caption.
TEST_F(AnswerResultSpoken, ByTheAnswerFrameOnTheAccessibilityBus) {
    const bool atSpi = Tested().ArtefactFolder().empty();
    if (const std::string missing = ScreenReader::Missing(Tested()); !missing.empty()) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << missing << " is needed";
        }
        GTEST_SKIP() << missing << " is needed";
    }
    const ScreenReader reader(Screen(), Tested());
    {
        ProgramOnScreen program(Screen(), Tested(), Folder(), reader.ProgramExtra());
        program.SignIn("Зайцева Ольга");
        program.FindWindow();
        program.StartExam();
        program.Answer(kSampleRightButtons[0]);
        EXPECT_TRUE(WaitForResults(reader, 1)) << reader.Heard();
        program.Next();
        program.Answer(kSampleRightButtons[1] == 1 ? 2 : 1);
        EXPECT_TRUE(WaitForResults(reader, 2)) << reader.Heard();
        program.Next();
        program.AnswerByKey("d");  // «В», right
        EXPECT_TRUE(WaitForResults(reader, 3)) << reader.Heard();
        program.Kill();
    }
    const std::string heard = reader.Heard();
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
