/*
 * Plays the user of the program under test: finds its windows, turns places of the designed layout
 * into screen points, and clicks, types and reads colours there through Desktop. SignIn comes
 * first, then FindWindow, which stores the window's and the client area's corners that later
 * clicks and colour readings rely on. Steps that change the screen mostly wait for the change to
 * be seen, so that the next step does not act on an old picture. endAsked_ links Kill and
 * WaitForEnd with the destructor, which reports an end nobody asked for.
 */
#include "tests/e2e/ProgramOnScreen.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Where the program's own code puts the menu bar's items and the client area.
struct MenuPlaces {
    // std::less<> lets ChooseMenu look up a string_view without making a string.
    std::map<std::string, ScreenRect, std::less<>> items;
    int barHeight = -1;
    std::optional<std::pair<int, int>> client;  // from the window's corner, where it has a frame
    std::optional<std::pair<int, int>> frame;   // the window's size, where it has a frame
};

// "obuch 5 0 91 17" lines, then "bar 17", and maybe "client 3 41" and "frame 798 590".
MenuPlaces ReadMenuPlaces(const std::string& output) {
    MenuPlaces places;
    std::istringstream lines(output);
    std::string name;
    // A line's first word decides how many numbers follow; a word other than the three known ones
    // is taken as a menu item with four.
    while (lines >> name) {
        if (name == "bar") {
            lines >> places.barHeight;
        } else if (name == "client" || name == "frame") {
            std::pair<int, int> point;
            lines >> point.first >> point.second;
            (name == "client" ? places.client : places.frame) = point;
        } else {
            ScreenRect place;
            lines >> place.x >> place.y >> place.width >> place.height;
            places.items[name] = place;
        }
    }
    return places;
}

}  // namespace

Environment WithExtra(Environment environment, const Environment& extra) {
    // On a name present in both, the value from `extra` wins.
    for (const auto& [name, value] : extra) {
        environment[name] = value;
    }
    return environment;
}

Environment ProgramEnvironment(const Desktop& desktop) {
    Environment environment = desktop.ProgramEnvironment();
    // These outrank LANG, so one inherited from the desktop's environment would override the
    // Russian locale set below.
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANGUAGE"}) {
        environment.erase(name);
    }
    environment["LANG"] = "ru_RU.UTF-8";
    environment["TZ"] = "UTC";
    environment["QT_QPA_PLATFORM"] = "xcb";
    const auto runtime = desktop.Artefacts() / "runtime";
    std::filesystem::create_directories(runtime);
    // The runtime folder must be open to its owner alone. create_directories follows the umask and
    // leaves an existing folder's mode as it is, so the mode is set explicitly.
    chmod(runtime.c_str(), 0700);
    environment["XDG_RUNTIME_DIR"] = runtime.string();
    return environment;
}

// The members are initialised in the order of their declaration, and environment_ must come before
// process_, which is started with it. The desktop and the tested program are held by reference and
// must outlive this object.
ProgramOnScreen::ProgramOnScreen(Desktop& desktop, const TestedProgram& program,
                                 const std::filesystem::path& folder, const Environment& extra,
                                 const std::vector<std::string>& arguments)
    : desktop_(desktop),
      program_(program),
      environment_(WithExtra(ProgramEnvironment(desktop), extra)),
      layout_(DesignedForm()),
      process_(
          program.Start(environment_, folder, desktop.Artefacts() / "program.log", arguments)) {}

ProgramOnScreen::~ProgramOnScreen() {
    if (endAsked_) {
        return;
    }
    // A single check without waiting. A program still running is no failure here: process_ kills
    // it when it is destroyed next. The failure is recorded, not thrown, as this is a destructor.
    if (const auto status = process_.WaitForExit(0ms)) {
        ADD_FAILURE() << "the program ended by itself, "
                      << (WIFSIGNALED(*status) ? "killed by signal " : "with exit code ")
                      << (WIFSIGNALED(*status) ? WTERMSIG(*status) : WEXITSTATUS(*status));
    }
}

