#pragma once

#include <string>

struct Window;

enum class EventKind { Load, Click, Change, Timer };

// An event of the window: the Load of Form1, the Click of a button or menu item, the Change
// of a text box (its new text is already in the Form), or a tick of Timer1.
struct Event {
    EventKind kind;
    std::string source;  // the control or menu item; "Form1" for the Load
};

// Runs the one handler of the event, if the program has one; nothing once the program has
// ended.
void Dispatch(Window& window, const Event& event);

// True when the program handles this event (the host raises only those).
bool IsHandled(const Event& event);
