/*
 * Runs two tables of cases: one reads a 16-bit integer out of text, the other puts a Russian noun
 * in the form its count calls for. A row carries its name, the input and the expected result. The
 * test body gets one row at a time through GetParam, and the lambda that closes each table makes
 * the row's name the last part of the test's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Numbers.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    int16_t expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then show the row's name instead of the bytes of the struct.
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

class TextToIntegerTest : public testing::TestWithParam<Case> {};

TEST_P(TextToIntegerTest, ReadsTheLeadingNumber) {
    // The quotes around the text make blanks and an empty input visible in a failure.
    EXPECT_EQ(TextToInteger(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Blanks, tabs and line ends are passed over, so "\t1\n5\r" reads as 15. Reading stops at the
// first character that can't continue the number: "1.2.9" is read as 1.2 and gives 1. Halves go to
// the even neighbour, 2.5 to 2 and 3.5 to 4. Results outside -32768 to 32767 clamp to the nearer
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToIntegerTest,
    testing::Values(Case{"Plain", "10", 10}, Case{"Empty", "", 0}, Case{"Letters", "abc", 0},
                    Case{"LeadingNumberThenText", "12abc", 12}, Case{"Negative", "-7", -7},
                    Case{"PlusSign", "+7", 7}, Case{"HalfToEvenDown", "2.5", 2},
                    Case{"HalfToEvenUp", "3.5", 4}, Case{"AboveHalf", "2.51", 3},
                    Case{"BelowHalf", "2.49", 2}, Case{"NegativeHalf", "-0.5", 0},
                    Case{"NegativeHalfOdd", "-1.5", -2}, Case{"BlanksInside", " 1 2", 12},
                    Case{"TabsAndLineFeeds", "\t1\n5\r", 15}, Case{"BlankAfterSign", "- 5", -5},
                    Case{"CommaIsNoPoint", "2,9", 2}, Case{"PointOnly", ".", 0},
                    Case{"FractionOnly", ".7", 1}, Case{"SecondPointStops", "1.2.9", 1},
                    Case{"TwoSigns", "+-5", 0}, Case{"SignAfterDigits", "5-3", 5},
                    Case{"Zero", "0", 0}, Case{"LargestValue", "32767", 32767},
                    Case{"SmallestValue", "-32768", -32768},
                    Case{"BeyondRangeClampsHigh", "99999", 32767},
                    Case{"BeyondRangeClampsLow", "-40000", -32768},
                    Case{"HugeNumber", std::string(400, '9'), 32767},
                    Case{"RoundsUpIntoRangeEnd", "32766.6", 32767}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct NounCase {
    const char* name;
    long long count;
    std::string expected;
};
void PrintTo(const NounCase& row, std::ostream* out) {
    *out << row.name;
}

class CountedNounTest : public testing::TestWithParam<NounCase> {};

TEST_P(CountedNounTest, TakesTheFormThatFollowsTheCount) {
    EXPECT_EQ(CountedNoun(GetParam().count, "результат", "результата", "результатов"),
              GetParam().expected);
}

// The last two digits are weighed before the last one: 11, 12 and 14 take the third form, as do
// 111 and 112, while 21 goes with 1, and 1002 with 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountedNounTest,
    testing::Values(NounCase{"Zero", 0, "0 результатов"}, NounCase{"One", 1, "1 результат"},
                    NounCase{"Two", 2, "2 результата"}, NounCase{"Four", 4, "4 результата"},
                    NounCase{"Five", 5, "5 результатов"}, NounCase{"Eleven", 11, "11 результатов"},
                    NounCase{"Twelve", 12, "12 результатов"},
                    NounCase{"Fourteen", 14, "14 результатов"},
                    NounCase{"TwentyOne", 21, "21 результат"},
                    NounCase{"TwentyTwo", 22, "22 результата"},
                    NounCase{"TwentyFive", 25, "25 результатов"},
                    NounCase{"HundredAndOne", 101, "101 результат"},
                    NounCase{"HundredAndEleven", 111, "111 результатов"},
                    NounCase{"HundredAndTwelve", 112, "112 результатов"},
                    NounCase{"ThousandAndTwo", 1002, "1002 результата"}),
    [](const testing::TestParamInfo<NounCase>& info) { return std::string(info.param.name); });

}  // namespace
