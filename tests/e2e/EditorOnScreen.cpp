/*
 * Plays the teacher at the test editor: places in the designed form become screen pixels, and
 * mouse and keys are sent there. The constructor starts the process, but FindWindow must come
 * before any click, since it stores the corner from which OnScreen works out each point. After
 * EnterPassword, WaitUntilOpened tells from one pixel's colour when the questions can be edited.
 * Message boxes are found by title and worked by keyboard, so they need no places.
 */
#include "tests/e2e/EditorOnScreen.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/ProgramOnScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

// "client 3 26" from what the program's own code measured; nothing said: the client area is
// the window's corner (the Qt window on a screen without a window manager).
std::pair<int, int> ClientCorner(const std::string& output) {
    std::istringstream lines(output);
    std::string word;
    // Other words are passed over; if "client" comes more than once, the last pair stands.
    std::pair<int, int> corner{0, 0};
    while (lines >> word) {
        if (word == "client") {
            lines >> corner.first >> corner.second;
        }
    }
    return corner;
}

}  // namespace

// Members are initialised in the order the header declares them. process_ must stay below
// environment_ there, because the program is started with it.
EditorOnScreen::EditorOnScreen(Desktop& desktop, const TestedProgram& program,
                               const std::filesystem::path& folder, const Environment& extra)
    : desktop_(desktop),
      program_(program),
      environment_(WithExtra(ProgramEnvironment(desktop), extra)),
      layout_(DesignedEditorForm()),
      process_(program.Start(environment_, folder, desktop.Artefacts() / "editor.log",
                             {"--edit-test"})) {}

EditorOnScreen::~EditorOnScreen() {
    if (endAsked_) {
        return;
    }
    // A wait of 0 ms only asks whether the process has ended. The failure is recorded rather than
    // thrown, since an exception leaving a destructor would end the whole test run.
    if (const auto status = process_.WaitForExit(0ms)) {
        ADD_FAILURE() << "the editor ended by itself, "
                      << (WIFSIGNALED(*status) ? "killed by signal " : "with exit code ")
                      << (WIFSIGNALED(*status) ? WTERMSIG(*status) : WEXITSTATUS(*status));
    }
}

void EditorOnScreen::FindWindow() {
    window_ = desktop_.WaitForWindow(Pid(), kEditorTitle);
    const CommandResult places = program_.EditorPlaces(ProgramEnvironment(desktop_));
    if (!places.finished || places.exitCode != 0) {
        throw std::runtime_error("the editor's places could not be read: " + places.output);
    }
    const ScreenRect frame = desktop_.Geometry(window_);
    const auto [left, top] = ClientCorner(places.output);
    // With the frame at 100, 50 and "client 3 26" the corner is 103, 76. It is taken once, so the
    // window must not move afterwards.
    clientX_ = frame.x + left;
    clientY_ = frame.y + top;
}

std::pair<int, int> EditorOnScreen::OnScreen(int xTwips, int yTwips) const {
    // Without the corner, points would count from the screen's own corner and clicks would land
    // elsewhere.
    if (window_ == 0) {
        throw std::logic_error("FindWindow first");
    }
    return {clientX_ + xTwips / kTwipsPerPixel, clientY_ + yTwips / kTwipsPerPixel};
}

std::pair<int, int> EditorOnScreen::Centre(std::string_view name) {
    const Control* control = layout_.Find(name);
    if (control == nullptr) {
        throw std::logic_error("no control " + std::string(name));
    }
    const TwipsRect& place = control->Place;
    return OnScreen(place.left + place.width / 2, place.top + place.height / 2);
}

void EditorOnScreen::Click(std::string_view control) {
    const auto [x, y] = Centre(control);
    desktop_.Click(x, y);
}

void EditorOnScreen::EnterPassword(const std::string& password) {
    Click("Text10");
    // Typed and, for the empty password, taken back: the Ok shows at the first edit.
    desktop_.Type(password.empty() ? "x" : password);
    if (password.empty()) {
        desktop_.Key("BackSpace");
    }
    Click("Command2");
}

