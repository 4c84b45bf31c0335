#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "storage/TestRecord.h"

// One slot on disk: the six fields laid one after another from the first byte (16-bit
// little-endian counts and tag, an 8-byte little-endian double, a 16-bit counter), the rest
// of the slot zero.
using SlotBytes = std::array<unsigned char, SlotLength>;

// The bytes that the record's fields take on disk; at most SlotLength fits.
size_t NeededBytes(const TestRecord& record);

// The record as a slot will hold it. When it needs more than a slot, the texts outside
// `meaningful` are emptied first (Student made empty); when the meaningful texts alone are
// still too long, the longest of them is shortened, a character at a time from its end, until
// the record fits. Characters that Windows-1251 cannot hold come back as "?".
TestRecord FitToSlot(const TestRecord& record, Meaning meaningful);

// The slot of FitToSlot(record, meaningful).
SlotBytes EncodeSlot(const TestRecord& record, Meaning meaningful);

// Reads the fields from the start of `bytes` (a whole slot, or what a file cut short holds of
// its last one), never past its end. A field that does not lie wholly within the bytes, or a
// Student tag other than 0 or 8, reads as in the empty record, and so do all fields after it:
// their place in the slot is then unknown; `damaged`, when given, is then set.
TestRecord DecodeSlot(std::span<const unsigned char> bytes, bool* damaged = nullptr);
