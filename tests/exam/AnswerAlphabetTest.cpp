/*
 * Checks what JudgedAnswer makes of a stored answer. A text of exactly eight characters whose
 * fourth is a digit from 1 to 8 or a capital Cyrillic letter such as «З» is judged as that one
 * character; the table's other rows come back unchanged. Each row runs as a test of its own, named
 * by its first field.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "exam/AnswerAlphabet.h"

namespace {

struct StoredEntry {
    const char* name;
    std::string stored;
    std::string judged;
};
void PrintTo(const StoredEntry& row, std::ostream* out) {
    *out << row.name;
}

class JudgedAnswerOf : public testing::TestWithParam<StoredEntry> {};

TEST_P(JudgedAnswerOf, Entry) {
    EXPECT_EQ(JudgedAnswer(GetParam().stored), GetParam().judged);
}

// "ёёё1ёёёё" takes 15 bytes but eight characters, so its fourth character is "1" and that is the
// answer. Row names become test names: letters and digits only, no two alike.
INSTANTIATE_TEST_SUITE_P(
    Keys, JudgedAnswerOf,
    testing::Values(StoredEntry{"WrappedDigit", "#$%5&*()", "5"},
                    StoredEntry{"WrappedCapitalCyrillic", "abcЗdefg", "З"},
                    StoredEntry{"WrappedInCyrillicCharacters", "ёёё1ёёёё", "1"},
                    StoredEntry{"WrappedDigitEight", "...8....", "8"},
                    StoredEntry{"DigitNineIsNoWrappedAnswer", "abc9defg", "abc9defg"},
                    StoredEntry{"DigitZeroIsNoWrappedAnswer", "abc0defg", "abc0defg"},
                    StoredEntry{"LowercaseCyrillicIsNoWrappedAnswer", "abcжdefg", "abcжdefg"},
                    StoredEntry{"LatinCapitalIsNoWrappedAnswer", "abcAdefg", "abcAdefg"},
                    StoredEntry{"YoIsNoWrappedAnswer", "abcЁdefg", "abcЁdefg"},
                    StoredEntry{"SevenCharacters", "abc3efg", "abc3efg"},
                    StoredEntry{"NineCharacters", "abc3efghi", "abc3efghi"},
                    // Eight bytes but seven characters: counted in characters, not bytes.
                    StoredEntry{"EightBytesSevenCharacters", "abc3efЖ", "abc3efЖ"},
                    StoredEntry{"PlainLetter", "в", "в"},
                    StoredEntry{"PlainDigitTypedUnwrapped", "3", "3"},
                    StoredEntry{"Empty", "", ""}),
    [](const testing::TestParamInfo<StoredEntry>& info) { return std::string(info.param.name); });

}  // namespace
