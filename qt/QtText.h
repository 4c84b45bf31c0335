#pragma once

#include <QString>
#include <string_view>

// The program's texts are UTF-8 everywhere; the toolkit's are QStrings.
inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
