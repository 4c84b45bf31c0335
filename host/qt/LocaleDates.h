#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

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
    QString timeFormat_;
    // The date last written: a listing writes the same day for every result of that day.
    mutable QDate lastDay_;
    mutable QString lastDate_;
};

// A locale's time format without its time-zone field ("HH:mm:ss t" gives "HH:mm:ss").
// Quoted literal text is kept as it stands.
std::string WithoutTimeZone(std::string_view pattern);
