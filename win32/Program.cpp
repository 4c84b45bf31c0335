#include "win32/Program.h"

Program::Program(Win32Host& host)
    : host_(host),
      window_(host),
      view_(window_.form, [this](const Event& event) { Raise(event); }) {
    host_.SetBeforeModal([this] { view_.Render(); });
    // The window is made, hidden, while the first box of the start (the sign-in prompt) waits
    // for the user, and is shown at once when the start is over.
    host_.SetWhileBoxWaits([this] { view_.Create(); });
    // Closing the window ends the program; no handler runs for it.
    view_.SetCloseHandler([this] { host_.EndProgram(); });
}

Program::~Program() {
    // The host may outlive the window; it must not draw a window that is gone.
    host_.SetBeforeModal(nullptr);
    host_.SetWhileBoxWaits(nullptr);
    host_.SetDialogOwner(nullptr);
}

bool Program::Start() {
    Raise({EventKind::Load, "Form1"});
    if (host_.ProgramEnded()) {
        return false;
    }
    view_.Show();
    host_.SetDialogOwner(view_.Handle());
    return true;
}

int Program::Run() {
    return view_.RunMessageLoop();
}

void Program::Raise(const Event& event) {
    gate_.Raise(window_, event, view_);
}
