#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/TextLines.h"
#include "storage/Storage.h"

// The testing protocol Pro.DAT: Counter of record 1 is the protocol counter c; results stand
// in slots 1 onward, each with its own completion time; record 1, slot 1 at the same time,
// keeps the first result. A listing shows slots 1 to c - 1.
//
// The counter stands at the file's last slot or at the one after it. Any other value (negative,
// behind the last slot, or past the one after it) is damage and is read as the slot after the
// file's end, so every result that the file holds is listed and the next one goes after them. A
// result found in slot c that this run did not record (the program was closed before the restart)
// is kept, and so is a slot there that does not decode: it is listed, and the next result goes
// after it.

inline constexpr std::string_view kProtocolFileName = "Pro.DAT";

// What the listing and the exported table show of a result slot that does not decode, in the
// place of its name, mark and time.
inline constexpr std::string_view kDamagedResult = "(запись повреждена)";
inline constexpr int kLastProtocolSlot = 32767;

// The longest name that a result slot holds whole: the slot's 38 bytes less the fields of a
// result with a one-digit mark (21 bytes), counted in Windows-1251 bytes, one a character.
inline constexpr std::size_t kLongestStudentName = 17;
// The name fits a result slot whole.
bool FitsResultSlot(std::string_view name);
// A name shortened to fit a result slot: the surname with the initials of the other words
// ("Иванова Александра" -> "Иванова А."), as many initials as fit, the surname cut only when it
// is longer than a slot holds alone.
std::string ShortenedName(std::string_view name);

enum class ProtocolOutcome {
    Done,
    FileFailed,  // storage.File.LastError() says why
    Full,        // no slot is left for another result; nothing was written
};

inline constexpr std::string_view kProtocolFullMessage =
    "Протокол тестирования заполнен. Результат не записан.";

// Records a result with the current time in slot c (slot 1 when c is 0), or in slot c + 1
// when slot c holds a result of an earlier run or of another copy; c and SlotNo := that slot.
// A second result of the same test before the restart goes into the same slot again, and so
// does the next try after a write that the disk cut short. Every step holds the file's lock.
[[nodiscard]] ProtocolOutcome RecordResult(Storage& storage, std::string_view grade,
                                           std::string_view name, int16_t& SlotNo);
// The same with the completion time `stamp` (OLE date) in the place of the current time.
[[nodiscard]] ProtocolOutcome RecordResult(Storage& storage, std::string_view grade,
                                           std::string_view name, int16_t& SlotNo, double stamp);

// c := SlotNo + 1, unless another copy has moved c further already; SlotNo := c. At the last
// slot the counter stays: the next result finds the protocol full.
[[nodiscard]] bool AdvanceCounter(Storage& storage, int16_t& SlotNo);

// Hands each result slot that a listing shows to `visit`, in slot order (at most the first
// 32 767): its number, the record read from it, and whether it did not decode whole. `file`
// opens the protocol of its folder for reading, under the shared lock, and is closed again;
// `record` is the record of every read and holds the last slot read afterwards; counter := c.
// `recordedSlot` as in Storage::RecordedSlot, 0 for another program. With `restIgnored`, it
// tells whether the file holds more slots than that; `counted`, when given, learns how many
// results follow before the first.
using ResultVisitor = std::function<void(int slot, const TestRecord& record, bool damaged)>;
[[nodiscard]] bool ReadResults(RecordFile& file, TestRecord& record, int recordedSlot,
                               int16_t& counter, const ResultVisitor& visit,
                               bool* restIgnored = nullptr,
                               const std::function<void(int results)>& counted = {});

// The lines of a listing: the title, then a separator and the entry line of each result slot
// before the one that the next result goes to, at most the first 32 767; a slot that does not
// decode is listed by its number and kDamagedResult. SlotNo := c. With
// `restIgnored`, it tells whether the file holds more than that.
[[nodiscard]] bool ListProtocol(Storage& storage, int16_t& SlotNo, TextLines& lines,
                                bool* restIgnored = nullptr);

inline constexpr std::string_view kProtocolTooLongMessage =
    "Файл Pro.DAT длиннее последней возможной записи 32767: показаны записи 1-32767, "
    "остальное содержимое файла не учитывается.";
