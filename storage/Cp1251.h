#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// A character of a text that Windows-1251 cannot hold: its code point (U+FFFD for a byte of
// malformed UTF-8) and its bytes in the text.
struct UnheldCharacter {
    char32_t code;
    std::string utf8;
    friend bool operator==(const UnheldCharacter&, const UnheldCharacter&) = default;
};

// The characters of the text that Windows-1251 cannot hold, each once (every malformed byte
// one U+FFFD), in the order in which they first come.
std::vector<UnheldCharacter> UnheldCharacters(std::string_view utf8);

// The text without the characters that Windows-1251 cannot hold.
std::string WithoutUnheld(std::string_view utf8);
