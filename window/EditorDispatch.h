#pragma once

#include "window/Dispatch.h"

struct EditorWindow;

// The test editor's one router: each event of its window to its one handler.
void Dispatch(EditorWindow& window, const Event& event);

// True when the editor handles this event (the host raises only those).
bool IsEditorEvent(const Event& event);
