/*
 * Joins the editor's model, its view and the host: events from the view and the Load from Start
 * take the same Raise into the gate.
 */
#include "qt/EditorProgram.h"

EditorProgram::EditorProgram(QtHost& host)
    : host_(host),
      window_(host),
      view_(
          window_.form, [this](const Event& event) { Raise(event); }, IsEditorEvent) {
    host_.SetDialogParent(&view_);
    host_.SetBeforeModal([this] { view_.Render(); });
    view_.SetCloseHandler([this] { host_.EndProgram(); });
}

EditorProgram::~EditorProgram() {
    // The host is used after this object, so it must not keep pointers into the view.
    host_.SetBeforeModal(nullptr);
    host_.SetDialogParent(nullptr);
}

void EditorProgram::Start() {
    Raise({EventKind::Load, "Form2"});
    view_.show();
}

void EditorProgram::Raise(const Event& event) {
    gate_.Raise(window_, event, view_);
}
