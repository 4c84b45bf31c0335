/*
 * Checks the conversion between calendar dates and OLE dates, which are doubles: the whole part
 * counts days from 30 December 1899 and the fraction is the time of day. It also covers adding
 * minutes to such a date and choosing whether the date, the time or both get written.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/OleDate.h"

namespace {

TEST(OleDate, CountsDaysFromTheEpoch) {
    EXPECT_DOUBLE_EQ(ToOleDate({1899, 12, 30, 0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(ToOleDate({1899, 12, 31, 12, 0, 0}), 1.5);
    // 1 January 1900 is day 2 and 1 February day 33; 28 days of February then give 61, as 1900 was
    // no leap year.
    EXPECT_DOUBLE_EQ(ToOleDate({1900, 3, 1, 0, 0, 0}), 61.0);
    EXPECT_DOUBLE_EQ(ToOleDate({2026, 12, 31, 12, 0, 0}), 46387.5);
}

TEST(OleDate, RoundTripsToTheSecond) {
    // A second is 1/86400 of a day and has no exact double, so cutting off instead of rounding
    // could give 58 seconds here.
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
    // The comparison is exact: the sum must be the very double ToOleDate gives, with no drift from
    // adding fractions of a day.
    EXPECT_EQ(AddMinutes(noon, 10), ToOleDate({2026, 12, 31, 12, 10, 0}));
    EXPECT_EQ(AddMinutes(noon, -90), ToOleDate({2026, 12, 31, 10, 30, 0}));
    EXPECT_EQ(AddMinutes(noon, 720), ToOleDate({2027, 1, 1, 0, 0, 0}));
    EXPECT_LT(AddMinutes(noon, -1), noon);
}

struct PartsCase {
    const char* name;
    double date;
    DateParts parts;
};

class PartsToWriteTest : public testing::TestWithParam<PartsCase> {};

TEST_P(PartsToWriteTest, LeavesOutAMidnightTimeAndADayZero) {
    EXPECT_EQ(PartsToWrite(FromOleDate(GetParam().date)), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartsToWriteTest,
    testing::Values(PartsCase{"DateAndTime", ToOleDate({2026, 12, 31, 14, 5, 9}),
                              DateParts::DateAndTime},
                    PartsCase{"MidnightGivesTheDateAlone", ToOleDate({2026, 1, 2, 0, 0, 0}),
                              DateParts::DateOnly},
                    PartsCase{"OneSecondPastMidnight", ToOleDate({2026, 1, 2, 0, 0, 1}),
                              DateParts::DateAndTime},
                    PartsCase{"DayZeroGivesTheTimeAlone", 0.75, DateParts::TimeOnly},
                    PartsCase{"ZeroGivesTheTimeAlone", 0.0, DateParts::TimeOnly},
                    PartsCase{"DayOne", 1.5, DateParts::DateAndTime}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
