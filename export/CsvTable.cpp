#include "export/CsvTable.h"

#include <cstdio>
#include <optional>

#include "export/ProtocolResults.h"

std::string CsvStart(std::string_view header) {
    return std::string("\xEF\xBB\xBF").append(header).append(kCsvLineEnd);
}

std::string CsvField(std::string_view text) {
    std::string field;
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) {
        field.push_back('\'');
    }
    field += text;
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted.push_back(c);
        if (c == '"') {
            quoted.push_back('"');
        }
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvDateAndTime(double stamp) {
    const std::optional<CivilDateTime> when = CalendarTime(stamp);
    if (!when) {
        return ";";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d;%02d:%02d:%02d", when->year, when->month,
                  when->day, when->hour, when->minute, when->second);
    return text;
}
