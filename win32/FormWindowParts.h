#pragma once

// What the files of FormWindow share: the window's class, the ids of its children and menu
// commands, its timer, and which controls lie behind the others.

#include "win32/WindowsApi.h"

#include "form/Form.h"

namespace form_window {

constexpr const wchar_t* kFormClass = L"ClassroomTestForm";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExtendedStyle = 0;
constexpr int kFirstControlId = 100;
constexpr int kFirstMenuId = 1000;
constexpr UINT_PTR kTimerId = 1;
constexpr int kIconResource = 1;

inline bool LiesBehind(const Control& control) {
    return control.Kind == ControlKind::Label || control.Kind == ControlKind::Shape;
}

// What a frame holds lies on the window beside the frame, in front of it, as the controls of a
// group box do in Windows' own dialogs: a control inside a group box window would be drawn in
// the group box's font under Wine. The frame that holds the control, or nullptr.
inline const Control* HoldingFrame(const Control& control, FormModel& form) {
    if (control.Container.empty()) {
        return nullptr;
    }
    const Control* container = form.Find(control.Container);
    return container && container->Kind == ControlKind::Frame ? container : nullptr;
}

}  // namespace form_window
