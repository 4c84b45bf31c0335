/*
 * Tests the conversion between UTF-8 and the one-byte code page 1251 in which texts are stored.
 * One table checks pairs in both directions, another checks input that the code page cannot hold,
 * and a round trip covers the 256 byte values. The remaining tests tie UnheldCharacters and
 * WithoutUnheld to the converter, so that what is reported as lost matches what would be written
 * as "?".
 */
#include "storage/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SlotBuilder.h"

namespace {

struct Conversion {
    const char* name;
    std::string utf8;
    // Bytes in upper-case hex separated by spaces, the form ToHex gives, so a mismatch stays
    // readable.
    std::string cp1251Hex;
};

class Cp1251Both : public testing::TestWithParam<Conversion> {};

TEST_P(Cp1251Both, ConvertsBothWays) {
    const Conversion& row = GetParam();
    EXPECT_EQ(ToHex(Utf8ToCp1251(row.utf8)), row.cp1251Hex);
    EXPECT_EQ(Cp1251ToUtf8(Slot().Hex(row.cp1251Hex).Fields()), row.utf8);
}

// The ZeroByte row passes the length 3 explicitly, because a string built from the literal alone
// would end at the zero. Byte 98 has no character of its own and is read as U+0098, which keeps
// the conversion reversible.
INSTANTIATE_TEST_SUITE_P(
    Characters, Cp1251Both,
    testing::Values(Conversion{"Ascii", "Ab 1-9", "41 62 20 31 2D 39"},
                    Conversion{"CapitalsAToZe", "АБВГДЕЖЗ", "C0 C1 C2 C3 C4 C5 C6 C7"},
                    Conversion{"SmallLettersEnd", "эюя", "FD FE FF"},
                    Conversion{"Yo", "Ёё", "A8 B8"},
                    Conversion{"NumeroAndQuotes", "№«»", "B9 AB BB"},
                    Conversion{"EuroAndDashes", "€–—", "88 96 97"},
                    Conversion{"UkrainianAndBelarusian", "ЇїІіЎўҐґЄє",
                               "AF BF B2 B3 A1 A2 A5 B4 AA BA"},
                    Conversion{"NoBreakSpace", "\u00A0", "A0"},
                    Conversion{"ZeroByte", std::string("a\0b", 3), "61 00 62"},
                    Conversion{"UnassignedByteReadsAsC1Control", "\u0098", "98"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Unmappable {
    const char* name;
    std::string utf8;
    std::string cp1251;
};

class Cp1251Unmappable : public testing::TestWithParam<Unmappable> {};

TEST_P(Cp1251Unmappable, BecomesOneQuestionMarkPerCharacter) {
    EXPECT_EQ(Utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

// A valid character gives one mark however long it is: the four-byte emoji becomes a single "?".
// Malformed input is counted by bytes in the last rows: the overlong pair C0 AF gives two marks,
// the encoded surrogate three.
INSTANTIATE_TEST_SUITE_P(Characters, Cp1251Unmappable,
                         testing::Values(Unmappable{"GermanSharpS", "Straße", "Stra?e"},
                                         Unmappable{"Chinese", "中文a", "??a"},
                                         Unmappable{"EmojiOfFourBytes", "я😀я", "\xFF?\xFF"},
                                         Unmappable{"GreekBetweenCyrillic", "Аλ", "\xC0?"},
                                         Unmappable{"MalformedLeadByte",
                                                    "a\xFF"
                                                    "b",
                                                    "a?b"},
                                         Unmappable{"TruncatedSequence", "a\xD0", "a?"},
                                         Unmappable{"OverlongSlash", "\xC0\xAF", "??"},
                                         Unmappable{"Surrogate", "\xED\xA0\x80", "???"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards stored data: a text read from a file and written again must not change a single byte,
// unassigned ones included.
TEST(Cp1251, EveryByteReadsAndWritesBackUnchanged) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, TextAsStoredKeepsWhatTheFileHoldsAndMarksWhatItCannot) {
    EXPECT_EQ(AsStoredText("Пароль-№1 «ok»"), "Пароль-№1 «ok»");
    EXPECT_EQ(AsStoredText("pässwört"), "p?ssw?rt");
}

// Encodes by the size of the code point, six bits to each trailing byte. U+04D9 takes the two-byte
// branch: 0xC0 | 0x13 is D3 and 0x80 | 0x19 is 99. Surrogates are not rejected here, so the caller
// has to leave them out.
std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// The characters told as unheld are exactly those that the file would keep as "?".
TEST(Cp1251, UnheldCharactersAreThoseWrittenAsQuestionMarks) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::string text = Utf8Of(c);
        // The question mark itself is excluded, since it is written as "?" without any loss.
        const bool unheld = c != '?' && Utf8ToCp1251(text) == "?";
        const std::vector<UnheldCharacter> told = UnheldCharacters(text);
        // An assertion that stops at the first wrong character, where a softer check could print a
        // failure for over a million of them.
        ASSERT_EQ(told.size(), unheld ? 1u : 0u) << "U+" << std::hex << static_cast<unsigned>(c);
        if (unheld) {
            ASSERT_EQ(told[0], (UnheldCharacter{c, text}));
        }
        ASSERT_EQ(WithoutUnheld(text), unheld ? "" : text);
    }
}

TEST(Cp1251, UnheldCharactersAreToldOnceInTheOrderTheyCome) {
    // The literal is split before "b" because a hex escape would otherwise take that letter as
    // another digit.
    const std::string text =
        "ә Ї ә \xF0\x9F\x98\x80 a\xD0\xFF"
        "b «ok» ұ";
    // The second ә is not repeated. The stray bytes D0 and FF both count as U+FFFD, so they make
    // one entry, which keeps the bytes of the first.
    const std::vector<UnheldCharacter> expected = {
        {0x04D9, "ә"}, {0x1F600, "\xF0\x9F\x98\x80"}, {0xFFFD, "\xD0"}, {0x04B1, "ұ"}};
    EXPECT_EQ(UnheldCharacters(text), expected);
    // Only the unheld characters go; the spaces around them stay, hence three in a row before
    // "ab".
    EXPECT_EQ(WithoutUnheld(text), " Ї   ab «ok» ");
}

}  // namespace
