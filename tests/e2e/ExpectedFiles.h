#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the data files must hold after what the user did, worked out apart from the program's
// own codec: slot bytes come from the slot builder, times from the system clock and the
// calendar of the standard library.

// The clock in whole seconds since 1970 (UTC, the zone the program runs in).
int64_t SecondsNow();

// The seconds within which a step recorded its time: from just before it to just after.
struct TimeWindow {
    int64_t first = 0;
    int64_t last = 0;
};

// A stored date-time (days since 30 December 1899) in seconds since 1970.
int64_t StampSeconds(double oleDate);
// As the program lists it on a Russian desktop: "31.12.2026 06:20:35".
std::string ListedDate(double oleDate);

// The whole file; throws when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

// The results of a protocol as the user produced them, and the counter that the program
// keeps in record 1: the last result's slot, or one more once the next student was started.
class ExpectedProtocol {
  public:
    void Recorded(std::string grade, std::string name, TimeWindow when);
    void Restarted() { counter_ = static_cast<int>(results_.size()) + 1; }
    // The slot that the next result goes to: after the last, whether or not the program
    // was restarted in between.
    int NextSlot() const { return static_cast<int>(results_.size()) + 1; }

    // Compares the file byte by byte; each result's stamp must lie in its window. Record 1
    // keeps the first result beside the counter, and every later slot its own result with
    // its own time.
    void Check(const std::string& bytes) const;
    // The lines that listing the file shows, the stamps taken from the file.
    std::vector<std::string> Listing(const std::string& bytes) const;

  private:
    struct Result {
        std::string grade;
        std::string name;
        TimeWindow when;
    };
    double StoredStamp(const std::string& bytes, size_t index) const;

    std::vector<Result> results_;
    int counter_ = 0;
};
