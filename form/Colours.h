#pragma once

#include <cstdint>
#include <optional>

#include "form/Form.h"

// How the designed colours look on every screen, whatever the host.

struct Rgb24 {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb24&, const Rgb24&) = default;
};

// &H00BBGGRR& as red, green and blue. The system colours that the window uses are those of the
// classic Windows scheme, on every platform: COLOR_HIGHLIGHTTEXT white, COLOR_INACTIVECAPTIONTEXT
// light grey. Any other system colour gives nothing: the control keeps the host's colour for
// its kind.
std::optional<Rgb24> DesignedRgb(VbColor color);

// The ring around the control that has the keyboard focus, drawn on the window just outside the
// control, so that it covers nothing of the control's caption: an outer band in the white of
// the window's labels (COLOR_HIGHLIGHTTEXT), which stands out on the green window and on the
// red one, and an inner line in black, which parts the ring from a white box or a light button.
// Widths in pixels at 96 DPI.
struct FocusRingLook {
    Rgb24 outer;
    Rgb24 inner;
    int outerWidth = 0;
    int innerWidth = 0;
    int Width() const { return outerWidth + innerWidth; }
};
FocusRingLook DesignedFocusRing();
