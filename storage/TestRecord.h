#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Every slot of every data file holds one TestRecord, 38 bytes on disk. Texts are UTF-8 in
// the program and Windows-1251 on disk.
inline constexpr int SlotLength = 38;

struct TestRecord {
    std::string Answer{};                  // answer key: one answer
    std::string Grade{};                   // protocol: the mark as decimal text
    std::optional<std::string> Student{};  // protocol: the student's name; empty or a text
    double Stamp = 0;                      // protocol: an OLE Automation date
    std::string PasswordText{};            // password file, record 1
    int16_t Counter = 0;                   // protocol, record 1: the protocol counter

    friend bool operator==(const TestRecord&, const TestRecord&) = default;
};

// The fields of a record that carry meaning in the file being written. When a record needs
// more than its slot, the texts outside this set are written empty first.
enum class Meaning : unsigned {
    Answer = 1,
    Grade = 2,
    Student = 4,
    PasswordText = 8,
    All = 15,
};
constexpr Meaning operator|(Meaning a, Meaning b) {
    return static_cast<Meaning>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(Meaning set, Meaning field) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(field)) != 0;
}
