/*
 * Builds the bytes that a protocol should hold from the results a test recorded, and compares them
 * with the file. The exact second of a result cannot be foreseen, so StoredStamp takes it from the
 * file; Check holds it against the result's window and puts it into the expected bytes. Results
 * must be recorded in slot order, because their index gives both the place in the file and the
 * number in the list.
 */
#include "tests/e2e/ExpectedFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/SlotBuilder.h"

namespace {

constexpr double kOleDayOf1970 = 25569;  // 1 January 1970 counted from 30 December 1899
// Result i starts at byte i * 38, the third one at 76.
constexpr size_t kSlot = 38;

// Bytes of a text in Windows-1251: one per character.
size_t Cp1251Length(const std::string& utf8) {
    size_t characters = 0;
    for (const char c : utf8) {
        // UTF-8 continuation bytes have the top bits 10 and are not counted: "Мария" is 10 bytes
        // and gives 5.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return characters;
}

}  // namespace

int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t StampSeconds(double oleDate) {
    // Rounded, because most seconds are not exact fractions of a day and cutting off could lose
    // one. 25569.5 gives 43200.
    return std::llround((oleDate - kOleDayOf1970) * 86400.0);
}

std::string ListedDate(double oleDate) {
    using namespace std::chrono;
    const sys_seconds time{seconds{StampSeconds(oleDate)}};
    // floor, unlike a plain cast, keeps the time of day from going negative before 1970.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d %02d:%02d:%02d",
                  static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Without this a missing file would pass for an empty one.
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ExpectedProtocol::Recorded(std::string grade, std::string name, TimeWindow when) {
    results_.push_back({std::move(grade), std::move(name), when});
    // After two results and Restarted the counter is 3, and recording the third result leaves it
    // at 3.
    counter_ = static_cast<int>(results_.size());
}

// For grade "5" and "Иванова Мария" in the first slot the stamp starts at 2 + 2 + 1 + 4 + 13 = 22.
double ExpectedProtocol::StoredStamp(const std::string& bytes, size_t index) const {
    const Result& result = results_[index];
    // Answer (empty), Grade, Student (tag, count, name), then the Stamp.
    const size_t offset =
        index * kSlot + 2 + 2 + result.grade.size() + 4 + Cp1251Length(result.name);
    if (bytes.size() < offset + 8) {
        // Zero is a day in 1899, so Check reports a file cut short as stamped too early.
        return 0;
    }
    uint64_t bits = 0;
    // The stamp is stored lowest byte first, so it is put together from the last byte down.
    for (int i = 7; i >= 0; --i) {
        bits = bits << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    }
    return std::bit_cast<double>(bits);
}

void ExpectedProtocol::Check(const std::string& bytes) const {
    std::string expected;
    for (size_t i = 0; i < results_.size(); ++i) {
        const Result& result = results_[i];
        const double stamp = StoredStamp(bytes, i);
        const int64_t seconds = StampSeconds(stamp);
        EXPECT_GE(seconds, result.when.first) << "result " << i + 1 << " stamped too early";
        EXPECT_LE(seconds, result.when.last) << "result " << i + 1 << " stamped too late";
        // Three results and a restart give the counters 4, 2 and 3.
        const int16_t counter =
            i == 0 ? static_cast<int16_t>(counter_) : static_cast<int16_t>(i + 1);
        expected += Slot()
                        .Text("")
                        .Text(result.grade)
                        .Student(result.name)
                        .Stamp(stamp)
                        .Text("")
                        .Counter(counter)
                        .Bytes();
    }
    // The whole file is compared, so bytes after the last result fail too.
    EXPECT_EQ(ToHex(bytes), ToHex(expected));
}

std::vector<std::string> ExpectedProtocol::Listing(const std::string& bytes) const {
    std::vector<std::string> lines = {"Протокол тестирования"};
    for (size_t i = 0; i < results_.size(); ++i) {
        const Result& result = results_[i];
        lines.push_back(std::string(45, '_'));
        lines.push_back(std::to_string(i + 1) + ".  " + result.name + "   Оценка-" + result.grade +
                        "    " + ListedDate(StoredStamp(bytes, i)));
    }
    return lines;
}
