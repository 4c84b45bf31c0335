#pragma once

#include <string>

#include "form/Window.h"
#include "tests/support/ScriptedHost.h"
#include "window/Dispatch.h"

// The program as a test drives it: a scripted host, the window, and events raised the way
// the host raises them.
struct Harness {
    ScriptedHost host;
    Window window{host};
    Form& form = window.form;

    void Load() { Dispatch(window, {EventKind::Load, "Form1"}); }
    void Click(const std::string& name) { Dispatch(window, {EventKind::Click, name}); }
    void Tick() { Dispatch(window, {EventKind::Timer, "Timer1"}); }

    // A user's edit: the new text goes into the box first, then its Change is raised.
    void Type(const std::string& box, const std::string& text) {
        window.form.Find(box)->Text = text;
        Dispatch(window, {EventKind::Change, box});
    }

    // Moves the scripted clock on.
    void AdvanceSeconds(double seconds) { host.now += seconds / 86400.0; }
};
