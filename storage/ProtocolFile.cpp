#include "storage/ProtocolFile.h"

#include <algorithm>
#include <sstream>

#include "storage/Cp1251.h"

namespace {

// The line between two entries of a listing.
constexpr std::string_view kSeparator = "_____________________________________________";

const std::string kProtocolName(kProtocolFileName);
constexpr Meaning kResultFields = Meaning::Grade | Meaning::Student;

bool HoldsResult(const RecordFile& file, const TestRecord& record) {
    return record.Student.has_value() || !record.Grade.empty() || file.SlotDamaged();
}

// The slot that the next result goes to, for the counter c of record 1: one past the last
// slot when the protocol is full. `record` holds record 1 before and after; `recordedSlot` is
// the slot that this run recorded the test on screen in (Storage::RecordedSlot), 0 for none.
bool NextResultSlot(RecordFile& file, TestRecord& record, int recordedSlot, int c, int& next) {
    const int slots = file.SlotCount();
    // The program leaves c at the file's last slot or at the one after it; any other value is
    // damage, and the next result then goes after everything that the file holds.
    // A single empty record 1 with c = 0 is a protocol that holds nothing yet.
    const bool sound = (c >= slots && c <= slots + 1) || (c == 0 && slots == 1);
    next = sound ? std::max(c, 1) : slots + 1;
    if (next > slots || next == recordedSlot) {
        return true;
    }
    bool taken = HoldsResult(file, record);
    if (next > 1) {
        if (!file.GetSlot(next, record)) {
            return false;
        }
        taken = HoldsResult(file, record);
        if (!file.GetSlot(1, record)) {
            return false;
        }
    }
    if (taken) {
        ++next;
    }
    return true;
}

// The line of one entry, written into `line` (whose room the next entry's line reuses).
void WriteEntryLine(Storage& storage, int slot, const TestRecord& record, bool damaged,
                    std::string& line) {
    line.assign(std::to_string(slot));
    if (damaged) {
        line.append(".  ").append(kDamagedResult);
        return;
    }
    const std::string_view student = record.Student ? *record.Student : std::string_view();
    line.append(".  ").append(student).append("   Оценка-").append(record.Grade);
    line.append("    ").append(storage.host.DateToText(record.Stamp));
}

// The slot of this run's result and the counter after it. The counter never goes back: a
// result written again into this run's slot (a second marking, or the next try after a write
// that the disk cut short) leaves a counter that another copy has raised meanwhile.
bool PlaceResult(Storage& storage, int& slot, int& counter) {
    const int c = storage.WorkRecord.Counter;
    const int own = storage.RecordedSlot;
    if (own > 0 && own <= storage.File.SlotCount()) {
        slot = own;
        counter = std::max(c, own);
        return true;
    }
    if (!NextResultSlot(storage.File, storage.WorkRecord, own, c, slot)) {
        return false;
    }
    counter = slot;
    return true;
}

}  // namespace

ProtocolOutcome RecordResult(Storage& storage, std::string_view grade, std::string_view name,
                             int16_t& SlotNo) {
    return RecordResult(storage, grade, name, SlotNo, storage.host.CurrentTime());
}

ProtocolOutcome RecordResult(Storage& storage, std::string_view grade, std::string_view name,
                             int16_t& SlotNo, double stamp) {
    RecordFile& file = storage.File;
    TestRecord& record = storage.WorkRecord;
    int slot = 0;
    int counter = 0;
    // One copy at a time from reading the counter to the last write, so that two copies
    // finishing together never take one slot.
    if (!file.OpenSlots(kProtocolName, RecordFile::Access::Update) || !file.GetSlot(1, record) ||
        !PlaceResult(storage, slot, counter)) {
        return ProtocolOutcome::FileFailed;
    }
    if (slot > kLastProtocolSlot) {
        file.CloseSlots();
        return ProtocolOutcome::Full;
    }
    // Record 1 takes the counter first and keeps the first result; the result slot then gets
    // its own completion time. Should the second write fail, the counter already points at
    // the empty slot, and nothing recorded before is lost.
    if (slot > 1 && record.Counter != counter) {
        record.Counter = static_cast<int16_t>(counter);
        if (!file.PutSlot(1, record, kResultFields)) {
            return ProtocolOutcome::FileFailed;
        }
    }
    record.Grade = std::string(grade);
    record.Student = std::string(name);
    record.Stamp = stamp;
    record.Counter = static_cast<int16_t>(slot == 1 ? counter : slot);
    if (!file.PutSlot(slot, record, kResultFields)) {
        // A piece of the slot left in the file is this run's: the next try writes over it.
        storage.RecordedSlot = file.LeftTorn() ? static_cast<int16_t>(slot) : storage.RecordedSlot;
        return ProtocolOutcome::FileFailed;
    }
    if (!file.FinishSlots()) {
        // The slot may or may not have reached the disk: it is this run's all the same, and the
        // next try writes it again in place, so that the result is never there twice.
        storage.RecordedSlot = static_cast<int16_t>(slot);
        return ProtocolOutcome::FileFailed;
    }
    SlotNo = static_cast<int16_t>(slot);
    storage.RecordedSlot = SlotNo;
    return ProtocolOutcome::Done;
}

