#pragma once

#include "win32/WindowsApi.h"

// The ring around the control of a window that has the keyboard focus (form/Colours.h): a
// child window of the form in front of every control, shaped as the ring alone, through which
// the mouse reaches what lies below. It hides when the focus is in no control of the form.
class FocusRing {
  public:
    FocusRing() = default;
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // Makes the ring's window in the form, hidden.
    void Create(HWND form);
    // Puts the ring around `control` (a child of the form, shown), or hides it for nullptr;
    // widths scaled to `dpi`. Nothing is touched when the ring is already there.
    void Follow(HWND control, UINT dpi);
    // The control that the ring is around; nullptr while it is hidden.
    HWND Around() const { return around_; }
    HWND Handle() const { return ring_; }

  private:
    HWND form_ = nullptr;
    HWND ring_ = nullptr;
    HWND around_ = nullptr;
    RECT place_{};
    UINT dpi_ = 0;
};
