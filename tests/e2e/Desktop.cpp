/*
 * Runs an X server for one test and acts on it through command-line tools, each started as a
 * process with DISPLAY set to that server. The constructor fixes the order: the server first, then
 * the display number it reports, then the keyboard and, if one is named, the window manager.
 * Actions go through Tool, which throws when a command overruns its limit; reads of the clipboard
 * call RunCommand themselves, because there a missing answer is ordinary. Waiting is done by
 * asking again after a short pause until a deadline, and the tools' answers are picked out of
 * their printed text.
 */
#include "tests/e2e/Desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollPause = 25ms;

// The display number that Xvfb writes once it accepts clients.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds limit) {
    std::string text;
    const auto end = Clock::now() + limit;
    // The number may come in pieces, so reading goes on to the newline: "99\n" gives "99". Polling
    // in slices of 100 ms lets the wait overrun its limit by about one slice at most.
    while (text.find('\n') == std::string::npos && Clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    const auto newline = text.find('\n');
    if (newline == std::string::npos || newline == 0) {
        throw std::runtime_error("Xvfb gave no display number (see its log in the artefacts)");
    }
    return text.substr(0, newline);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

[[noreturn]] void TimedOut(std::string_view what) {
    throw std::runtime_error("timed out waiting for " + std::string(what));
}

// "  Absolute upper-left X:  453" in what xwininfo says of a window.
int WindowInfoValue(const std::string& output, const std::string& name) {
    // A copy, since the indent is cut off: "  Width: 640" becomes "Width: 640", and std::stoi
    // skips the space left before 640.
    for (std::string line : Lines(output)) {
        line.erase(0, line.find_first_not_of(' '));
        if (line.starts_with(name + ":")) {
            return std::stoi(line.substr(name.size() + 1));
        }
    }
    throw std::runtime_error("xwininfo gave no " + name + " in: " + output);
}

}  // namespace

std::vector<std::string> MissingDesktopTools() {
    std::vector<std::string> missing;
    for (const char* tool : {"Xvfb", "setxkbmap", "xdotool", "import", "xclip", "xwininfo"}) {
        if (!OnPath(tool)) {
            missing.emplace_back(tool);
        }
    }
    return missing;
}

Desktop::Desktop(std::filesystem::path artefacts, std::string screen)
    : artefacts_(std::move(artefacts)) {
    // Deletes whatever an earlier run left, so the path must be a folder that holds nothing worth
    // keeping.
    std::filesystem::remove_all(artefacts_);
    std::filesystem::create_directories(artefacts_);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe for Xvfb");
    }
    ChildSetup server;
    // Without -noreset the server starts anew whenever its last client leaves: the keyboard
    // layout set below would be lost, and a program started right after another one ended
    // could find no server to connect to.
    server.args = {"Xvfb",    "-displayfd", std::to_string(fds[1]),
                   "-screen", "0",          screen,
                   "-dpi",    "96",         "-nolisten",
                   "tcp",     "-noreset"};
    server.environment = InheritedEnvironment();
    server.log = artefacts_ / "xvfb.log";
    // The pipe is close-on-exec, but its write end, whose number stands in the arguments, has to
    // stay open in Xvfb.
    server.keepOpenFd = fds[1];
    server_ = std::make_unique<Child>(server);
    // With this copy open, the death of Xvfb would not end the pipe, and the wait below would last
    // its full 20 seconds.
    close(fds[1]);
    try {
        display_ = ':';
        display_ += ReadDisplayNumber(fds[0], 20s);
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
    // Tool runs its commands in this environment, so the display has to be in it before the
    // keyboard and the window manager are set up.
    environment_ = InheritedEnvironment();
    environment_["DISPLAY"] = display_;
    UseRussianKeyboard();
    StartWindowManager();
}

