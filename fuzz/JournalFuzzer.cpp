// The answer journal meets whatever a torn, damaged or foreign file holds. Reading it may not
// read outside its bytes, and every entry it gives is one that a record can hold: written
// again, it reads back the same.

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/AnswerJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalContents contents = DecodeAnswerJournal(bytes);
    if (contents.skipped < 0 || static_cast<std::size_t>(contents.skipped) > size) {
        std::abort();
    }
    for (JournalEntry entry : contents.entries) {
        entry.slot = 0;
        const JournalContents again = DecodeAnswerJournal(EncodeAnswerRecord(1, entry));
        // A stamp that is no number (NaN) is never equal to itself: compare its bits.
        JournalEntry back = again.entries.empty() ? JournalEntry{} : again.entries.front();
        const bool sameStamp =
            std::bit_cast<std::uint64_t>(back.stamp) == std::bit_cast<std::uint64_t>(entry.stamp);
        back.stamp = entry.stamp = 0;
        if (again.entries.size() != 1 || again.skipped != 0 || !(back == entry) || !sameStamp) {
            std::abort();
        }
    }
    return 0;
}
