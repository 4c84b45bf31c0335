#include <gtest/gtest.h>

#include <string>

#include "win32/WideText.h"

namespace {

struct Conversion {
    std::string utf8;
    std::wstring utf16;
};

// Each conversion is one call into room for the longest result: the texts whose result is
// longest for their length show that the room is enough.
TEST(WideText, ConvertsEveryKindOfCharacterBothWays) {
    const Conversion conversions[] = {
        {"", L""},
        {"Протокол тестирования", L"Протокол тестирования"},
        {"7.  Иванов Петр   Оценка-4", L"7.  Иванов Петр   Оценка-4"},
        {"abc", L"abc"},                        // one unit a byte: the widest
        {"\xE2\x82\xAC", L"\u20AC"},            // three bytes, one unit
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},  // four bytes, a surrogate pair
    };
    for (const Conversion& c : conversions) {
        EXPECT_EQ(Widen(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Narrow(c.utf16), c.utf8) << c.utf8;
        std::wstring kept = L"what the previous line left, longer than the next";
        WidenInto(c.utf8, kept);
        EXPECT_EQ(kept, c.utf16) << c.utf8;
    }
}

TEST(WideText, ReplacesWhatDoesNotDecode) {
    const std::string undecodable = std::string("a") + '\xFF' + 'b';
    EXPECT_EQ(Widen(undecodable), L"a\uFFFDb");
    EXPECT_EQ(Widen("\xFF\xFF\xFF"), L"\uFFFD\uFFFD\uFFFD");
    // A lone surrogate: one unit that becomes three bytes.
    EXPECT_EQ(Narrow(std::wstring(1, L'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
