#pragma once

#include <string>

#include "form/EditorForm.h"
#include "host/Host.h"
#include "maker/QuestionFile.h"
#include "storage/Storage.h"

// The test editor: its window, the ten questions as the teacher edits them, and the services
// it uses. Every handler takes the EditorWindow and runs to its end.
struct EditorWindow {
    explicit EditorWindow(Host& host) : host(host), form(DesignedEditorForm()), storage(host) {}

    Host& host;
    EditorForm form;
    Storage storage;  // the password file is read through its file handle
    std::string StoredPassword;

    // The ten questions. Each holds eight answers while it is edited, the empty boxes too; a
    // question is cut to its filled answers only when it is drawn or written.
    QuestionSet Questions;
    int QuestionNo = 0;  // the question in the boxes, 1..10; 0 until the test is open
};
