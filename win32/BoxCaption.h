#pragma once

#include "win32/WindowsApi.h"

// Boxes whose caption and text show whole, over the program's window: a box narrower than its
// caption in the caption font is widened, its contents moved along to stay centred; a text
// control with no room to spare for its text in its own font is widened, and the box with it;
// the box is centred over the window that owns it (Wine and Windows centre it on the screen).

// Widens that box, where needed, to its caption and its text, and centres it over its owner.
void FitToCaption(HWND box);

// While it lives, every message box that this thread opens is fitted to its caption when it
// first shows, and centred over its owner.
class CaptionFittedBoxes {
  public:
    CaptionFittedBoxes();
    ~CaptionFittedBoxes();
    CaptionFittedBoxes(const CaptionFittedBoxes&) = delete;
    CaptionFittedBoxes& operator=(const CaptionFittedBoxes&) = delete;

  private:
    HHOOK hook_;
};

// The box (a dialog window) of this thread that is on the screen, or nullptr.
HWND ShownBox();

// The static control that shows a box's text (not its icon), or nullptr.
HWND BoxTextControl(HWND box);
