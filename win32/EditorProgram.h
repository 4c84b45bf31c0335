#pragma once

#include "win32/FormWindow.h"
#include "win32/Win32Host.h"
#include "window/EditorDispatch.h"
#include "window/EditorWindow.h"

// The test editor running: its window's model, its view and the Win32 host, under the same
// gate as the main window's program.
class EditorProgram {
  public:
    explicit EditorProgram(Win32Host& host);
    ~EditorProgram();
    EditorProgram(const EditorProgram&) = delete;
    EditorProgram& operator=(const EditorProgram&) = delete;

    // Runs the Load, shows the window and runs the event loop until the program ends; gives
    // the exit code.
    int Run();

    EditorWindow& Model() { return window_; }
    FormWindow& View() { return view_; }

  private:
    void Raise(const Event& event);

    Win32Host& host_;
    EditorWindow window_;
    FormWindow view_;
    EventGate gate_;
};
