#include "storage/RecordFile.h"

#include <algorithm>

#include "host/FileNames.h"
#include "storage/SlotCodec.h"

namespace {

constexpr int kLastSlot = 32767;

std::uint64_t OffsetOf(int k) {
    return static_cast<std::uint64_t>(k - 1) * SlotLength;
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

RecordFile::~RecordFile() {
    CloseSlots();
}

bool RecordFile::OpenSlots(const std::string& name) {
    if (IsOpen()) {
        const std::string open = name_;
        return Fail("Не удалось открыть файл " + name + ": уже открыт файл " + open + ".");
    }
    name_ = name;
    next_ = 1;
    if (IsBareName(name)) {
        file_.Open(ResolveNoCase(directory_, name), /*create=*/true);
    }
    if (!file_.IsOpen()) {
        return Fail("Не удалось открыть файл " + name + " для записи.");
    }
    return true;
}

void RecordFile::ClearRecord(TestRecord& record) {
    record.Answer.clear();
    record.Grade.clear();
    record.Student.reset();
    record.PasswordText.clear();
}

bool RecordFile::GetSlot(int k, TestRecord& record) {
    if (!CheckSlot(k, "прочитать")) {
        return false;
    }
    ClearRecord(record);
    SlotBytes slot{};
    const std::int64_t got = file_.ReadAt(slot.data(), slot.size(), OffsetOf(k));
    if (got < 0) {
        return Fail("Не удалось прочитать файл " + name_ + ".");
    }
    record = DecodeSlot(std::span(slot).first(static_cast<size_t>(got)), &damaged_);
    // A slot beyond the end is the empty record, not a damaged one.
    damaged_ = damaged_ && got > 0;
    next_ = k + 1;
    return true;
}

bool RecordFile::PutSlot(int k, const TestRecord& record, Meaning meaningful) {
    if (!CheckSlot(k, "записать")) {
        return false;
    }
    if (file_.IsReadOnly()) {
        return Fail("Не удалось записать данные в файл " + name_ + ": файл защищён от записи.");
    }
    const SlotBytes slot = EncodeSlot(record, meaningful);
    if (!file_.WriteAt(slot.data(), slot.size(), OffsetOf(k))) {
        return Fail("Не удалось записать данные в файл " + name_ + ".");
    }
    next_ = k + 1;
    return true;
}

bool RecordFile::PutNextSlot(const TestRecord& record, Meaning meaningful) {
    return PutSlot(next_, record, meaningful);
}

void RecordFile::CloseSlots() {
    file_.Close();
}

int RecordFile::SlotCount() const {
    const auto size = file_.Size();
    if (!size) {
        return 0;
    }
    const std::uint64_t slots = (*size + SlotLength - 1) / SlotLength;
    return static_cast<int>(std::min<std::uint64_t>(slots, kLastSlot + 1));
}

bool RecordFile::IsOpen() const {
    return file_.IsOpen();
}

bool RecordFile::CheckSlot(int k, const std::string& verb) {
    if (!IsOpen()) {
        return Fail("Не удалось " + verb + " запись " + std::to_string(k) +
                    ": файл данных не открыт.");
    }
    if (k < 1 || k > kLastSlot) {
        return Fail("Не удалось " + verb + " запись " + std::to_string(k) + " файла " + name_ +
                    ": номер записи вне пределов 1-32767.");
    }
    return true;
}

bool RecordFile::Fail(std::string message) {
    CloseSlots();
    error_ = std::move(message);
    return false;
}
