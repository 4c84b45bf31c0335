#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "host/OleDate.h"
#include "win32/WideText.h"
#include "win32/Win32Host.h"

namespace {

// The time as the user's locale writes it, asked of the system here by itself.
std::string SystemTime(WORD hour, WORD minute, WORD second) {
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 31;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    wchar_t text[128] = {};
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, 128);
    return Narrow(text);
}

// The date and the time each come as the user's locale writes them; what is checked here is
// what the host makes of them: the whole of each text and nothing after it, the two joined by
// one space, and the date that a day reuses written anew for the next day.
TEST(Win32HostDates, WriteTheDateAndTheTimeWholeAndJoinedByOneSpace) {
    Win32Host host(std::filesystem::temp_directory_path());
    const std::string dateOnly = host.DateToText(ToOleDate({2026, 12, 31, 0, 0, 0}));
    const std::string timeOnly = host.DateToText(ToOleDate({1899, 12, 30, 14, 5, 9}));
    const std::string both = host.DateToText(ToOleDate({2026, 12, 31, 14, 5, 9}));

    EXPECT_EQ(timeOnly, SystemTime(14, 5, 9));
    EXPECT_NE(dateOnly.find("31"), std::string::npos) << dateOnly;
    EXPECT_EQ(dateOnly.find('\0'), std::string::npos) << dateOnly;
    EXPECT_EQ(both, dateOnly + " " + timeOnly);

    const std::string nextDay = host.DateToText(ToOleDate({2027, 1, 1, 14, 5, 9}));
    EXPECT_NE(nextDay.find("27"), std::string::npos) << nextDay;
    EXPECT_EQ(nextDay.substr(nextDay.size() - timeOnly.size()), timeOnly);
    EXPECT_NE(nextDay, both);
}

}  // namespace
