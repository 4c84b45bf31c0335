#pragma once

#include <string>
#include <string_view>

// The data files hold their texts in Windows-1251; the program works in UTF-8. These two
// conversions are the only place where the two meet.

// One byte per character. A character that Windows-1251 cannot hold becomes "?", and so does
// each byte of malformed UTF-8.
std::string Utf8ToCp1251(std::string_view utf8);

// Every byte reads as one character. Byte 98, which Windows-1251 leaves unassigned, reads as
// U+0098, so that any file reads and writes back byte for byte.
std::string Cp1251ToUtf8(std::string_view bytes);

// The text as a data file gives it back: what Windows-1251 cannot hold replaced by "?". A
// typed text compared with one read from a file is compared in this form.
std::string AsStoredText(std::string_view utf8);