bool AdvanceCounter(Storage& storage, int16_t& SlotNo) {
    // The restart leaves the result behind: a later marking goes to a new slot.
    storage.RecordedSlot = 0;
    if (SlotNo >= kLastProtocolSlot) {
        return true;
    }
    RecordFile& file = storage.File;
    if (!file.OpenSlots(kProtocolName, RecordFile::Access::Update) ||
        !file.GetSlot(1, storage.WorkRecord)) {
        return false;
    }
    // Another copy may have recorded after this one and moved the counter on already.
    const int counter = std::max<int>(storage.WorkRecord.Counter, SlotNo + 1);
    if (storage.WorkRecord.Counter != counter) {
        storage.WorkRecord.Counter = static_cast<int16_t>(counter);
        if (!file.PutSlot(1, storage.WorkRecord, kResultFields) || !file.FinishSlots()) {
            return false;
        }
    }
    file.CloseSlots();
    SlotNo = storage.WorkRecord.Counter;
    return true;
}

bool ReadResults(RecordFile& file, TestRecord& record, int recordedSlot, int16_t& counter,
                 const ResultVisitor& visit, bool* restIgnored,
                 const std::function<void(int results)>& counted) {
    int next = 0;
    if (!file.OpenSlots(kProtocolName, RecordFile::Access::Read) || !file.GetSlot(1, record)) {
        return false;
    }
    counter = record.Counter;
    if (!NextResultSlot(file, record, recordedSlot, counter, next)) {
        return false;
    }
    // A file longer than the last slot there is: what lies past it cannot be addressed.
    const int last = std::min(next - 1, kLastProtocolSlot);
    if (restIgnored != nullptr) {
        *restIgnored = file.SlotCount() > kLastProtocolSlot;
    }
    if (counted) {
        counted(last);
    }
    for (int slot = 1; slot <= last; ++slot) {
        if (!file.GetSlot(slot, record)) {
            return false;
        }
        visit(slot, record, file.SlotDamaged());
    }
    file.CloseSlots();
    return true;
}

bool ListProtocol(Storage& storage, int16_t& SlotNo, TextLines& lines, bool* restIgnored) {
    std::string line;
    const bool read = ReadResults(
        storage.File, storage.WorkRecord, storage.RecordedSlot, SlotNo,
        [&](int slot, const TestRecord& record, bool damaged) {
            lines.push_back(kSeparator);
            WriteEntryLine(storage, slot, record, damaged, line);
            lines.push_back(line);
        },
        restIgnored,
        [&](int results) {
            // An entry's line is at most about 90 bytes; the room left over goes back below.
            lines.reserve(2 * static_cast<size_t>(results) + 1,
                          static_cast<size_t>(results) * (kSeparator.size() + 96));
            lines.push_back("Протокол тестирования");
        });
    lines.shrink_to_fit();
    return read;
}

bool FitsResultSlot(std::string_view name) {
    return Utf8ToCp1251(name).size() <= kLongestStudentName;
}

namespace {

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

size_t Characters(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string ShortenedName(std::string_view name) {
    std::istringstream words{std::string(name)};
    std::string surname;
    words >> surname;
    std::string shortened = FirstCharacters(surname, kLongestStudentName);
    for (std::string word; words >> word;) {
        const std::string initial = " " + FirstCharacters(word, 1) + ".";
        if (Characters(shortened) + Characters(initial) > kLongestStudentName) {
            break;
        }
        shortened += initial;
    }
    return shortened;
}
