#pragma once

#include <string>

#include "storage/SlotCodec.h"

// The bytes of a protocol of that many results, as a class's runs leave it: thirty results a
// school day, a few minutes apart, each with its own completion time.
inline std::string ProtocolBytes(int entries) {
    std::string bytes;
    for (int slot = 1; slot <= entries; ++slot) {
        const int day = (slot - 1) / 30;
        const int second = 8 * 3600 + ((slot - 1) % 30) * 197;
        TestRecord record;
        record.Grade = std::to_string(2 + slot % 4);
        record.Student = slot % 2 == 0 ? "Иванов Петр" : "Смирнова Ольга";
        record.Stamp = 44000.0 + day + second / 86400.0;
        record.Counter = static_cast<int16_t>(slot == 1 ? entries + 1 : 0);
        const SlotBytes slotBytes = EncodeSlot(record, Meaning::All);
        bytes.append(reinterpret_cast<const char*>(slotBytes.data()), slotBytes.size());
    }
    return bytes;
}
