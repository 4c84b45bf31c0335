#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/Processes.h"

// The tools that a run on the desktop needs; a test fails (under CI) or is skipped without.
std::vector<std::string> MissingDesktopTools();

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

using WindowId = unsigned long;

// A screen of its own (Xvfb, no window manager) and what a user does on it: clicks, keys and
// typed text (through xdotool), looking at the screen, and the clipboard. Every wait is
// bounded; a wait that runs out throws, which fails the test. Screenshots of each stage go to
// the artefact folder. With E2E_WINDOW_MANAGER naming one (docs/make-screenshots sets
// openbox), the screen has that window manager, so that the screenshots show the windows'
// titles as a user sees them.
class Desktop {
  public:
    // The screen's size and depth as Xvfb takes them.
    static constexpr const char* kScreen = "1280x1024x24";
    explicit Desktop(std::filesystem::path artefacts, std::string screen = kScreen);

    // The environment of a program shown on this screen.
    Environment ProgramEnvironment() const;
    const std::filesystem::path& Artefacts() const { return artefacts_; }

    // The shown top-level windows of a process and their titles.
    std::vector<WindowId> Windows(pid_t pid) const;
    std::string Title(WindowId window) const;
    // The first shown window of the process whose title starts with the text.
    WindowId WaitForWindow(pid_t pid, std::string_view titleStart,
                           std::chrono::milliseconds limit = 20s) const;
    void WaitUntilClosed(pid_t pid, WindowId window, std::chrono::milliseconds limit = 20s) const;
    ScreenRect Geometry(WindowId window) const;
    void Focus(WindowId window) const;

    void Click(int x, int y) const;
    void Key(const std::string& keys) const;  // xdotool key names: "Return", "ctrl+a"
    void Type(const std::string& utf8) const;
    // The pause between two typed characters (30 ms unless set).
    void SetTypingPause(std::chrono::milliseconds pause) { typingPause_ = pause; }

    Rgb Colour(int x, int y) const;
    // Saves the whole screen as the next numbered picture of the stage.
    void Screenshot(std::string_view stage);
    // The clipboard's text; empty also while its owner does not answer (Wine's clipboard
    // answers its first request only once it has started).
    std::string Clipboard() const;
    // Takes the clipboard with an empty text and returns once it reads empty, so that the next
    // copy is seen even when it copies the text that the clipboard held.
    void ClearClipboard() const;

  private:
    // The Latin letters in the first group of the keyboard, the Cyrillic ones in the second:
    // xdotool types a letter by a key of its own with the group switched for that key alone.
    // A letter missing from the keyboard it would type by changing the keyboard's map for that
    // letter and back, and a program that reads the changed map late gets another or no letter.
    void UseRussianKeyboard() const;
    void StartWindowManager();
    CommandResult Tool(std::vector<std::string> args, std::chrono::milliseconds limit = 10s) const;

    std::filesystem::path artefacts_;
    std::unique_ptr<Child> server_;
    std::unique_ptr<Child> windowManager_;  // ends before the server
    std::string display_;
    Environment environment_;
    int shots_ = 0;
    std::chrono::milliseconds typingPause_ = 30ms;
};

bool IsGreen(const Rgb& c);  // the window's green, or a darker shade of it
bool IsRed(const Rgb& c);
