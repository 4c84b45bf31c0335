#include <gtest/gtest.h>

#include <string>

#include "host/Numbers.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    int16_t expected;
};
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

class TextToIntegerTest : public testing::TestWithParam<Case> {};

TEST_P(TextToIntegerTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(TextToInteger(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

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

}  // namespace
