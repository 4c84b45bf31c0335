#pragma once

#include "form/Window.h"
#include "win32/FormWindow.h"
#include "win32/Win32Host.h"
#include "window/Dispatch.h"

// The running program: the window's model, its view and the Win32 host, with the rule that
// one handler runs at a time and nothing runs once the program has ended.
class Program {
  public:
    explicit Program(Win32Host& host);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the Load and then shows the window; false when the Load ended the program, in
    // which case the window is never shown.
    bool Start();
    // Runs the event loop until the program ends; gives the exit code.
    int Run();

    Window& Model() { return window_; }
    FormWindow& View() { return view_; }

  private:
    void Raise(const Event& event);

    Win32Host& host_;
    Window window_;
    FormWindow view_;
    EventGate gate_;
};
