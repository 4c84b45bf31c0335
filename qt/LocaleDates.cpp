/*
 * Writes a date number as text in the locale's short date and its long time without the zone. The
 * time format is taken apart once, at construction, into literal texts and fields, so that a later
 * write only joins ready strings; a format that cannot be taken apart goes to the locale at each
 * write. LocaleDates::Write chooses date, time or both by PartsToWrite, and keeps the text of the
 * last day it wrote for the next call.
 */
#include "qt/LocaleDates.h"

#include <QDate>
#include <QTime>
#include <algorithm>

#include "host/OleDate.h"
#include "qt/QtText.h"

namespace {

// Quoted text from the quote at `i` on, as the toolkit reads it: '' is one quote, inside a
// quoted text as well as outside one; a text left open runs to the end of the format.
QString ReadQuoted(const QString& format, qsizetype& i) {
    // Leaves `i` just behind what was read: 'o''clock' gives o'clock, with `i` after the last
    // quote.
    ++i;
    if (i < format.size() && format[i] == u'\'') {
        ++i;
        return QStringLiteral("'");
    }
    QString text;
    while (i < format.size()) {
        if (format[i] != u'\'') {
            text += format[i++];
        } else if (i + 1 < format.size() && format[i + 1] == u'\'') {
            text += u'\'';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    return text;
}

qsizetype RepeatCount(const QString& format, qsizetype i) {
    qsizetype end = i + 1;
    while (end < format.size() && format[end] == format[i]) {
        ++end;
    }
    return end - i;
}

}  // namespace

LocaleTimes::LocaleTimes(const QLocale& locale, const QString& format)
    : locale_(locale), format_(format) {
    // Minutes run from 0 to 59, which covers hours and seconds too, so one pair of tables in the
    // locale's own digits serves all three fields.
    for (int n = 0; n < 60; ++n) {
        numbers_[n] = locale.toString(QTime(0, n), QStringLiteral("m")).toStdString();
        paddedNumbers_[n] = locale.toString(QTime(0, n), QStringLiteral("mm")).toStdString();
    }
    takenApart_ = TakeApart();
    // Taking apart may stop halfway, with some parts already stored; Append then leaves the whole
    // format to the locale.
    if (!takenApart_) {
        parts_.clear();
    }
}

// Reads the format as QLocale::toString(QTime, format) reads it: runs of one letter, at most
// two of h, H, m and s, A or a with a p after it or not, z or zzz; any other character stands
// for itself. Any A or a makes h the hour of a 12-hour clock.
bool LocaleTimes::TakeApart() {
    QString text;
    // Literal text gathers over several turns of the loop and becomes one part when a field or the
    // end of the format follows.
    const auto endText = [this, &text] {
        if (!text.isEmpty()) {
            parts_.push_back(Part{Field::Text, false, text.toStdString()});
            text.clear();
        }
    };
    const auto field = [this, &endText](Field which, bool padded) {
        endText();
        parts_.push_back(Part{which, padded, {}});
    };
    bool twelveHours = false;
    qsizetype i = 0;
    while (i < format_.size()) {
        if (format_[i] == u'\'') {
            text += ReadQuoted(format_, i);
            continue;
        }
        const QChar c = format_[i];
        qsizetype repeat = RepeatCount(format_, i);
        switch (c.unicode()) {
            case 'h':
            case 'H':
            case 'm':
            case 's':
                // Only the letters used are stepped over, so mmm is read as mm and then m: minute
                // 5 gives 055.
                repeat = std::min<qsizetype>(repeat, 2);
                field(c == u'h'   ? Field::Hour12
                      : c == u'H' ? Field::Hour
                      : c == u'm' ? Field::Minute
                                  : Field::Second,
                      repeat == 2);
                break;
            case 'A':
            case 'a': {
                repeat = i + 1 < format_.size() && format_[i + 1].toLower() == u'p' ? 2 : 1;
                field(Field::AmPm, false);
                const QString marker = format_.mid(i, repeat);
                // The marker has just two texts, so midnight and noon stand for all hours. They
                // are asked for with the format's own letters, which keeps their case.
                parts_.back().text = locale_.toString(QTime(0, 0), marker).toStdString();
                parts_.back().afternoon = locale_.toString(QTime(12, 0), marker).toStdString();
                twelveHours = true;
                break;
            }
            case 'z':
                // Whole seconds: the milliseconds are always zero.
                repeat = repeat >= 3 ? 3 : 1;
                // Two z are read as one z twice, four as zzz and then z.
                text += locale_.toString(QTime(0, 0), QString(repeat, u'z'));
                break;
            case 't':
                // A zone cannot be written from hour, minute and second alone, so such a format is
                // left to the locale.
                return false;
            default:
                text += QString(repeat, c);
                break;
        }
        i += repeat;
    }
    endText();
    // This has to wait for the end of the format, as the marker may come after the hour: in "h:mm
    // a" the h is stored before the a is seen.
    if (!twelveHours) {
        for (Part& part : parts_) {
            if (part.field == Field::Hour12) {
                part.field = Field::Hour;
            }
        }
    }
    return true;
}

void LocaleTimes::AppendNumber(std::string& out, int n, bool padded) const {
    out += padded ? paddedNumbers_[n] : numbers_[n];
}

void LocaleTimes::Append(std::string& out, int hour, int minute, int second) const {
    if (!takenApart_) {
        // The arguments must form a valid time here, and lie from 0 to 59 for the tables below.
        out += locale_.toString(QTime(hour, minute, second), format_).toStdString();
        return;
    }
    for (const Part& part : parts_) {
        switch (part.field) {
            case Field::Text:
                out += part.text;
                break;
            case Field::Hour:
                AppendNumber(out, hour, part.padded);
                break;
            case Field::Hour12:
                // 0 is 12 AM, 12 is 12 PM, 13 is 1 PM.
                AppendNumber(out, (hour + 11) % 12 + 1, part.padded);
                break;
            case Field::Minute:
                AppendNumber(out, minute, part.padded);
                break;
            case Field::Second:
                AppendNumber(out, second, part.padded);
                break;
            case Field::AmPm:
                out += hour < 12 ? part.text : part.afternoon;
                break;
        }
    }
}

// With the zone field removed, TakeApart meets no t outside quotes, so the times are written from
// parts.
LocaleDates::LocaleDates(const QLocale& locale)
    : locale_(locale),
      dateFormat_(locale.dateFormat(QLocale::ShortFormat)),
      times_(locale, LongTimeWithoutZone(locale)) {}

std::string LocaleDates::Write(double oleDate) const {
    const CivilDateTime when = FromOleDate(oleDate);
    const DateParts parts = PartsToWrite(when);
    std::string out;
    if (parts != DateParts::TimeOnly) {
        // Consecutive dates on one day format it only once. This const method changes the kept
        // day, so two threads must not call it on the same object at once.
        if (when.year != lastYear_ || when.month != lastMonth_ || when.day != lastDay_) {
            const QDate day(when.year, when.month, when.day);
            lastDate_ = locale_.toString(day, dateFormat_).toStdString();
            lastYear_ = when.year;
            lastMonth_ = when.month;
            lastDay_ = when.day;
        }
        if (parts == DateParts::DateOnly) {
            return lastDate_;
        }
        // Room for the blank and a usual time, so that appending them seldom has to grow the
        // string.
        out.reserve(lastDate_.size() + 32);
        out += lastDate_;
        out += ' ';
    }
    times_.Append(out, when.hour, when.minute, when.second);
    return out;
}

// Works on single bytes: the characters looked for are ASCII, which never occur inside a longer
// UTF-8 character. "HH:mm:ss (t)" loses the opening bracket, then skips the closing one, then
// drops the blank, which leaves "HH:mm:ss".
std::string WithoutTimeZone(std::string_view pattern) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'') {
            // A doubled quote switches twice and so changes nothing; a t inside quotes is kept as
            // text.
            quoted = !quoted;
        } else if (!quoted && c == 't') {
            // A run such as tttt is one field and goes as a whole.
            while (i + 1 < pattern.size() && pattern[i + 1] == 't') {
                ++i;
            }
            // Brackets around the field go with it ("HH:mm:ss (t)"), and so does one blank
            // beside it, or the comma that led to it ("HH:mm:ss, t").
            const bool bracketed = !out.empty() && (out.back() == '(' || out.back() == '[') &&
                                   i + 1 < pattern.size() &&
                                   pattern[i + 1] == (out.back() == '(' ? ')' : ']');
            if (bracketed) {
                out.pop_back();
                ++i;
            }
            if (!out.empty() && out.back() == ' ') {
                out.pop_back();
                if (!out.empty() && out.back() == ',') {
                    out.pop_back();
                }
            } else if (i + 1 < pattern.size() && pattern[i + 1] == ' ') {
                // Reached when no blank stands before the field, as in "t HH:mm", which becomes
                // "HH:mm".
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}

QString LongTimeWithoutZone(const QLocale& locale) {
    return ToQString(WithoutTimeZone(locale.timeFormat(QLocale::LongFormat).toStdString()));
}
