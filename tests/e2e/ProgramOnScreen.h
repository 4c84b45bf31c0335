#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/Form.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/TestedProgram.h"

// Titles of the program's boxes, as the user sees them.
inline constexpr std::string_view kSignInTitle = "Вход в тестирующую программу";
inline constexpr std::string_view kMarkTitle = "Результат тестирования";
inline constexpr std::string_view kKeyPromptTitle = "Ввод правильных ответов";
inline constexpr std::string_view kMainTitle = "Тестирующая программа(";

// The environment of the program on the desktop: the day's date and time as a Russian
// teacher's desktop shows them, in one fixed zone.
Environment ProgramEnvironment(const Desktop& desktop);
// `environment` with `extra`'s names added or set.
Environment WithExtra(Environment environment, const Environment& extra);
// The texts of the program's shown box of that title as assistive technology reads them
// (TestedProgram::BoxTexts), one a line; throws when the box could not be read.
std::string ReadBox(const TestedProgram& program, const Environment& environment,
                    std::string_view title);

// The built program started in a data folder on the desktop, and what a user does with it:
// everything goes through the mouse, the keyboard and the screen. Places come from the
// designed layout and from the menu bar as the program's own code builds it.
class ProgramOnScreen {
  public:
    // `extra` is added to the program's environment; `arguments` follow the program's name.
    ProgramOnScreen(Desktop& desktop, const TestedProgram& program,
                    const std::filesystem::path& folder, const Environment& extra = {},
                    const std::vector<std::string>& arguments = {});
    // Fails the test when the program ended without being asked to.
    ~ProgramOnScreen();
    ProgramOnScreen(const ProgramOnScreen&) = delete;
    ProgramOnScreen& operator=(const ProgramOnScreen&) = delete;

    pid_t Pid() const { return process_.Pid(); }

    // The sign-in prompt of the start or of a restart: the name typed over the default; a
    // screenshot of the prompt with the name typed when a stage is named.
    void SignIn(const std::string& name, std::string_view stage = {});
    // Waits for the window and learns where it lies; needed before any click into it.
    void FindWindow();

    void Click(std::string_view control);
    // Makes the window the active one, as the window manager does, without a click: keys go to
    // its control with the focus.
    void Activate();
    // The colour of the screen `pixels` to the left of the control's left edge, at half its
    // height: where the focus ring lies around it.
    Rgb ColourLeftOf(std::string_view control, int pixels);
    void ChooseMenu(std::string_view item);
    // Clicks into a text box and types (an empty text types nothing).
    void TypeInto(std::string_view box, const std::string& text);
    void Keys(const std::string& keys);
    // Waits for the box of that title, keeps a screenshot of it, then closes it with Enter.
    void CloseMessage(std::string_view title, std::string_view stage);
    // The same, giving the box's texts, one a line, as assistive technology reads them
    // (TestedProgram::BoxTexts: on Linux the program started on a SessionBus).
    std::string ReadMessage(std::string_view title, std::string_view stage);
    // Waits for a prompt of that title, types the text over what it holds, keeps a
    // screenshot when a stage is named, confirms, and waits until it has gone.
    void AnswerPrompt(std::string_view title, const std::string& text, std::string_view stage = {});

    // The exam: the first Command9 click, one answer button (1 to 8, left to right) on the
    // question on screen, and "Далее".
    void StartExam();
    void Answer(int button);
    // Answers with a key of the keyboard (an X key name: "comma", "f"), the window focused.
    void AnswerByKey(const std::string& key);
    void Next();
    // Waits until a question is on screen: its answer buttons shown, no large button over them.
    void WaitForAnswerButtons();
    // The answer buttons are on the screen now.
    bool AnswerButtonsShown();
    Rgb WindowColour();

    // The lines of the protocol list on screen, read one by one through the clipboard.
    std::vector<std::string> ListedLines();

    void Kill();
    // The wait status once the program has ended.
    int WaitForEnd(std::chrono::milliseconds limit = 20s);

  private:
    // The screen point of a client-area point given in twips.
    std::pair<int, int> OnScreen(int xTwips, int yTwips) const;
    std::pair<int, int> Centre(std::string_view control);

    Desktop& desktop_;
    const TestedProgram& program_;
    Environment environment_;
    Form layout_;
    Child process_;
    bool endAsked_ = false;  // killed, or waited for after "Выход"
    WindowId window_ = 0;
    int windowX_ = 0;  // the window's top-left corner, where the menu bar begins
    int windowY_ = 0;
    int clientX_ = 0;
    int clientY_ = 0;
    std::map<std::string, ScreenRect, std::less<>> menu_;  // from the window's corner
};
