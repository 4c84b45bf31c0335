#include "storage/JournalScan.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kMark = "CTJ\x01";
constexpr std::size_t kHeaderBytes = kMark.size() + 4;  // mark, length
constexpr std::size_t kFrameBytes = kHeaderBytes + 4;   // and the CRC after the body
constexpr std::size_t kLongestRecord = kFrameBytes + kLongestJournalBody;
constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? kPolynomial ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

// The CRC register after one more byte; the CRC-32 of some bytes is the register after them,
// started and ended with all ones.
std::uint32_t CrcStep(std::uint32_t reg, char byte) {
    return kCrcTable[(reg ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (reg >> 8);
}

// a * b modulo the CRC's polynomial, both with the lowest power in the highest bit.
std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (std::uint32_t m = 1u << 31; m != 0; m >>= 1) {
        if ((a & m) != 0) {
            product ^= b;
        }
        b = (b & 1) != 0 ? (b >> 1) ^ kPolynomial : b >> 1;
    }
    return product;
}

// x^(2^k) modulo the polynomial, k from 0.
constexpr int kPowers = 64;
const std::array<std::uint32_t, kPowers> kSquares = [] {
    std::array<std::uint32_t, kPowers> squares{};
    std::uint32_t p = 1u << 30;  // x^1
    for (std::uint32_t& square : squares) {
        square = p;
        p = MultiplyModP(p, p);
    }
    return squares;
}();

// The CRC of A followed by `length` bytes B is Shifted(crc(A), length) ^ crc(B): so the CRC of
// any stretch follows from the CRCs of the file up to its two ends, at a cost that does not
// grow with the stretch.
std::uint32_t Shifted(std::uint32_t crc, std::uint64_t length) {
    std::uint32_t power = 1u << 31;                    // x^0
    for (int k = 3; length != 0; length >>= 1, ++k) {  // x^(8 * length)
        if ((length & 1) != 0) {
            power = MultiplyModP(kSquares[static_cast<std::size_t>(k)], power);
        }
    }
    return MultiplyModP(power, crc);
}

std::uint32_t Little32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return value;
}

// The journal's bytes as the scan needs them: a stretch near the last one asked for, read in
// large pieces, the longest record's worth kept behind.
class Window {
  public:
    Window(const JournalSource& source, std::uint64_t size) : source_(source), size_(size) {}

    std::uint64_t Size() const { return size_; }
    bool Failed() const { return failed_; }

    // The `count` bytes from `at` (count at most kLongestRecord, at + count within the file);
    // empty when they could not be read.
    std::string_view Bytes(std::uint64_t at, std::size_t count) {
        if (at < start_ || at + count > start_ + buffer_.size()) {
            Fill(at);
        }
        if (failed_) {
            return {};
        }
        return std::string_view(buffer_).substr(static_cast<std::size_t>(at - start_), count);
    }

  private:
    static constexpr std::size_t kPiece = 4 * kLongestRecord;

    void Fill(std::uint64_t at) {
        start_ = at - std::min<std::uint64_t>(at, kLongestRecord);
        buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size_ - start_)));
        failed_ = failed_ || !source_(start_, buffer_.data(), buffer_.size());
    }

    const JournalSource& source_;
    std::uint64_t size_;
    std::uint64_t start_ = 0;
    std::string buffer_;
    bool failed_ = false;
};

// The length of the body claimed at `at`, when a mark stands there and the record it claims
// lies within the file; nothing otherwise.
std::optional<std::uint32_t> ClaimAt(Window& bytes, std::uint64_t at) {
    if (bytes.Size() - at < kFrameBytes) {
        return std::nullopt;
    }
    const std::string_view header = bytes.Bytes(at, kHeaderBytes);
    if (header.size() != kHeaderBytes || header.substr(0, kMark.size()) != kMark) {
        return std::nullopt;
    }
    const std::uint32_t length = Little32(header.substr(kMark.size()));
    if (length > kLongestJournalBody || bytes.Size() - at < kFrameBytes + length) {
        return std::nullopt;
    }
    return length;
}

