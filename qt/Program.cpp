#include "qt/Program.h"

Program::Program(QtHost& host) : host_(host), window_(host) {
    host_.SetBeforeModal([this] {
        if (view_) {
            view_->Render();
        }
    });
    host_.SetWhileBoxWaits([this] { View(); });
}

Program::~Program() {
    // The host may outlive the window; it must not draw a window that is gone.
    host_.SetBeforeModal(nullptr);
    host_.SetWhileBoxWaits(nullptr);
    host_.SetDialogParent(nullptr);
}

FormView& Program::View() {
    if (!view_) {
        view_ =
            std::make_unique<FormView>(window_.form, [this](const Event& event) { Raise(event); });
        // Closing the window ends the program; no handler runs for it.
        view_->SetCloseHandler([this] { host_.EndProgram(); });
        view_->Render();
    }
    return *view_;
}

bool Program::Start() {
    Raise({EventKind::Load, "Form1"});
    host_.SetWhileBoxWaits(nullptr);
    if (host_.ProgramEnded()) {
        return false;
    }
    // A view made during the Load, behind its box, has not seen the rest of the Load.
    FormView& view = View();
    view.Render();
    view.show();
    host_.SetDialogParent(&view);
    return true;
}

void Program::Raise(const Event& event) {
    if (view_) {
        gate_.Raise(window_, event, *view_);
    } else {
        gate_.Pass(window_, event);
    }
}
