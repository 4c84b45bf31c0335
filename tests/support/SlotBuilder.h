#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "storage/Cp1251.h"
#include "storage/TestRecord.h"

// Slot bytes written from a description that reads like the file, field by field:
//
//   Slot().Text("а").Text("").Student("Иванов Петр").Stamp(1.5).Text("").Counter(3)
//
// Texts are given in UTF-8 and laid down in Windows-1251 with their 16-bit count. Anything
// else, damaged slots included, can be laid down with U16 and Hex.
class Slot {
  public:
    Slot& U16(uint16_t value) {
        bytes_.push_back(static_cast<char>(value & 0xFF));
        bytes_.push_back(static_cast<char>(value >> 8));
        return *this;
    }
    Slot& Text(std::string_view utf8) { return Count(Utf8ToCp1251(utf8)); }
    Slot& Student(std::string_view utf8) { return U16(8).Text(utf8); }
    Slot& NoStudent() { return U16(0); }
    Slot& Stamp(double date) {
        const auto bits = std::bit_cast<uint64_t>(date);
        for (int i = 0; i < 8; ++i) {
            bytes_.push_back(static_cast<char>(bits >> (8 * i)));
        }
        return *this;
    }
    Slot& Counter(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    // Bytes given as hex pairs, spaces between them ignored: "08 00 0B 00".
    Slot& Hex(std::string_view pairs) {
        std::string digits;
        for (const char c : pairs) {
            if (c != ' ') {
                digits.push_back(c);
            }
        }
        for (size_t i = 0; i + 1 < digits.size(); i += 2) {
            bytes_.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        }
        return *this;
    }

    // The six fields of an empty record with the given Stamp and Counter.
    static Slot Empty(double stamp = 0, int16_t counter = 0) {
        return Slot().Text("").Text("").NoStudent().Stamp(stamp).Text("").Counter(counter);
    }

    // The bytes laid down so far, without padding.
    const std::string& Fields() const { return bytes_; }
    // The whole slot: the fields, then zero bytes up to 38 (nothing cut when longer).
    std::string Bytes() const {
        std::string slot = bytes_;
        if (slot.size() < static_cast<size_t>(SlotLength)) {
            slot.resize(SlotLength, '\0');
        }
        return slot;
    }
    // The first n bytes of the whole slot: a last slot cut short by the end of the file.
    std::string Cut(size_t n) const { return Bytes().substr(0, n); }

  private:
    Slot& Count(const std::string& cp1251) {
        U16(static_cast<uint16_t>(cp1251.size()));
        bytes_ += cp1251;
        return *this;
    }

    std::string bytes_;
};

// A file of whole slots, one after another.
inline std::string Slots(std::initializer_list<Slot> slots) {
    std::string file;
    for (const Slot& slot : slots) {
        file += slot.Bytes();
    }
    return file;
}

// Bytes as hex pairs separated by spaces, for readable failure output.
inline std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!hex.empty()) {
            hex.push_back(' ');
        }
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

// Failure output shows a record field by field.
inline void PrintTo(const TestRecord& record, std::ostream* out) {
    *out << "{Answer \"" << record.Answer << "\", Grade \"" << record.Grade << "\", Student ";
    if (record.Student) {
        *out << '"' << *record.Student << '"';
    } else {
        *out << "empty";
    }
    *out << ", Stamp " << record.Stamp << ", PasswordText \"" << record.PasswordText
         << "\", Counter " << record.Counter << "}";
}
