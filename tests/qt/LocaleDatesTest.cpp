/*
 * Checks how a date-time is written with a locale's short date and its long time without the zone,
 * from the whole text down to the pattern. Whole texts from LocaleDates are compared with fixed
 * strings. LocaleTimes, which takes a time format apart and appends the time to a string, is
 * compared with QLocale::toString for the same format, so the toolkit is the reference there.
 * WithoutTimeZone is checked directly on patterns.
 */
#include <gtest/gtest.h>

#include <QTime>

#include "host/OleDate.h"
#include "qt/LocaleDates.h"

namespace {

// One date-time written in one locale, as Qt writes the locale's short date and long time.
struct LocaleCase {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores,
    // and it must be unique within the suite.
    const char* name;
    const char* locale;
    CivilDateTime when;
    const char* expected;
};

class LocaleDatesTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleDatesTest, WritesTheLocalesShortDateAndLongTimeWithoutZone) {
    const LocaleCase& row = GetParam();
    EXPECT_EQ(LocaleDates(QLocale(row.locale)).Write(ToOleDate(row.when)), row.expected);
}

// An hour past noon and one-digit minutes and seconds: 14:05:09 shows both the change to 2 PM and
// the leading zeros.
constexpr CivilDateTime kAfternoon{2026, 12, 31, 14, 5, 9};
constexpr CivilDateTime kMorning{2026, 3, 4, 8, 0, 1};

// Two values shorten the text. A time of midnight leaves the date alone, and 1899-12-30, day zero
// of an OLE date, leaves the time alone, so {1899, 12, 30, 8, 0, 1} gives "08:00:01" in Russian.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleDatesTest,
    testing::Values(
        LocaleCase{"Russian", "ru_RU", kAfternoon, "31.12.2026 14:05:09"},
        LocaleCase{"RussianMidnightDateAlone", "ru_RU", {2026, 12, 31, 0, 0, 0}, "31.12.2026"},
        LocaleCase{"RussianDayZeroTimeAlone", "ru_RU", {1899, 12, 30, 8, 0, 1}, "08:00:01"},
        // LANG=C and no LANG at all: the month by its name.
        LocaleCase{"PosixMonthName", "C", kAfternoon, "31 Dec 2026 14:05:09"},
        LocaleCase{"AmericanPm", "en_US", kAfternoon, "12/31/26 2:05:09 PM"},
        LocaleCase{"AmericanAm", "en_US", kMorning, "3/4/26 8:00:01 AM"},
        LocaleCase{"AmericanDayZeroTimeAlone", "en_US", {1899, 12, 30, 8, 0, 1}, "8:00:01 AM"},
        LocaleCase{"CanadianFrenchQuotedText", "fr_CA", kAfternoon, "2026-12-31 14 h 05 min 09 s"},
        LocaleCase{"BulgarianQuotedText", "bg_BG", kAfternoon, "31.12.26 г. 14:05:09 ч."},
        LocaleCase{"KoreanPmInItsWords", "ko_KR", kAfternoon, "26. 12. 31. 오후 2시 5분 9초"},
        LocaleCase{"KoreanAmInItsWords", "ko_KR", kMorning, "26. 3. 4. 오전 8시 0분 1초"},
        LocaleCase{"ChineseZoneFirst", "zh_CN", kMorning, "2026/3/4 08:00:01"},
        LocaleCase{"ArabicDigitsAndMarks", "ar_EG", kMorning,
                   "\u0664\u200f/\u0663\u200f/\u0662\u0660\u0662\u0666 "
                   "\u0668:\u0660\u0660:\u0660\u0661 \u0635"}),
    [](const auto& info) { return info.param.name; });

// A listing writes one date after another with the same writer, most of them of the day before.
TEST(LocaleDatesInTurn, EachDateTimeIsWrittenAsItsOwn) {
    // One writer serves all the calls, so nothing kept from an earlier date may show in a later
    // one. The order tries the same day twice, another day, a time alone, a date alone, and then a
    // value already written.
    const LocaleDates dates(QLocale("ru_RU"));
    const auto write = [&dates](CivilDateTime when) { return dates.Write(ToOleDate(when)); };
    EXPECT_EQ(write(kAfternoon), "31.12.2026 14:05:09");
    EXPECT_EQ(write({2026, 12, 31, 14, 8, 26}), "31.12.2026 14:08:26");
    EXPECT_EQ(write(kMorning), "04.03.2026 08:00:01");
    EXPECT_EQ(write({1899, 12, 30, 8, 0, 1}), "08:00:01");
    EXPECT_EQ(write({2026, 12, 31, 0, 0, 0}), "31.12.2026");
    EXPECT_EQ(write(kMorning), "04.03.2026 08:00:01");
}

// Midnight and noon (the 12-hour clock's 12), one-digit minutes and seconds, the afternoon, the
// day's last second.
const QTime kTimes[] = {QTime(0, 0, 0), QTime(0, 5, 9), QTime(12, 0, 0), QTime(13, 45, 7),
                        QTime(23, 59, 59)};

// Append adds to the string it is given, so starting from an empty one leaves just the time.
std::string Written(const LocaleTimes& times, QTime time) {
    std::string out;
    times.Append(out, time.hour(), time.minute(), time.second());
    return out;
}