void ProgramOnScreen::SignIn(const std::string& name, std::string_view stage) {
    AnswerPrompt(kSignInTitle, name, stage);
}

// Measures the menu bar with a separate run of the program's own code, compares that with the
// window on the screen, and only then stores the corners. Call it again if the window has moved or
// been replaced, since the stored places do not follow it.
void ProgramOnScreen::FindWindow() {
    window_ = desktop_.WaitForWindow(Pid(), kMainTitle);
    const CommandResult output = program_.MenuPlaces(ProgramEnvironment(desktop_));
    const MenuPlaces places = ReadMenuPlaces(output.output);
    menu_ = places.items;
    if (!output.finished || output.exitCode != 0 || menu_.size() != kMenuItemCount) {
        throw std::runtime_error("the menu places could not be read: " + output.output);
    }
    const ScreenRect frame = desktop_.Geometry(window_);
    // The layout is in twips, the screen in pixels.
    const int clientHeight = layout_.ClientPlace.height / kTwipsPerPixel;
    // The measured window must be the one on the screen, or every place would be off.
    if (places.frame) {
        if (frame.width != places.frame->first || frame.height != places.frame->second) {
            throw std::runtime_error("the window on the screen is " + std::to_string(frame.width) +
                                     " x " + std::to_string(frame.height) + ", the measured one " +
                                     std::to_string(places.frame->first) + " x " +
                                     std::to_string(places.frame->second));
        }
    } else if (frame.height - clientHeight != places.barHeight) {
        throw std::runtime_error(
            "the menu bar on the screen is " + std::to_string(frame.height - clientHeight) +
            " pixels high, the measured one " + std::to_string(places.barHeight));
    }
    windowX_ = frame.x;
    windowY_ = frame.y;
    // Without a measured client corner the client area begins right under the bar. For a window at
    // (100, 50), a bar of 17 gives (100, 67), and "client 3 41" gives (103, 91).
    const auto [clientLeft, clientTop] = places.client.value_or(std::pair{0, places.barHeight});
    clientX_ = frame.x + clientLeft;
    clientY_ = frame.y + clientTop;
}

std::pair<int, int> ProgramOnScreen::OnScreen(int xTwips, int yTwips) const {
    // Zero means that no window was found yet, and the corners would still be zeros too.
    if (window_ == 0) {
        throw std::logic_error("FindWindow first");
    }
    return {clientX_ + xTwips / kTwipsPerPixel, clientY_ + yTwips / kTwipsPerPixel};
}

std::pair<int, int> ProgramOnScreen::Centre(std::string_view name) {
    const Control* control = layout_.Find(name);
    if (control == nullptr) {
        throw std::logic_error("no control " + std::string(name));
    }
    // A copy, so that adding the container's offset leaves the layout unchanged.
    TwipsRect place = control->Place;
    // A contained control's place counts from its container, and one level is added. Left 100 and
    // width 60 inside a container at 300 give a centre at 300 + 100 + 30 = 430 twips.
    if (!control->Container.empty()) {
        const TwipsRect& container = layout_.Find(control->Container)->Place;
        place.left += container.left;
        place.top += container.top;
    }
    return OnScreen(place.left + place.width / 2, place.top + place.height / 2);
}

void ProgramOnScreen::Click(std::string_view control) {
    const auto [x, y] = Centre(control);
    desktop_.Click(x, y);
}

void ProgramOnScreen::Activate() {
    if (window_ == 0) {
        throw std::logic_error("FindWindow first");
    }
    desktop_.Focus(window_);
}

Rgb ProgramOnScreen::ColourLeftOf(std::string_view control, int pixels) {
    const auto [x, y] = Centre(control);
    const Control* found = layout_.Find(control);
    // Back from the centre by half the width, then by `pixels`: centre 200, width 60 and 2 pixels
    // give x = 168.
    return desktop_.Colour(x - found->Place.width / kTwipsPerPixel / 2 - pixels, y);
}

