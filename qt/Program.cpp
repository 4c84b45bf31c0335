#include "qt/Program.h"

Program::Program(QtHost& host)
    : host_(host),
      window_(host),
      view_(window_.form, [this](const Event& event) { Raise(event); }) {
    host_.SetDialogParent(&view_);
    host_.SetBeforeModal([this] { view_.Render(); });
    // Closing the window ends the program; no handler runs for it.
    view_.SetCloseHandler([this] { host_.EndProgram(); });
}

Program::~Program() {
    // The host may outlive the window; it must not draw a window that is gone.
    host_.SetBeforeModal(nullptr);
    host_.SetDialogParent(nullptr);
}

bool Program::Start() {
    Raise({EventKind::Load, "Form1"});
    if (host_.ProgramEnded()) {
        return false;
    }
    view_.show();
    return true;
}

void Program::Raise(const Event& event) {
    gate_.Raise(window_, event, view_);
}
