#pragma once

#include <string>

struct EditorWindow;
struct Window;

enum class EventKind { Load, Click, Change, Timer, Key };

// An event of the window: the Load of Form1, the Click of a button or menu item, the Change
// of a text box (its new text is already in the Form), a tick of Timer1, or a key typed
// anywhere in the window (its source the control with the focus, "Form1" for none).
struct Event {
    EventKind kind;
    std::string source;  // the control or menu item; "Form1" for the Load
    std::string text{};  // a key's text as the keyboard layout typed it
};

// Runs the one handler of the event, if the program has one; nothing once the program has
// ended.
void Dispatch(Window& window, const Event& event);

// What a host does once an event has passed its gate.
enum class AfterEvent { Nothing, Render, Hide };

// A host's one way into Dispatch. An event that comes while a handler waits in a box (a timer
// tick) is dropped, not queued: no handler ever runs inside another. After a handler the
// window is rendered, or hidden when the program has ended.
class EventGate {
  public:
    AfterEvent Pass(Window& window, const Event& event);
    AfterEvent Pass(EditorWindow& window, const Event& event);  // window/EditorDispatch.cpp

    // Pass, then what the host's view of the window must do: rendered after a handler, hidden
    // once the program has ended.
    template <typename AnyWindow, typename View>
    void Raise(AnyWindow& window, const Event& event, View& view) {
        switch (Pass(window, event)) {
            case AfterEvent::Render:
                view.Render();
                break;
            case AfterEvent::Hide:
                view.Hide();
                break;
            case AfterEvent::Nothing:
                break;
        }
    }

  private:
    // The gate around the window's own Dispatch.
    template <typename AnyWindow>
    AfterEvent Run(AnyWindow& window, const Event& event) {
        if (handling_ || window.host.ProgramEnded()) {
            return AfterEvent::Nothing;
        }
        // Let go of again however the handler ends: an exception that escapes it must not
        // leave every later event shut out.
        struct Handling {
            bool& flag;
            explicit Handling(bool& flag) : flag(flag) { flag = true; }
            ~Handling() { flag = false; }
            Handling(const Handling&) = delete;
            Handling& operator=(const Handling&) = delete;
        } handling(handling_);
        Dispatch(window, event);
        return window.host.ProgramEnded() ? AfterEvent::Hide : AfterEvent::Render;
    }

    bool handling_ = false;
};

// True when the program handles this event (the host raises only those): every key is
// raised, the program telling those that answer.
bool IsHandled(const Event& event);
