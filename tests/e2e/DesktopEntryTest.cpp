/*
 * Starts the built program in three ways and checks what a user would find. The first test runs
 * the command of the desktop entry in an empty home and looks at the files laid out there, then
 * starts it again with one of them removed. The second repeats the way from the sign-in prompt to
 * the first question at several scales, working out where to click from the designed form. The
 * last runs the program with no display and reads what it prints.
 */
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/DesktopTest.h"

namespace {

namespace fs = std::filesystem;

// The Exec line of the desktop entry, its program replaced by the built one.
std::vector<std::string> DesktopEntryCommand() {
    std::ifstream entry(DESKTOP_ENTRY);
    std::string line;
    while (std::getline(entry, line)) {
        if (line.starts_with("Exec=")) {
            std::istringstream words(line.substr(5));
            std::vector<std::string> command;
            // Words are split at white space alone, so the line must hold no quoted argument.
            // "Exec=classroom-test --user-folder" gives the built program's path and
            // "--user-folder".
            for (std::string word; words >> word;) {
                command.push_back(command.empty() ? std::string(CLASSROOM_TEST_PROGRAM) : word);
            }
            return command;
        }
    }
    return {};
}

using StartedFromTheMenu = DesktopTest;

TEST_F(StartedFromTheMenu, WorksInTheUsersOwnFolderWhereverItIsStarted) {
    // A new user: a home of its own, nothing in it, and the home as the current folder.
    const fs::path home = Folder() / "home";
    fs::create_directories(home);
    ChildSetup setup;
    setup.args = DesktopEntryCommand();
    ASSERT_GE(setup.args.size(), 2u) << "the desktop entry has no Exec line with an option";
    setup.environment = ProgramEnvironment(Screen());
    // A value inherited here would take precedence over .local/share in the home made above.
    setup.environment.erase("XDG_DATA_HOME");
    setup.environment["HOME"] = home.string();
    setup.workingDirectory = home;
    setup.log = Screen().Artefacts() / "program.log";
    const fs::path classFolder = home / ".local" / "share" / "classroom-test" / "class";
    {
        Child program(setup);
        Screen().WaitForWindow(program.Pid(), kSignInTitle);
        Screen().Screenshot("sign-in-in-users-folder");
        // The prompt is already on the screen, so the sample has to be laid out before it is
        // shown.
        EXPECT_TRUE(fs::is_regular_file(classFolder / "ts10.jpg"));
        EXPECT_TRUE(fs::is_regular_file(classFolder / "CODE.DAT"));
        program.Kill(SIGKILL);
    }
    // The teacher's own test replaces the sample's: it is kept at the next start.
    fs::remove(classFolder / "CODE.DAT");
    Child again(setup);
    // Checked right after the start, the file's absence would prove nothing; once this window is
    // shown, the program has had its chance to lay out the sample.
    Screen().WaitForWindow(again.Pid(), "Ошибка");
    EXPECT_FALSE(fs::exists(classFolder / "CODE.DAT")) << "the sample was laid out again";
    again.Kill(SIGKILL);
}

// factor goes to Qt as text and ratio is the same number for the test's arithmetic, so the two
// must agree. name becomes part of the test's name, where googletest takes only letters, digits
// and underscores: hence 150 and not 1.5.
struct Scale {
    const char* name;
    const char* factor;
    double ratio;
};

// A screen that holds the window at twice its size.
class AtEveryScale : public DesktopTest, public testing::WithParamInterface<Scale> {
  protected:
    // Set in the constructor because googletest runs it before SetUp.
    AtEveryScale() { screen_ = "1920x1440x24"; }
};

// The first question on screen at the scale, for a look at the picture beside the controls.
TEST_P(AtEveryScale, TheFirstQuestionIsShown) {
    ChildSetup setup;
    setup.args = {CLASSROOM_TEST_PROGRAM};
    setup.environment = ProgramEnvironment(Screen());
    setup.environment["QT_SCALE_FACTOR"] = GetParam().factor;
    setup.workingDirectory = Folder();
    setup.log = Screen().Artefacts() / "program.log";
    Child program(setup);
    const WindowId prompt = Screen().WaitForWindow(program.Pid(), kSignInTitle);
    Screen().Focus(prompt);
    Screen().Key("Return");
    Screen().WaitUntilClosed(program.Pid(), prompt);

    const WindowId window = Screen().WaitForWindow(program.Pid(), kMainTitle);
    const ScreenRect frame = Screen().Geometry(window);
    const Form layout = DesignedForm();
    const double ratio = GetParam().ratio;
    EXPECT_NEAR(frame.width, layout.ClientPlace.width / kTwipsPerPixel * ratio, 2);
    // The client area lies at the bottom of the window, below the menu bar.
    const int clientTop = frame.y + frame.height -
                          static_cast<int>(layout.ClientPlace.height / kTwipsPerPixel * ratio);
    // Turns a place in the design, in twips from the client area's corner, into a pixel of the
    // screen: at ratio 1.5 a point 100 design pixels from the left lies 150 from the window's left
    // edge.
    const auto onScreen = [&](int xTwips, int yTwips) {
        return std::pair<int, int>(frame.x + static_cast<int>(xTwips / kTwipsPerPixel * ratio),
                                   clientTop + static_cast<int>(yTwips / kTwipsPerPixel * ratio));
    };
    const TwipsRect& start = layout.Command9.Place;
    const auto [x, y] = onScreen(start.left + start.width / 2, start.top + start.height / 2);
    Screen().Click(x, y);

    // The picture's white ground replaces the empty box's grey.
    const TwipsRect& picture = layout.Picture1.Place;
    const auto [px, py] = onScreen(picture.left + picture.width / 2, picture.top + 600);
    const auto end = std::chrono::steady_clock::now() + 10s;
    Rgb colour = Screen().Colour(px, py);
    // Ends once red or green differs from the grey's 212 and 208, or after 10 seconds. The
    // screenshot comes before the check, so that a failure has its picture too.
    while (colour.red == 212 && colour.green == 208 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(50ms);
        colour = Screen().Colour(px, py);
    }
    Screen().Screenshot(std::string("first-question-at-") + GetParam().name);
    EXPECT_FALSE(colour.red == 212 && colour.green == 208) << "no picture at " << GetParam().name;
    program.Kill(SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtEveryScale,
                         testing::Values(Scale{"100", "1", 1.0}, Scale{"150", "1.5", 1.5},
                                         Scale{"200", "2", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The help and the version need no screen and open no window.
struct HelpCase {
    const char* name;
    const char* option;
    const char* lang;
    const char* printed;
};

class WithoutAScreen : public testing::TestWithParam<HelpCase> {};

TEST_P(WithoutAScreen, PrintsAndEnds) {
    Environment environment = InheritedEnvironment();
    // With no display or platform named, an attempt to open a window would fail. The language
    // variables go because they outrank the LANG set below.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
        environment.erase(name);
    }
    environment["LANG"] = GetParam().lang;
    const CommandResult result =
        RunCommand({CLASSROOM_TEST_PROGRAM, GetParam().option}, environment, 20s);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find(GetParam().printed), std::string::npos) << result.output;
}

// The case with an empty LANG looks for an option's name, which does not depend on the language;
// "classroom-test 1." fits any version 1.x.
INSTANTIATE_TEST_SUITE_P(
    Options, WithoutAScreen,
    testing::Values(HelpCase{"HelpInRussian", "--help", "ru_RU.UTF-8", "Показать эту справку"},
                    HelpCase{"HelpInEnglish", "--help", "C", "Show this help"},
                    HelpCase{"HelpWithoutLang", "-h", "", "--user-folder"},
                    HelpCase{"Version", "--version", "C", "classroom-test 1."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
