#include <gtest/gtest.h>

#include <string>

#include "host/DateText.h"
#include "host/OleDate.h"

namespace {

TEST(OleDate, CountsDaysFromTheEpoch) {
    EXPECT_DOUBLE_EQ(ToOleDate({1899, 12, 30, 0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(ToOleDate({1899, 12, 31, 12, 0, 0}), 1.5);
    EXPECT_DOUBLE_EQ(ToOleDate({1900, 3, 1, 0, 0, 0}), 61.0);
    EXPECT_DOUBLE_EQ(ToOleDate({2026, 12, 31, 12, 0, 0}), 46387.5);
}

TEST(OleDate, RoundTripsToTheSecond) {
    const CivilDateTime when{2026, 2, 28, 23, 59, 59};
    const CivilDateTime back = FromOleDate(ToOleDate(when));
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 28);
    EXPECT_EQ(back.hour, 23);
    EXPECT_EQ(back.minute, 59);
    EXPECT_EQ(back.second, 59);
}

TEST(OleDate, AddMinutesKeepsWholeSecondsAndGoesBothWays) {
    const double noon = ToOleDate({2026, 12, 31, 12, 0, 0});
    EXPECT_EQ(AddMinutes(noon, 0), noon);
    EXPECT_EQ(AddMinutes(noon, 10), ToOleDate({2026, 12, 31, 12, 10, 0}));
    EXPECT_EQ(AddMinutes(noon, -90), ToOleDate({2026, 12, 31, 10, 30, 0}));
    EXPECT_EQ(AddMinutes(noon, 720), ToOleDate({2027, 1, 1, 0, 0, 0}));
    EXPECT_LT(AddMinutes(noon, -1), noon);
}

struct TextCase {
    const char* name;
    double date;
    const char* expected;
};
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class DateToTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(DateToTextTest, WritesTheRussianShortDateAndLongTime) {
    EXPECT_EQ(DateToText(GetParam().date, kRussianDatePattern, kRussianTimePattern),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateToTextTest,
    testing::Values(
        TextCase{"DateAndTime", ToOleDate({2026, 12, 31, 14, 5, 9}), "31.12.2026 14:05:09"},
        TextCase{"MidnightGivesTheDateAlone", ToOleDate({2026, 1, 2, 0, 0, 0}), "02.01.2026"},
        TextCase{"DayZeroGivesTheTimeAlone", 0.75, "18:00:00"},
        TextCase{"ZeroGivesMidnightTime", 0.0, "00:00:00"},
        TextCase{"DayOne", 1.5, "31.12.1899 12:00:00"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(DateToText, FollowsOtherPatterns) {
    const double when = ToOleDate({2026, 3, 4, 15, 6, 7});
    EXPECT_EQ(DateToText(when, "M/d/yy", "h:mm:ss AP"), "3/4/26 3:06:07 PM");
    EXPECT_EQ(DateToText(when, "yyyy-MM-dd", "HH:mm:ss"), "2026-03-04 15:06:07");
}

}  // namespace