// Every locale the toolkit knows: its zone-free long time taken apart gives what the toolkit
// writes, digits, AM/PM words and quoted text alike.
TEST(LocaleTimesOfEveryLocale, WriteWhatTheToolkitWrites) {
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_GT(locales.size(), 100);
    for (const QLocale& locale : locales) {
        // The same format goes to both sides, so a difference can only come from how the fields
        // are written.
        const QString format = LongTimeWithoutZone(locale);
        const LocaleTimes times(locale, format);
        // Checked apart from the text, because a format that was not taken apart can still be
        // written correctly, as the zone row of the next suite expects.
        EXPECT_TRUE(times.TakenApart()) << locale.name().toStdString();
        for (const QTime time : kTimes) {
            EXPECT_EQ(Written(times, time), locale.toString(time, format).toStdString())
                << locale.name().toStdString() << " \"" << format.toStdString() << "\" at "
                << time.toString().toStdString();
        }
    }
}

// Formats no locale uses today, each field as the toolkit reads it, in locales of ASCII digits,
// of other digits and of AM/PM words.
struct TimeFormat {
    const char* name;
    const char* format;
    // Where this is false the text must still equal the toolkit's; only the way it is produced
    // differs.
    bool takenApart;
};

class LocaleTimesFormatTest : public testing::TestWithParam<TimeFormat> {};

TEST_P(LocaleTimesFormatTest, WritesWhatTheToolkitWrites) {
    const QString format = QString::fromUtf8(GetParam().format);
    // Besides Latin, Arabic and Korean this takes in ccp, Chakma, whose digits lie outside the
    // Basic Multilingual Plane and need two UTF-16 units each.
    for (const char* name : {"en_US", "ar_EG", "ko_KR", "C", "ccp"}) {
        const QLocale locale(name);
        const LocaleTimes times(locale, format);
        EXPECT_EQ(times.TakenApart(), GetParam().takenApart) << name;
        for (const QTime time : kTimes) {
            EXPECT_EQ(Written(times, time), locale.toString(time, format).toStdString())
                << name << " at " << time.toString().toStdString();
        }
    }
}

// An unquoted AM/PM marker anywhere turns h into the 12-hour clock but leaves HH alone: "a HH
// h:mm" at 13:45:07 in en_US gives "pm 13 1:45". A quoted one is plain text, so "h 'AP' m" gives
// "13 AP 45". A run longer than two letters is read as two fields, so sss at 7 seconds gives
// "077".
INSTANTIATE_TEST_SUITE_P(
    Formats, LocaleTimesFormatTest,
    testing::Values(TimeFormat{"LongRunsSplit", "hhh:mmm:sss HHH", true},
                    TimeFormat{"MarkerCases", "h A a AP ap Ap aP", true},
                    TimeFormat{"MarkerMakesTwelveHoursWherever", "a HH h:mm", true},
                    TimeFormat{"QuotedMarkerKeepsTwentyFourHours", "h 'AP' m", true},
                    TimeFormat{"Quotes", "H 'o''clock' '' 'open", true},
                    TimeFormat{"Milliseconds", "ss.zzz s.z", true},
                    TimeFormat{"OtherLettersAsThemselves", "d M y ё H", true},
                    TimeFormat{"ZoneWrittenByTheLocale", "HH:mm t", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Pattern {
    const char* rowName;
    const char* pattern;
    const char* withoutZone;
};

class TimeZoneTest : public testing::TestWithParam<Pattern> {};

// Removing the letter alone would leave a stray space, comma or pair of brackets, so "h:mm:ss AP,
// t" has to end at AP.
TEST_P(TimeZoneTest, TheZoneFieldGoesWithWhatFramesIt) {
    EXPECT_EQ(WithoutTimeZone(GetParam().pattern), GetParam().withoutZone);
}

// The zone may stand first, as in "tttt HH:mm:ss", and then the space after it goes. A t inside
// quotes is text and stays: "H 'ut' mm t" loses only its last field.
INSTANTIATE_TEST_SUITE_P(Patterns, TimeZoneTest,
                         testing::Values(Pattern{"Russian", "HH:mm:ss t", "HH:mm:ss"},
                                         Pattern{"American", "h:mm:ss AP t", "h:mm:ss AP"},
                                         Pattern{"LongZoneFirst", "tttt HH:mm:ss", "HH:mm:ss"},
                                         Pattern{"NoZone", "HH:mm:ss", "HH:mm:ss"},
                                         Pattern{"QuotedLetterKept", "H 'ut' mm t", "H 'ut' mm"},
                                         Pattern{"InBrackets", "HH:mm:ss (t)", "HH:mm:ss"},
                                         Pattern{"InSquareBrackets", "APh:mm:ss [t]", "APh:mm:ss"},
                                         Pattern{"AfterAComma", "h:mm:ss AP, t", "h:mm:ss AP"},
                                         Pattern{"QuotedTextThenBrackets", "'Klock' H.mm:ss (t)",
                                                 "'Klock' H.mm:ss"}),
                         [](const auto& info) { return std::string(info.param.rowName); });

}  // namespace
