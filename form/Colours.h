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