bool EditorOnScreen::Opened() {
    const TwipsRect& list = layout_.List1.Place;
    // Below the ten lines, where the list shows its white and the hidden list the window.
    const auto [x, y] = OnScreen(list.left + list.width / 2, list.top + list.height - 600);
    // Any colour but green counts as opened, also that of a message lying over this point, so
    // close such a message first.
    return !IsGreen(desktop_.Colour(x, y));
}

void EditorOnScreen::WaitUntilOpened() {
    const auto end = Clock::now() + 20s;
    while (!Opened()) {
        if (Clock::now() >= end) {
            throw std::runtime_error("the editor did not open the questions");
        }
        std::this_thread::sleep_for(50ms);
    }
}

void EditorOnScreen::ChooseQuestion(int number) {
    const TwipsRect& list = layout_.List1.Place;
    // The first line clicked, then the keys down to the question's: line heights are the
    // fonts' own on each system.
    const auto [x, y] = OnScreen(list.left + 600, list.top + 150);
    desktop_.Click(x, y);
    desktop_.Key("Home");
    for (int line = 1; line < number; ++line) {
        desktop_.Key("Down");
    }
}

void EditorOnScreen::ReplaceText(std::string_view box, const std::string& text) {
    // Besides giving the box the keyboard, this throws for an unknown name, so the Find below
    // cannot return null.
    Click(box);
    // The whole text chosen with the keys that the edit boxes of both systems take.
    if (layout_.Find(box)->MultiLine) {
        // Home and End alone stay within one line of a multi-line box; with ctrl they reach the
        // ends of the text.
        desktop_.Key("ctrl+Home");
        desktop_.Key("ctrl+shift+End");
    } else {
        desktop_.Key("Home");
        desktop_.Key("shift+End");
    }
    // For an empty text this is the whole job, as the loop below then types nothing.
    desktop_.Key("Delete");
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // For "a\nb" this gives "a", then "b": at the last line `end` is npos and substr stops at
        // the end of the text. A text ending in "\n" leaves an empty last line, which is not
        // typed.
        const std::string line = text.substr(start, end - start);
        if (!line.empty()) {
            desktop_.Type(line);
        }
        if (end == std::string::npos) {
            break;
        }
        desktop_.Key("Return");
        start = end + 1;
    }
}

void EditorOnScreen::CloseMessage(std::string_view title, std::string_view stage) {
    WindowId box = 0;
    try {
        box = desktop_.WaitForWindow(Pid(), title);
    } catch (...) {
        desktop_.Screenshot(std::string(stage) + "-not-shown");  // what shows instead
        throw;
    }
    desktop_.Screenshot(stage);
    desktop_.Focus(box);
    desktop_.Key("Return");
    // Waiting here keeps the next clicks and keys from reaching a box that is still closing.
    desktop_.WaitUntilClosed(Pid(), box);
}

std::string EditorOnScreen::BoxText(std::string_view title) {
    desktop_.WaitForWindow(Pid(), title);
    std::string text = ReadBox(program_, environment_, title);
    // Line ends become the same on both systems: "a\r\nb\r\n" is returned as "a\nb".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    if (text.ends_with('\n')) {
        text.pop_back();  // the end of the last line
    }
    return text;
}

void EditorOnScreen::AnswerQuestion(std::string_view title, bool yes, std::string_view stage) {
    WindowId box = 0;
    try {
        box = desktop_.WaitForWindow(Pid(), title);
    } catch (...) {
        desktop_.Screenshot(std::string(stage) + "-not-shown");
        throw;
    }
    desktop_.Screenshot(stage);
    desktop_.Focus(box);
    if (yes) {
        desktop_.Key("Tab");  // the box's two buttons: from No to Yes
    }
    desktop_.Key("Return");
    desktop_.WaitUntilClosed(Pid(), box);
}

void EditorOnScreen::Kill() {
    // Set before the kill, so that the destructor does not report this end as the editor's own.
    // SIGKILL cannot be caught, so the editor gets no chance to write anything on its way out.
    endAsked_ = true;
    process_.Kill(SIGKILL);
}
