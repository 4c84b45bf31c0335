#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number at the start of a text: an optional sign, digits and "." as the decimal point
// whatever the locale; blanks, tabs and line feeds are skipped anywhere in it. 0 when there
// is none. Rounded half to even; a number beyond the 16-bit range gives the nearest end of
// the range.
int16_t TextToInteger(std::string_view text);

// The count and its noun in the form that Russian gives it after that count: the form after 1
// ("результат"), after 2 to 4 ("результата") and after 5 and more ("результатов"), as in
// "1 результат", "22 результата", "11 результатов", "101 результат".
std::string CountedNoun(long long count, std::string_view one, std::string_view few,
                        std::string_view many);
