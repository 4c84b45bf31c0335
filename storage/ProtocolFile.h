#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Storage.h"

// The testing protocol Pro.DAT: Counter of record 1 is the protocol counter c; results stand
// in slots 1 onward; a listing shows slots 1 to c - 1.

// Records a result in slot c (slot 1 when c is 0); SlotNo := that slot.
[[nodiscard]] bool RecordResult(Storage& storage, std::string_view grade, std::string_view name,
                                int16_t& SlotNo);

// c := SlotNo + 1; SlotNo := c.
[[nodiscard]] bool AdvanceCounter(Storage& storage, int16_t& SlotNo);

// The lines of a listing: the title, then a separator and the entry line of each slot 1 to
// c - 1. SlotNo := c.
[[nodiscard]] bool ListProtocol(Storage& storage, int16_t& SlotNo, std::vector<std::string>& lines);
