#pragma once

#include <cstdint>
#include <string_view>

// The number at the start of a text: an optional sign, digits and "." as the decimal point
// whatever the locale; blanks, tabs and line feeds are skipped anywhere in it. 0 when there
// is none. Rounded half to even; a number beyond the 16-bit range gives the nearest end of
// the range.
int16_t TextToInteger(std::string_view text);