void Desktop::StartWindowManager() {
    const char* manager = std::getenv("E2E_WINDOW_MANAGER");
    if (manager == nullptr || *manager == '\0') {
        return;
    }
    ChildSetup setup;
    setup.args = {manager};
    setup.environment = environment_;
    setup.log = artefacts_ / "window-manager.log";
    windowManager_ = std::make_unique<Child>(setup);
    // It manages the screen once it has announced itself on the root window.
    const auto end = Clock::now() + 10s;
    while (Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") ==
           std::string::npos) {
        if (Clock::now() >= end) {
            TimedOut(std::string("the window manager ") + manager);
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

void Desktop::UseRussianKeyboard() const {
    const std::string layout = "us,ru";
    Tool({"setxkbmap", "-layout", layout});
    const CommandResult query = Tool({"setxkbmap", "-query"});
    for (const std::string& line : Lines(query.output)) {
        // The exit code of setxkbmap is not looked at; the layout is asked back instead. The space
        // before it keeps a longer list such as "de,us,ru" from passing.
        if (line.starts_with("layout:") && line.ends_with(" " + layout)) {
            return;
        }
    }
    throw std::runtime_error("the screen kept no keyboard layout " + layout + ": " + query.output);
}

Environment Desktop::ProgramEnvironment() const {
    return environment_;
}

CommandResult Desktop::Tool(std::vector<std::string> args, std::chrono::milliseconds limit) const {
    CommandResult result = RunCommand(args, environment_, limit);
    // Only running out of time throws; the exit code goes back to the caller. The message reads
    // args.at(1), so a command needs at least one argument after its name.
    if (!result.finished) {
        throw std::runtime_error(args.front() + " " + args.at(1) + " did not finish in time");
    }
    return result;
}

std::vector<WindowId> Desktop::Windows(pid_t pid) const {
    const CommandResult found =
        Tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
    std::vector<WindowId> windows;
    for (const std::string& line : Lines(found.output)) {
        windows.push_back(std::stoul(line));
    }
    return windows;
}

std::string Desktop::Title(WindowId window) const {
    const CommandResult named = Tool({"xdotool", "getwindowname", std::to_string(window)});
    std::string title = named.output;
    while (!title.empty() && title.back() == '\n') {
        title.pop_back();
    }
    return title;
}

WindowId Desktop::WaitForWindow(pid_t pid, std::string_view titleStart,
                                std::chrono::milliseconds limit) const {
    const auto end = Clock::now() + limit;
    for (;;) {
        for (const WindowId window : Windows(pid)) {
            if (Title(window).starts_with(titleStart)) {
                return window;
            }
        }
        if (Clock::now() >= end) {
            TimedOut("the window \"" + std::string(titleStart) + "\"");
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

void Desktop::WaitUntilClosed(pid_t pid, WindowId window, std::chrono::milliseconds limit) const {
    const auto end = Clock::now() + limit;
    for (;;) {
        const auto shown = Windows(pid);
        // Windows lists only visible windows, so one that is hidden, or whose process has ended,
        // counts as closed too.
        if (std::find(shown.begin(), shown.end(), window) == shown.end()) {
            return;
        }
        if (Clock::now() >= end) {
            TimedOut("window " + std::to_string(window) + " to close");
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

// From xwininfo, not xdotool: under a window manager xdotool adds the window's offset in its
// frame to the frame's place a second time.
ScreenRect Desktop::Geometry(WindowId window) const {
    // One call serves all four values, so that they describe the same moment.
    const CommandResult info = Tool({"xwininfo", "-id", std::to_string(window)});
    return {WindowInfoValue(info.output, "Absolute upper-left X"),
            WindowInfoValue(info.output, "Absolute upper-left Y"),
            WindowInfoValue(info.output, "Width"), WindowInfoValue(info.output, "Height")};
}

void Desktop::Focus(WindowId window) const {
    // With --sync xdotool returns only once the window has the focus, so that keys sent next reach
    // it.
    Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)});
}

void Desktop::Click(int x, int y) const {
    Tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void Desktop::Key(const std::string& keys) const {
    Tool({"xdotool", "key", "--delay", "20", keys});
}

void Desktop::Type(const std::string& utf8) const {
    // Tool's default limit of 10 seconds bounds the whole text: at 30 ms a character, some 330
    // characters fit.
    Tool({"xdotool", "type", "--delay", std::to_string(typingPause_.count()), utf8});
}

Rgb Desktop::Colour(int x, int y) const {
    const std::string crop = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
    const CommandResult pixel =
        Tool({"import", "-window", "root", "-crop", crop, "-depth", "8", "txt:-"});
    // "0,0: (255,0,0)  #FF0000  red"
    const auto hash = pixel.output.find('#', pixel.output.find('\n'));
    // The search starts at the end of the first line, since ImageMagick's header begins with a #
    // of its own; without a newline it finds nothing. The 7 counts the # and six digits.
    if (hash == std::string::npos || pixel.output.size() < hash + 7) {
        throw std::runtime_error("import gave no colour: " + pixel.output);
    }
    const int value = std::stoi(pixel.output.substr(hash + 1, 6), nullptr, 16);
    // For example, #40C020 gives red 64, green 192 and blue 32.
    return {value >> 16, (value >> 8) & 0xFF, value & 0xFF};
}

void Desktop::Screenshot(std::string_view stage) {
    char number[16];
    // The count goes up first, so the pictures start at 01 and, up to 99, sort by name in the
    // order they were taken.
    std::snprintf(number, sizeof number, "%02d-", ++shots_);
    const auto file = artefacts_ / (number + std::string(stage) + ".png");
    Tool({"import", "-window", "root", file.string()});
}

std::string Desktop::Clipboard() const {
    // Tool would throw when the clipboard's owner does not answer within the 2 seconds; here that
    // reads as empty.
    const CommandResult read =
        RunCommand({"xclip", "-o", "-selection", "clipboard"}, environment_, 2s);
    return read.finished ? read.output : std::string();
}

void Desktop::ClearClipboard() const {
    // xclip serves the empty text from a process of its own until another client takes the
    // clipboard; its output goes nowhere, so that the process holds no pipe of the test.
    Tool({"sh", "-c", "xclip -selection clipboard -i </dev/null >/dev/null 2>&1"});
    const auto end = Clock::now() + 10s;
    for (;;) {
        const CommandResult read =
            RunCommand({"xclip", "-o", "-selection", "clipboard"}, environment_, 2s);
        // Clipboard() would not do here: it gives an empty string for an unanswered request as
        // well, which would pass for an emptied clipboard.
        if (read.finished && read.exitCode == 0 && read.output.empty()) {
            return;
        }
        if (Clock::now() >= end) {
            TimedOut("the clipboard to be emptied");
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

bool IsGreen(const Rgb& c) {
    // A dark green of 0,64,0 passes; white fails by its red and blue.
    return c.green >= 64 && c.red < 40 && c.blue < 40;
}

bool IsRed(const Rgb& c) {
    // Unlike with green, darker shades do not pass: 128,0,0 is below the 200 asked for.
    return c.red >= 200 && c.green < 40 && c.blue < 40;
}
