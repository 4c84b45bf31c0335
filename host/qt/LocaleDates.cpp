/*
 * Writes OLE Automation dates as text in the formats of one locale. The constructor settles both
 * formats; Write splits the number, formats day and time, and joins the parts that PartsToWrite
 * asks for. The day's text is kept between calls in mutable members, so one object must not be
 * used from two threads at once.
 */
#include "host/qt/LocaleDates.h"

#include <QDate>
#include <QTime>

#include "host/DateText.h"
#include "host/OleDate.h"
#include "host/qt/QtText.h"

LocaleDates::LocaleDates(const QLocale& locale)
    : locale_(locale),
      dateFormat_(locale.dateFormat(QLocale::ShortFormat)),
      timeFormat_(
          ToQString(WithoutTimeZone(locale.timeFormat(QLocale::LongFormat).toStdString()))) {}

std::string LocaleDates::Write(double oleDate) const {
    const CivilDateTime when = FromOleDate(oleDate);
    const QDate day(when.year, when.month, when.day);
    if (day != lastDay_) {
        lastDate_ = locale_.toString(day, dateFormat_);
        lastDay_ = day;
    }
    const QString& date = lastDate_;
    const QString time = locale_.toString(QTime(when.hour, when.minute, when.second), timeFormat_);
    switch (PartsToWrite(when)) {
        case DateParts::DateOnly:
            return date.toStdString();
        case DateParts::TimeOnly:
            return time.toStdString();
        case DateParts::DateAndTime:
            break;
    }
    return (date + QLatin1Char(' ') + time).toStdString();
}

std::string WithoutTimeZone(std::string_view pattern) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted && c == 't') {
            // A run of the letter is one field and is skipped whole. In "HH:mm:ss t" the blank
            // before it goes; in "t HH:mm" nothing stands before it, so the blank after it goes.
            while (i + 1 < pattern.size() && pattern[i + 1] == 't') {
                ++i;
            }
            // One blank beside the field goes with it.
            if (!out.empty() && out.back() == ' ') {
                out.pop_back();
            } else if (i + 1 < pattern.size() && pattern[i + 1] == ' ') {
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}
