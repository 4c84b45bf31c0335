#pragma once

#include <memory>

#include "form/Window.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "window/Dispatch.h"

// The running program: the window's model, its view and the Qt host, with the rule that one
// handler runs at a time and nothing runs once the program has ended.
class Program {
  public:
    explicit Program(QtHost& host);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the Load and then shows the window; false when the Load ended the program, in
    // which case the window is never shown. The window's widgets are made while the first box
    // of the Load (the sign-in prompt) waits for the user, so that the prompt comes first.
    bool Start();

    Window& Model() { return window_; }
    // The view, made (hidden, drawn as the model stands) when it is first needed.
    FormView& View();

  private:
    void Raise(const Event& event);

    QtHost& host_;
    Window window_;
    std::unique_ptr<FormView> view_;
    EventGate gate_;
};
