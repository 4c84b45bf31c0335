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
#include "window/Dispatch.h"

// The window on the screen, made from the Form: a menu bar of the seven commands over the
// client area with one widget per control. The user's clicks, edits, keys, menu choices and the
// timer's ticks become Events; Render puts the whole Form onto the widgets and tells assistive
// technology the result of each answer.
class FormView : public QMainWindow {
  public:
    using EventSink = std::function<void(const Event&)>;

    FormView(Form& form, EventSink sink);

    // Draws the Form: visibility, enabling, captions, texts, lines, picture, progress, colours,
    // the timer and a requested focus (which it then clears). Only the controls and menu
    // items whose properties changed since the last rendering are touched.
    void Render();

    // Called when the user closes the window.
    void SetCloseHandler(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    QWidget* Client() const { return client_; }
    // The widget of a control or menu item by its name; nullptr for none.
    QWidget* Widget(std::string_view name) const;
    QAction* Action(std::string_view name) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // A key typed in the window that answers becomes a Key event of the control with the focus
    // and goes no further; any other key goes on to that control.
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

    Form& form_;
    EventSink sink_;
    std::function<void()> onClose_;
    QWidget* client_;
    QTimer timer_;
    struct ControlWidget {
        Control* control;
        QWidget* widget;
        std::optional<DrawnControl> drawn;  // nothing before the first rendering
        std::string accessibleName;
    };
    struct MenuAction {
        MenuItem* item;
        QAction* action;
        std::optional<MenuItem> drawn;
    };
    std::vector<ControlWidget> controls_;  // in control order, hint last
    std::vector<MenuAction> menu_;
    uint64_t answerResultsTold_ = 0;
};