void ProgramOnScreen::ChooseMenu(std::string_view item) {
    const auto found = menu_.find(item);
    if (found == menu_.end()) {
        throw std::logic_error("no menu item " + std::string(item));
    }
    const ScreenRect& place = found->second;
    // Counted from the window's corner, not the client area's. For "obuch 5 0 91 17" in a window
    // at (100, 50) the click goes to (150, 58).
    desktop_.Click(windowX_ + place.x + place.width / 2, windowY_ + place.y + place.height / 2);
}

void ProgramOnScreen::TypeInto(std::string_view box, const std::string& text) {
    // The click gives the box the focus. Unlike AnswerPrompt, nothing selects the text already
    // there.
    Click(box);
    if (!text.empty()) {
        desktop_.Type(text);
    }
}

void ProgramOnScreen::Keys(const std::string& keys) {
    desktop_.Key(keys);
}

void ProgramOnScreen::CloseMessage(std::string_view title, std::string_view stage) {
    const WindowId box = desktop_.WaitForWindow(Pid(), title);
    desktop_.Screenshot(stage);
    desktop_.Focus(box);
    desktop_.Key("Return");
    // Waiting for this very box keeps a following wait for the same title from finding it again.
    desktop_.WaitUntilClosed(Pid(), box);
}

std::string ReadBox(const TestedProgram& program, const Environment& environment,
                    std::string_view title) {
    const CommandResult read = program.BoxTexts(environment, title);
    // A reader stopped at the time limit has no exit code of its own, so the message tells the two
    // cases apart.
    if (!read.finished || read.exitCode != 0) {
        throw std::runtime_error(
            "the box could not be read (" +
            (read.finished ? "exit " + std::to_string(read.exitCode) : std::string("did not end")) +
            "): " + read.output);
    }
    return read.output;
}

std::string ProgramOnScreen::ReadMessage(std::string_view title, std::string_view stage) {
    const WindowId box = desktop_.WaitForWindow(Pid(), title);
    desktop_.Screenshot(stage);
    // Read while the box is still open, so before Return.
    std::string texts = ReadBox(program_, environment_, title);
    desktop_.Focus(box);
    desktop_.Key("Return");
    desktop_.WaitUntilClosed(Pid(), box);
    return texts;
}

void ProgramOnScreen::AnswerPrompt(std::string_view title, const std::string& text,
                                   std::string_view stage) {
    const WindowId prompt = desktop_.WaitForWindow(Pid(), title);
    desktop_.Focus(prompt);
    desktop_.Key("ctrl+a");
    // Typing replaces the selected text, but typing nothing would leave the old text to be
    // confirmed; BackSpace deletes it.
    if (text.empty()) {
        desktop_.Key("BackSpace");
    } else {
        desktop_.Type(text);
    }
    if (!stage.empty()) {
        desktop_.Screenshot(stage);
    }
    desktop_.Key("Return");
    desktop_.WaitUntilClosed(Pid(), prompt);
}

bool ProgramOnScreen::AnswerButtonsShown() {
    // Between the first two answer buttons the frame shows through; the large buttons that
    // share the row cover that gap.
    const Control& left = layout_.Command1;
    const Control& right = layout_.Command2;
    // The buttons' places count from the frame, so its corner is added. With Command1 from 100 to
    // 300 and Command2 at 340, x is (100 + 200 + 340) / 2 = 320, the middle of the gap.
    const TwipsRect& frame = layout_.Frame1.Place;
    const auto [x, y] =
        OnScreen(frame.left + (left.Place.left + left.Place.width + right.Place.left) / 2,
                 frame.top + left.Place.top + left.Place.height / 2);
    return IsGreen(desktop_.Colour(x, y));
}

