#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "form/EditorForm.h"
#include "tests/e2e/Desktop.h"
#include "tests/e2e/TestedProgram.h"

// The test editor (`--edit-test`) started in a class folder on the desktop, and what a teacher
// does in it, through the mouse, the keyboard and the screen. Places come from the editor's
// designed layout and from the window's frame as the program's own code makes it.
class EditorOnScreen {
  public:
    // `extra` is added to the program's environment: the session bus for BoxText on Linux.
    EditorOnScreen(Desktop& desktop, const TestedProgram& program,
                   const std::filesystem::path& folder, const Environment& extra = {});
    // Fails the test when the program ended without being asked to.
    ~EditorOnScreen();
    EditorOnScreen(const EditorOnScreen&) = delete;
    EditorOnScreen& operator=(const EditorOnScreen&) = delete;

    pid_t Pid() const { return process_.Pid(); }
    // Waits for the window and learns where its client area lies.
    void FindWindow();

    // The password typed into its box and confirmed with its Ok.
    void EnterPassword(const std::string& password);
    // True once the ten questions show: the list's white where the window's green was.
    bool Opened();
    void WaitUntilOpened();

    void Click(std::string_view control);
    void ChooseQuestion(int number);  // 1..10, a click on its line of the list
    // The whole text of a box replaced by the typed one (lines apart by "\n").
    void ReplaceText(std::string_view box, const std::string& text);
    // Waits for the box of that title, keeps a screenshot of it, closes it with Enter.
    void CloseMessage(std::string_view title, std::string_view stage);
    // Waits for the box of that title and gives its text as assistive technology reads it
    // (ReadBox), lines apart by "\n"; the box stays open.
    std::string BoxText(std::string_view title);
    // Waits for the yes/no question of that title, keeps a screenshot of it and answers it from
    // the keyboard: Enter for its default, No; Tab to Yes, then Enter.
    void AnswerQuestion(std::string_view title, bool yes, std::string_view stage);

    void Kill();

  private:
    std::pair<int, int> OnScreen(int xTwips, int yTwips) const;
    std::pair<int, int> Centre(std::string_view control);

    Desktop& desktop_;
    const TestedProgram& program_;
    Environment environment_;
    EditorForm layout_;
    Child process_;
    bool endAsked_ = false;
    WindowId window_ = 0;
    int clientX_ = 0;
    int clientY_ = 0;
};
