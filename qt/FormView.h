#pragma once

#include <QAction>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/Form.h"
#include "qt/FocusRing.h"
#include "window/Dispatch.h"

// A window on the screen, made from its FormModel (the main window's Form, the test editor's
// EditorForm): its menu bar, if it has one, over the client area with one widget per control.
// The user's clicks, edits, keys, choices and the timer's ticks become Events, those that the
// window's program handles; Render puts the whole model onto the widgets and, in the main
// window, tells assistive technology the result of each answer.
class FormView : public QMainWindow {
  public:
    using EventSink = std::function<void(const Event&)>;
    using EventFilter = bool (*)(const Event&);

    FormView(FormModel& form, EventSink sink, EventFilter handled = IsHandled);

    // Draws the Form: visibility, enabling, captions, texts, lines, picture, progress, colours,
    // the timer and a requested focus (which it then clears). Only the controls and menu
    // items whose properties changed since the last rendering are touched.
    void Render();
    void Hide() { hide(); }

    // Called when the user closes the window.
    void SetCloseHandler(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    QWidget* Client() const { return client_; }
    // The ring around the control with the keyboard focus.
    const FocusRing* Ring() const { return ring_; }
    // The widget of a control or menu item by its name; nullptr for none.
    QWidget* Widget(std::string_view name) const;
    QAction* Action(std::string_view name) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // A key typed in the window that answers becomes a Key event of the control with the focus
    // and goes no further; Enter presses the push button with the focus; any other key goes on
    // to that control.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    void Wire(Control& control, QWidget* widget);
    void Stack();
    void OrderTabs();
    void PlaceWindow();
    void RenderTimer();
    void RenderAnswerResult();
    void Raise(EventKind kind, std::string_view source, std::string text = {});

    FormModel& form_;
    Form* main_;  // the same model when it is the main window's; nullptr for another window
    EventSink sink_;
    EventFilter handled_;
    bool rendering_ = false;  // a text or a line set by Render raises nothing
    std::function<void()> onClose_;
    QWidget* client_;
    FocusRing* ring_ = nullptr;
    QTimer timer_;
    struct ControlWidget {
        Control* control;
        QWidget* widget;
        std::optional<DrawnControl> drawn;  // nothing before the first rendering
        std::string accessibleName;
        std::string accessibleDescription;
    };
    struct MenuAction {
        MenuItem* item;
        QAction* action;
        std::optional<MenuItem> drawn;
    };
    std::vector<ControlWidget> controls_;  // in control order
    std::vector<MenuAction> menu_;
    uint64_t answerResultsTold_ = 0;
};
