/*
 * Checks the menu commands beside the exam itself: how a program is picked from a list of install
 * paths, how the two outside programs are started, and what the author box and the exit do while a
 * question is open. The host is told which paths exist and which refuse to start, and it records
 * starts and messages, which the tests then read. The outside programs share one set of tests, run
 * once for each row of a table. The exam tests begin with question 1 already on screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "form/Credits.h"
#include "host/FileNames.h"
#include "host/ProgramPaths.h"
#include "host/Utf8Path.h"
#include "tests/exam/ExamFixture.h"
#include "tests/support/DataFolder.h"

namespace {

struct Installed {
    const char* name;
    std::set<std::string> existing;
    // The expected pick, or nullopt when none of the listed paths exists.
    std::optional<std::string> found;
};

class FirstInstalledOf : public testing::TestWithParam<Installed> {};

TEST_P(FirstInstalledOf, ThreePaths) {
    static constexpr std::array<std::string_view, 3> kPaths = {"/opt/a", "/opt/b", "/opt/c"};
    ScriptedHost host;
    host.existingPaths = GetParam().existing;
    EXPECT_EQ(FirstInstalled(host, kPaths), GetParam().found);
}

// Order in the list decides: with /opt/a and /opt/c both present the answer is /opt/a. A path that
// exists but is not listed, such as /usr/bin/a, counts for nothing.
INSTANTIATE_TEST_SUITE_P(Paths, FirstInstalledOf,
                         testing::Values(Installed{"None", {}, std::nullopt},
                                         Installed{"SecondOnly", {"/opt/b"}, "/opt/b"},
                                         Installed{"FirstAndLast", {"/opt/a", "/opt/c"}, "/opt/a"},
                                         Installed{"LastOnly", {"/opt/c"}, "/opt/c"},
                                         Installed{"ElsewhereOnly", {"/usr/bin/a"}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two outside programs of the menu, on the paths of the platform the tests run on.
struct OutsideProgram {
    const char* name;
    const char* menu;
    // A pointer to member, so that one test body can take either program's list from
    // InstalledProgramPaths().
    std::span<const std::string_view> ProgramPaths::*paths;
    ShowStyle style;
    const char* notFound;
    const char* caption;
};

class OutsideProgramStart : public testing::TestWithParam<OutsideProgram>, public Harness {
  protected:
    // The i-th install path of the row's program. The platform's list must be longer than i; the
    // tests below use 0 and 1, so each program needs at least two paths.
    std::string Path(size_t i) {
        const auto paths = InstalledProgramPaths().*GetParam().paths;
        EXPECT_LT(i, paths.size());
        return std::string(paths[i]);
    }
    // A void function, as ASSERT_EQ requires; the assert keeps messages[0] from being read when no
    // message came, but it ends only this helper, and the calling test goes on.
    void ExpectNotFoundMessage() {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, GetParam().notFound);
        EXPECT_EQ(host.messages[0].icon, Icon::Critical);
        EXPECT_EQ(host.messages[0].caption, GetParam().caption);
    }
};

// A bare name would leave it to the system's search to decide which file runs; a full path names
// exactly one.
TEST_P(OutsideProgramStart, EveryPathIsAbsolute) {
    for (const std::string_view path : InstalledProgramPaths().*GetParam().paths) {
        EXPECT_FALSE(IsBareName(std::string(path))) << path;
    }
}

// A missing first path must be passed over without a message.
TEST_P(OutsideProgramStart, OnlyTheSecondPathExistsStartsItByThatPath) {
    host.existingPaths = {Path(1)};
    Click(GetParam().menu);
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0].path, Path(1));
    EXPECT_EQ(host.started[0].style, GetParam().style);
    EXPECT_TRUE(host.messages.empty());
}

TEST_P(OutsideProgramStart, ChosenTwiceStartsTwiceByTheFirstPath) {
    host.existingPaths = {Path(0), Path(1)};
    Click(GetParam().menu);
    Click(GetParam().menu);
    ASSERT_EQ(host.started.size(), 2u);
    EXPECT_EQ(host.started[0].path, Path(0));
    EXPECT_EQ(host.started[1].path, Path(0));
    EXPECT_TRUE(host.messages.empty());
}

TEST_P(OutsideProgramStart, NonePresentIsToldAndNothingStarts) {
    Click(GetParam().menu);
    ExpectNotFoundMessage();
    EXPECT_TRUE(host.started.empty());
}

// The path exists, so the search succeeds and the start itself fails; the user gets the same
// message as for a missing program.
TEST_P(OutsideProgramStart, ProgramThatDoesNotStartIsToldAsMissing) {
    host.existingPaths = {Path(0)};
    host.unstartable = {Path(0)};
    Click(GetParam().menu);
    ExpectNotFoundMessage();
    EXPECT_TRUE(host.started.empty());
}

// A student's file of the program's name beside the test is never started.
TEST_P(OutsideProgramStart, FileOfTheSameNameInTheDataFolderIsNotStarted) {
    for (const std::string_view path : InstalledProgramPaths().*GetParam().paths) {
        const std::string name = Utf8FromPath(PathFromUtf8(path).filename());
        host.WriteFile(name, "program");
        // The name without its extension too: "x.exe" also gives "x". A name with no dot makes
        // find return npos, and substr then keeps it whole, so the same file is just written
        // again.
        host.WriteFile(name.substr(0, name.find('.')), "program");
    }
    // No install path exists here, so the files just written are the only ones that could be
    // started by mistake.
    Click(GetParam().menu);
    ExpectNotFoundMessage();
    EXPECT_TRUE(host.started.empty());
}

// The texts are compared exactly, and the rows differ in small things: the second caption ends in
// an exclamation mark, the first does not.
INSTANTIATE_TEST_SUITE_P(
    Menu, OutsideProgramStart,
    testing::Values(OutsideProgram{"Calculator", "calc", &ProgramPaths::calculator,
                                   ShowStyle::MinimizedFocus, "Калькулятор не найден!", "Ошибка"},
                    OutsideProgram{"Paint", "pai", &ProgramPaths::paint, ShowStyle::NormalFocus,
                                   "paint не найден!", "Ошибка!"}),
    [](const auto& info) { return std::string(info.param.name); });

class MenuDuringExam : public ExamTest {
  protected:
    // Opens a test whose right answer is "а" throughout and moves to question 1. A failed assert
    // here keeps the test body from running on an exam that never began.
    void SetUp() override {
        Open(Repeat("а"));
        Click("Command9");
        ASSERT_EQ(window.QuestionNo, 1);
    }
};

TEST_F(MenuDuringExam, AuthorBoxChangesNothing) {
    Click("avt");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kAuthorCredit);
    EXPECT_EQ(host.messages[0].icon, Icon::Information);
    EXPECT_EQ(host.messages[0].caption, "Автор программы");
    EXPECT_EQ(window.QuestionNo, 1);
    EXPECT_TRUE(AnswerButtonsShown());
    EXPECT_TRUE(form.Timer1.Enabled);
    // A right answer is still counted after the box, so the exam goes on where it stood.
    Press("а");
    EXPECT_EQ(window.RightCount, 1);
}

TEST_F(MenuDuringExam, ExitEndsAtOnceWithoutMarkOrProtocol) {
    Click("wih");
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.prompts.size(), 1u);  // the sign-in only
    // An hour passes, the timer ticks and a right answer is pressed, all after the exit. An exam
    // still running would count the answer, give a mark or write Pro.DAT.
    AdvanceSeconds(3600);
    Tick();
    Press("а");
    EXPECT_EQ(window.RightCount, 0);
    EXPECT_EQ(window.Mark, 0);
    EXPECT_EQ(host.eventsAfterEnd, 0);
    EXPECT_FALSE(std::filesystem::exists(host.PathOf("Pro.DAT")));
}

}  // namespace
