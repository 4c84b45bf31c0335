#include "win32/EditorProgram.h"

EditorProgram::EditorProgram(Win32Host& host)
    : host_(host),
      window_(host),
      view_(
          window_.form, [this](const Event& event) { Raise(event); }, IsEditorEvent) {
    host_.SetBeforeModal([this] { view_.Render(); });
    view_.SetCloseHandler([this] { host_.EndProgram(); });
}

EditorProgram::~EditorProgram() {
    host_.SetBeforeModal(nullptr);
    host_.SetDialogOwner(nullptr);
}

int EditorProgram::Run() {
    Raise({EventKind::Load, "Form2"});
    view_.Show();
    host_.SetDialogOwner(view_.Handle());
    return view_.RunMessageLoop();
}

void EditorProgram::Raise(const Event& event) {
    gate_.Raise(window_, event, view_);
}
