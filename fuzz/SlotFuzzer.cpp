// Slot decoding meets whatever a damaged or foreign file holds, and the fitting of records
// meets whatever the user typed. Neither may read outside its bytes or give a slot that
// does not read back as what was meant.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "storage/Cp1251.h"
#include "storage/SlotCodec.h"

namespace {

bool SameRecord(const TestRecord& a, const TestRecord& b) {
    return a.Answer == b.Answer && a.Grade == b.Grade && a.Student == b.Student &&
           std::bit_cast<uint64_t>(a.Stamp) == std::bit_cast<uint64_t>(b.Stamp) &&
           a.PasswordText == b.PasswordText && a.Counter == b.Counter;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// What a slot keeps of a text: a carried text all of it or nothing, a meaningful text all
// of it or (when the record is too long even without the carried texts) a beginning of it.
bool KeptFrom(const std::string& kept, const std::string& original, bool meaningful) {
    const std::string stored = AsStoredText(original);
    if (!meaningful) {
        return kept.empty() || kept == stored;
    }
    return stored.compare(0, kept.size(), kept) == 0;
}

// Any bytes, as a slot or as much of one as a file cut short holds. A record that fits
// writes back into a slot that reads as the same record; one from a damaged slot can need
// more (its undecoded fields still take their counts) and then writes back fitted.
void DecodeAnyBytes(std::span<const unsigned char> bytes) {
    bool damaged = true;
    const TestRecord record = DecodeSlot(bytes, &damaged);
    // Undamaged means every field lay within the bytes.
    if (!damaged) {
        Check(NeededBytes(record) <= std::min(bytes.size(), static_cast<size_t>(SlotLength)));
    }
    bool backDamaged = true;
    const TestRecord back = DecodeSlot(EncodeSlot(record, Meaning::All), &backDamaged);
    Check(!backDamaged);
    Check(NeededBytes(back) <= static_cast<size_t>(SlotLength));
    if (NeededBytes(record) <= static_cast<size_t>(SlotLength)) {
        Check(SameRecord(back, record));
    } else {
        Check(SameRecord(back, FitToSlot(record, Meaning::All)));
    }
}

// The protocol takes a damaged slot for a result and an undamaged empty one for a free slot:
// a slot that a full disk or a kill cut short before its last field must read as damaged,
// never as an empty slot, and one cut after it reads as what was written.
void ExpectCutsDamaged(const SlotBytes& slot, const TestRecord& stored) {
    const size_t needed = NeededBytes(stored);
    for (size_t length = 0; length <= slot.size(); ++length) {
        bool damaged = false;
        const TestRecord cut = DecodeSlot(std::span(slot).first(length), &damaged);
        Check(damaged == (length < needed));
        if (!damaged) {
            Check(SameRecord(cut, stored));
        }
    }
}

// The bytes as four texts (split at 0x01), with the meaningful set from the first byte: the
// slot holds what fits and nothing else.
void FitAnyRecord(std::span<const unsigned char> bytes) {
    if (bytes.empty()) {
        return;
    }
    const auto meaningful = static_cast<Meaning>(bytes[0] & 0x0F);
    std::string texts[4];
    int field = 0;
    for (const unsigned char c : bytes.subspan(1)) {
        if (c == 0x01 && field < 3) {
            ++field;
        } else {
            texts[field].push_back(static_cast<char>(c));
        }
    }
    const TestRecord record{.Answer = texts[0],
                            .Grade = texts[1],
                            .Student = texts[2],
                            .Stamp = 1.5,
                            .PasswordText = texts[3],
                            .Counter = -1};
    const SlotBytes slot = EncodeSlot(record, meaningful);
    const TestRecord stored = DecodeSlot(slot);
    Check(SameRecord(stored, FitToSlot(record, meaningful)));
    ExpectCutsDamaged(slot, stored);
    Check(NeededBytes(stored) <= static_cast<size_t>(SlotLength));
    Check(stored.Stamp == 1.5 && stored.Counter == -1);
    Check(KeptFrom(stored.Answer, texts[0], Has(meaningful, Meaning::Answer)));
    Check(KeptFrom(stored.Grade, texts[1], Has(meaningful, Meaning::Grade)));
    Check(KeptFrom(stored.Student.value_or(""), texts[2], Has(meaningful, Meaning::Student)));
    Check(KeptFrom(stored.PasswordText, texts[3], Has(meaningful, Meaning::PasswordText)));
    if (NeededBytes(record) <= static_cast<size_t>(SlotLength)) {
        Check(stored.Answer == AsStoredText(texts[0]) && stored.Grade == AsStoredText(texts[1]) &&
              stored.Student == AsStoredText(texts[2]) &&
              stored.PasswordText == AsStoredText(texts[3]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    DecodeAnyBytes(bytes);
    FitAnyRecord(bytes);
    return 0;
}