// A record that may start at `start`, waiting for the scan to reach its end.
struct Candidate {
    std::uint64_t start = 0;
    std::uint64_t end = 0;        // where its CRC stands
    std::uint32_t crcBefore = 0;  // of the bytes from the scan's start to `start`
    enum class State { Waiting, Checks, Fails } state = State::Waiting;
};

// Where the first record at or after `from` that checks begins; the end of the file when none
// does. One pass: the CRC of each claimed record is found from the running CRC of the pass at
// its two ends, so that claims that overlap cost nothing more.
std::uint64_t NextCheckedRecord(Window& bytes, std::uint64_t from) {
    std::deque<Candidate> waiting;  // in the order of their starts
    std::uint64_t dropped = 0;      // candidates taken off the front of `waiting`
    using Due = std::pair<std::uint64_t, std::uint64_t>;  // the end, the candidate's number
    std::vector<Due> due;                                 // a heap, the nearest end on top
    const auto later = std::greater<>();
    std::uint32_t reg = 0xFFFFFFFFu;
    for (std::uint64_t at = from; at < bytes.Size(); ++at) {
        const std::string_view here = bytes.Bytes(
            at, static_cast<std::size_t>(std::min<std::uint64_t>(4, bytes.Size() - at)));
        if (here.empty()) {
            break;  // the source failed
        }
        const char byte = here[0];  // `here` lasts only until the next read of the window
        const std::uint32_t crc = reg ^ 0xFFFFFFFFu;  // of the bytes from `from` to `at`
        for (; !due.empty() && due.front().first == at; due.pop_back()) {
            std::pop_heap(due.begin(), due.end(), later);
            Candidate& candidate = waiting[static_cast<std::size_t>(due.back().second - dropped)];
            const std::uint32_t own =
                crc ^ Shifted(candidate.crcBefore, candidate.end - candidate.start);
            candidate.state =
                own == Little32(here) ? Candidate::State::Checks : Candidate::State::Fails;
        }
        for (; !waiting.empty() && waiting.front().state == Candidate::State::Fails; ++dropped) {
            waiting.pop_front();
        }
        if (!waiting.empty() && waiting.front().state == Candidate::State::Checks) {
            return waiting.front().start;
        }
        if (const std::optional<std::uint32_t> length = ClaimAt(bytes, at)) {
            const std::uint64_t end = at + kHeaderBytes + *length;
            waiting.push_back({at, end, crc});
            due.emplace_back(end, dropped + waiting.size() - 1);
            std::push_heap(due.begin(), due.end(), later);
        }
        reg = CrcStep(reg, byte);
    }
    return bytes.Size();
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t before) {
    std::uint32_t reg = before ^ 0xFFFFFFFFu;
    for (const char byte : bytes) {
        reg = CrcStep(reg, byte);
    }
    return reg ^ 0xFFFFFFFFu;
}

std::string FramedJournalRecord(std::string_view body) {
    std::string record(kMark);
    for (int i = 0; i < 4; ++i) {
        record.push_back(static_cast<char>(body.size() >> (8 * i)));
    }
    record += body;
    const std::uint32_t crc = Crc32(record);
    for (int i = 0; i < 4; ++i) {
        record.push_back(static_cast<char>(crc >> (8 * i)));
    }
    return record;
}

bool ScanJournal(const JournalSource& source, std::uint64_t size, const JournalBody& take,
                 int& skipped) {
    Window bytes(source, size);
    std::uint64_t at = 0;
    while (at < size && !bytes.Failed()) {
        const std::optional<std::uint32_t> length = ClaimAt(bytes, at);
        const std::size_t whole = kFrameBytes + length.value_or(0);
        const std::string_view record = length ? bytes.Bytes(at, whole) : std::string_view();
        if (record.size() == whole &&
            Crc32(record.substr(0, whole - 4)) == Little32(record.substr(whole - 4))) {
            // A record that checks is whole even when its fields do not read: the next one
            // starts after it.
            if (!take(record.substr(kHeaderBytes, *length))) {
                ++skipped;
            }
            at += whole;
            continue;
        }
        // Torn or damaged: everything up to the next record that checks is one lost record.
        ++skipped;
        at = NextCheckedRecord(bytes, at + 1);
    }
    return !bytes.Failed();
}
