/*
 * Checks Wrap by rules instead of stored results: each case's text is wrapped at 14 pixels, and
 * the lines are walked along the text to see that nothing is lost and no line ends too early. The
 * texts run from a few characters to a hundred thousand.
 */
#include "maker/Typeface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WrapCase {
    std::string name;
    std::u32string text;  // words separated by single spaces
    int width;
};

void PrintTo(const WrapCase& row, std::ostream* out) {
    *out << row.name;
}

// The separator goes between pieces, not at the ends: three times "и" with a space gives "и и и".
// Zero times gives an empty text.
std::u32string Repeated(std::u32string_view piece, int times, std::u32string_view between = U"") {
    std::u32string text;
    for (int i = 0; i < times; ++i) {
        text += i > 0 ? between : U"";
        text += piece;
    }
    return text;
}

std::vector<WrapCase> WrapCases() {
    return {
        {"Words", Repeated(U"очень длинный вопрос", 12, U" "), 300},
        {"WordLongerThanTheLine", U"Слово " + Repeated(U"ш", 500) + U" и ещё слова", 200},
        {"NarrowerThanOneCharacter", U"ШЩ Ж", 5},
        {"LineOfTenThousandCharacters", Repeated(U"ж", 10'000), 568},
        {"LineOfAHundredThousandCharacters", Repeated(U"ab", 50'000), 568},
        {"ManyShortWords", Repeated(U"и", 50'000, U" "), 568},
    };
}

class WrapTest : public testing::TestWithParam<WrapCase> {};

// Each line fits, unless it is one character; the lines give back the text, each break a
// space between words or a place inside a word; and no line could have taken more.
TEST_P(WrapTest, FillsEachLineAndLosesNothing) {
    const WrapCase& row = GetParam();
    const Typeface& face = RegularFace();
    constexpr int kPixels = 14;
    const std::vector<std::u32string> lines = Wrap(face, row.text, kPixels, row.width);
    ASSERT_FALSE(lines.empty());
    // Place in the source text up to which the lines so far account for it.
    size_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        ASSERT_FALSE(line.empty()) << "line " << i;
        EXPECT_TRUE(face.Width(line, kPixels) <= row.width || line.size() == 1) << "line " << i;
        ASSERT_EQ(row.text.substr(at, line.size()), line) << "line " << i;
        at += line.size();
        if (i + 1 == lines.size()) {
            break;
        }
        const bool atSpace = row.text[at] == U' ';
        at += atSpace ? 1 : 0;
        const std::u32string& next = lines[i + 1];
        // After a break at a space the next whole word must not fit: "Слово" followed by "и ещё"
        // is tried as "Слово и". Inside a word one more character is enough. A next line without
        // spaces is taken whole, since find gives npos.
        const std::u32string more =
            atSpace ? line + U' ' + next.substr(0, next.find(U' ')) : line + next.front();
        EXPECT_GT(face.Width(more, kPixels), row.width) << "line " << i << " could take more";
    }
    EXPECT_EQ(at, row.text.size());
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapTest, testing::ValuesIn(WrapCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