void ProgramOnScreen::StartExam() {
    Click("Command9");
}

void ProgramOnScreen::WaitForAnswerButtons() {
    const auto end = Clock::now() + 10s;
    while (!AnswerButtonsShown()) {
        if (Clock::now() >= end) {
            throw std::runtime_error("the answer buttons did not come up");
        }
    }
}

// Waits for the buttons before the click, so that it does not land on a large button covering
// them, and afterwards until they are gone, so that Next comes after the answer was taken.
// `button` must be 1 to 8: 9 would name the button that Next clicks.
void ProgramOnScreen::Answer(int button) {
    WaitForAnswerButtons();
    Click("Command" + std::to_string(button));
    const auto end = Clock::now() + 10s;
    while (AnswerButtonsShown()) {
        if (Clock::now() >= end) {
            throw std::runtime_error("the answer buttons stayed after an answer");
        }
    }
}

void ProgramOnScreen::AnswerByKey(const std::string& key) {
    WaitForAnswerButtons();
    // The key goes to whichever control has the focus inside the window; no control is clicked
    // first.
    desktop_.Focus(window_);
    desktop_.Key(key);
    const auto end = Clock::now() + 10s;
    while (AnswerButtonsShown()) {
        if (Clock::now() >= end) {
            throw std::runtime_error("the answer buttons stayed after the key " + key);
        }
    }
}

void ProgramOnScreen::Next() {
    Click("Command9");
}

Rgb ProgramOnScreen::WindowColour() {
    // A point of the client area that no control covers.
    const auto [x, y] = OnScreen(11250, 4500);
    return desktop_.Colour(x, y);
}

// Walks down the list with the keyboard, copying the current line each time, until a copy repeats
// the one before. A listing of A and B is copied as A, B, B and returned as A, B. Each line has
// its own 20 seconds, and the clipboard's former content is lost.
std::vector<std::string> ProgramOnScreen::ListedLines() {
    desktop_.Focus(window_);
    const TwipsRect& picture = layout_.Picture1.Place;
    const TwipsRect& list = layout_.List1.Place;
    // Below the lines, so that the click selects none of them; Home then makes the first
    // line the current one.
    const auto [x, y] = OnScreen(picture.left + list.left + list.width / 2,
                                 picture.top + list.top + list.height - 200);
    desktop_.Click(x, y);
    desktop_.Key("Home");
    std::vector<std::string> lines;
    for (;;) {
        // Each line is copied into an emptied clipboard, so that the copy is seen whatever the
        // clipboard held; a copy is never empty (Wine's clipboard answers its first request
        // only once it has started).
        desktop_.ClearClipboard();
        desktop_.Key("ctrl+c");
        const auto end = Clock::now() + 20s;
        std::string copied;
        while ((copied = desktop_.Clipboard()).empty()) {
            if (Clock::now() >= end) {
                throw std::runtime_error("line " + std::to_string(lines.size() + 1) +
                                         " of the list was never copied");
            }
        }
        // Down on the last line leaves it the current one; neighbouring lines of a listing
        // always differ, so the same text again means that the previous line was the last.
        if (!lines.empty() && copied == lines.back()) {
            return lines;
        }
        lines.push_back(copied);
        desktop_.Key("Down");
    }
}

void ProgramOnScreen::Kill() {
    // Set so that the destructor does not report this death as a failure. Kill does not wait for
    // the end.
    endAsked_ = true;
    process_.Kill(SIGKILL);
}

int ProgramOnScreen::WaitForEnd(std::chrono::milliseconds limit) {
    // Set before the wait, so that a program ending after the time limit is not reported a second
    // time by the destructor.
    endAsked_ = true;
    const auto status = process_.WaitForExit(limit);
    if (!status) {
        throw std::runtime_error("the program did not end");
    }
    // The raw wait status: callers take it apart with WIFEXITED and WEXITSTATUS.
    return *status;
}
