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
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (view_.TakeKey(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void EditorProgram::Raise(const Event& event) {
    switch (gate_.Pass(window_, event)) {
        case AfterEvent::Render:
            view_.Render();
            break;
        case AfterEvent::Hide:
            view_.Hide();
            break;
        case AfterEvent::Nothing:
            break;
    }
}
