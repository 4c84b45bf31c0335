#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A time format taken apart once into its parts (text, hour, minute, second, AM/PM), so that a
// listing writes each result's time without the toolkit reading the format again. Every part
// is as the toolkit writes it for the locale: its digits, its AM/PM words, quoted text as
// QLocale::toString(QTime, format) resolves the quotes. Times are of whole seconds.
class LocaleTimes {
  public:
    LocaleTimes(const QLocale& locale, const QString& format);
    // Appends the time, in UTF-8.
    void Append(std::string& out, int hour, int minute, int second) const;
    // False when the format holds a field that is not taken apart (the time zone): each time
    // is then written by the locale itself.
    bool TakenApart() const { return takenApart_; }

  private:
    enum class Field : std::uint8_t { Text, Hour, Hour12, Minute, Second, AmPm };
    struct Part {
        Field field;
        bool padded = false;      // two digits
        std::string text;         // Text, or the AM text of AmPm
        std::string afternoon{};  // the PM text of AmPm
    };
    bool TakeApart();
    void AppendNumber(std::string& out, int n, bool padded) const;

    QLocale locale_;
    QString format_;
    std::vector<Part> parts_;
    bool takenApart_ = false;
    std::array<std::string, 60> numbers_;        // 0 … 59 in the locale's digits
    std::array<std::string, 60> paddedNumbers_;  // 00 … 59
};

// Date-times as a locale writes them: its short date, a blank and its long time without the
// time zone, each part as the toolkit formats it (quoted text, month names, AM/PM in the
// locale's words). The locale and its two formats are taken once: a protocol listing writes
// one date per line.
class LocaleDates {
  public:
    explicit LocaleDates(const QLocale& locale = QLocale());
    // Of an OLE Automation date; see host/DateText.h for which parts are written.
    std::string Write(double oleDate) const;

  private:
    QLocale locale_;
    QString dateFormat_;
    LocaleTimes times_;
    // The date last written: a listing writes the same day for every result of that day.
    mutable int lastYear_ = 0, lastMonth_ = 0, lastDay_ = 0;
    mutable std::string lastDate_;
};

// A locale's time format without its time-zone field ("HH:mm:ss t" gives "HH:mm:ss").
// Quoted literal text is kept as it stands.
std::string WithoutTimeZone(std::string_view pattern);

// The locale's long time format without its time-zone field.
QString LongTimeWithoutZone(const QLocale& locale);
