#pragma once

#include "win32/WindowsApi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/Form.h"
#include "win32/WicPicture.h"

// The child windows of the window's controls: one window class for each kind of control, made
// from the Control's designed properties and drawn from its run-time ones.

// What a control's window shows now, property by property, so that a rendering of a changed
// control touches only what changed in it.
struct ShownState {
    bool made = false;  // nothing shown yet: everything is put on at the first rendering
    bool visible = false;
    bool enabled = true;
    std::string caption;
    uint64_t itemsRevision = 0;
    int value = 0;
    int min = 0;
    int max = 0;
    PictureHandle picture;
    std::optional<VbColor> back;
    std::optional<VbColor> fore;
};

// What the picture box draws: the picture from the top-left corner of its inside, one pixel of
// the picture to one pixel at 96 DPI, on the background colour.
struct PictureBoxState {
    std::shared_ptr<const Win32Picture> picture;
    COLORREF back = RGB(255, 255, 255);
    UINT dpi = 96;
};

// Registers the window classes of the picture box and the shape; once per process.
void RegisterControlClasses(HINSTANCE instance);

// The window of a control in its container, hidden until it is rendered; nullptr for the
// timer, which has none. The picture box takes its state, which must outlive it.
HWND MakeControlWindow(const Control& control, HWND container, int id, PictureBoxState* picture);

// True for the kinds of control that take the keyboard focus.
bool TakesFocus(const Control& control);

// Puts the control's run-time properties onto its window where they differ from what it
// shows; it is enabled and shown only where its container is too. A text box is given the
// model's text only when its own differs.
void RenderControlWindow(const Control& control, HWND window, ShownState& shown,
                         bool containerEnabled, bool containerVisible);

// Puts the current line of a list box on the clipboard, as text; nothing when there is none.
void CopyCurrentLine(HWND list, HWND owner);

// The text that the user has left in a text box.
std::string WindowText(HWND window);
// The same as the model holds it: a box of several lines with its lines separated by "\n".
std::string BoxText(HWND window, const Control& control);
// The list box's chosen line, -1 for none.
int ChosenLine(HWND list);
