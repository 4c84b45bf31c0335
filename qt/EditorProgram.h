#pragma once

#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "window/EditorDispatch.h"
#include "window/EditorWindow.h"

// The test editor running: its window's model, its view and the Qt host, under the same gate
// as the main window's program.
class EditorProgram {
  public:
    explicit EditorProgram(QtHost& host);
    ~EditorProgram();
    EditorProgram(const EditorProgram&) = delete;
    EditorProgram& operator=(const EditorProgram&) = delete;

    // Runs the Load and shows the window.
    void Start();

    EditorWindow& Model() { return window_; }
    FormView& View() { return view_; }

  private:
    void Raise(const Event& event);

    QtHost& host_;
    EditorWindow window_;
    FormView view_;
    EventGate gate_;
};
