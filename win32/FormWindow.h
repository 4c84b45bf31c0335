#pragma once

#include "win32/WindowsApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/Form.h"
#include "win32/AccessibleText.h"
#include "win32/Appearance.h"
#include "win32/ControlWindows.h"
#include "win32/FocusRing.h"
#include "win32/MenuBar.h"
#include "window/Dispatch.h"

// A window on the screen, made from its FormModel (the main window's Form, the test editor's
// EditorForm): its menu bar, if it has one, over the client area with one child window per
// control. The user's clicks, edits, choices and the timer's ticks become Events, those that
// the window's program handles; Render puts the model onto the windows.
class FormWindow {
  public:
    using EventSink = std::function<void(const Event&)>;
    using EventFilter = bool (*)(const Event&);

    FormWindow(FormModel& form, EventSink sink, EventFilter handled = IsHandled);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // Makes the window and its controls, hidden, drawn from the Form; Show does it when it has
    // not been done. Until then nothing is made: the start-up's first box (the sign-in) comes
    // up before the window's controls cost their time.
    void Create();

    // Draws what changed in the Form (nothing before the window is made): visibility, enabling,
    // captions, texts, lines, picture, progress, colours, the menu, the timer and a requested focus
    // (which it then clears).
    void Render();
    void Show();
    void Hide();

    // Called when the user closes the window.
    void SetCloseHandler(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    HWND Handle() const { return window_; }  // nullptr before Create
    // The window of a control by its name; nullptr for none.
    HWND ControlWindow(std::string_view name) const;
    // The ring around the control with the keyboard focus.
    const FocusRing& Ring() const { return focusRing_; }

    // Takes the keys that the window handles itself before they reach a control: Tab and
    // Shift+Tab move the focus in the designed order, Enter presses the push button with the
    // focus (no button is pressed by Enter from elsewhere), Ctrl+C copies the list's current line.
    // True when the message was taken. A character typed anywhere in the window that answers is
    // raised as a Key event of the control with the focus and taken.
    bool TakeKey(const MSG& message);
    // The thread's message loop, keys taken first, until the program ends; its exit code.
    int RunMessageLoop();

  private:
    struct Entry {
        Control* control;
        HWND window;
        ShownState shown;
        std::optional<DrawnControl> drawn;  // the model as last drawn; nothing before
        const Control* frame;               // the frame that holds it, or nullptr
        std::string accessibleName;         // as last given; empty: the window's text
        std::string accessibleDescription;  // as last given
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void BuildControls();
    void Stack();
    void Layout();
    void PlaceWindow(const RECT* suggested);
    void RenderMenu();
    void RenderTimer();
    void RenderFocus(HWND focusBefore);
    // The ring put around the control with the focus, or hidden when the focus is elsewhere.
    void FollowFocus();
    void RenderAccessibleNames();
    void MoveFocus(HWND from, bool backwards);
    void Raise(EventKind kind, std::string_view source, std::string text = {});

    void OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlColour(HDC dc, HWND child, bool isButton);
    const Entry* Find(HWND window) const;
    COLORREF FormColour() const;
    COLORREF ContainerColour(const Control& control) const;

    FormModel& form_;
    Form* main_;  // the same model when it is the main window's; nullptr for another window
    EventSink sink_;
    EventFilter handled_;
    std::vector<MenuItem*> menuItems_;  // the menu bar, left to right
    const Control* pictureBox_ = nullptr;
    std::function<void()> onClose_;
    HWND owner_ = nullptr;  // hidden: the window has no button in the task bar
    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
    UINT dpi_ = 96;
    bool rendering_ = false;  // a text set by Render raises no Change
    bool timerRunning_ = false;
    int timerInterval_ = 0;
    HWND lastFocus_ = nullptr;
    COLORREF formColourShown_ = CLR_INVALID;
    std::vector<Entry> controls_;  // in control order
    std::vector<MenuItem> menuShown_;
    PictureBoxState picture_;
    BrushCache brushes_;
    FontCache fonts_;
    MenuBarFont menuFont_;
    AccessibleText accessible_;
    FocusRing focusRing_;
    uint64_t answerResultsTold_ = 0;
};
