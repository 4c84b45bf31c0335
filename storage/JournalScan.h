#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The framing of the answer journal's records (storage/AnswerJournal.h) and the one scan of
// its bytes that every reader makes: linear in the file whatever it holds, and never holding
// more of it than the longest record twice over.

// The longest body a record may claim.
inline constexpr std::uint32_t kLongestJournalBody = 1 << 20;

// The CRC-32 (that of zip files) of `bytes`; of bytes that follow others whose CRC-32 was
// `before`, the CRC-32 of them all.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t before = 0);

// The record of `body`: the mark, the length, the body and the CRC-32 of the three.
std::string FramedJournalRecord(std::string_view body);

// Fills `buffer` with the `size` bytes of the journal from `offset`; false when they cannot be
// read.
using JournalSource = std::function<bool(std::uint64_t offset, char* buffer, std::size_t size)>;

// What the scan hands each record that checks; false when its fields do not read.
using JournalBody = std::function<bool(std::string_view body)>;

// Hands the body of every record that checks to `take`, in the order of the file. A torn or
// damaged stretch (up to the next record that checks) and a record whose fields do not read
// are each counted in `skipped`. False when `source` failed.
[[nodiscard]] bool ScanJournal(const JournalSource& source, std::uint64_t size,
                               const JournalBody& take, int& skipped);
