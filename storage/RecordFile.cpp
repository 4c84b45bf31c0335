#include "storage/RecordFile.h"

#include <algorithm>

#include "host/FileNames.h"
#include "storage/SlotCodec.h"

namespace {

constexpr int kLastSlot = 32767;
constexpr size_t kSlotBytes = SlotLength;
constexpr size_t kReadAheadSlots = 1024;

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
    lastRead_ = 0;
    DropReadAhead();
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
    const std::int64_t got = ReadSlotBytes(k, slot.data());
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
    DropReadAhead();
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
    DropReadAhead();
    file_.Close();
}

std::int64_t RecordFile::ReadSlotBytes(int k, unsigned char* slot) {
    const bool inOrder = k == lastRead_ + 1;
    lastRead_ = k;
    if (!inOrder) {
        DropReadAhead();
        return file_.ReadAt(slot, kSlotBytes, OffsetOf(k));
    }
    const auto from = [this, k] { return static_cast<size_t>(k - aheadFirst_) * kSlotBytes; };
    const bool held = aheadFirst_ > 0 && k >= aheadFirst_ &&
                      (aheadAtEnd_ || from() + kSlotBytes <= ahead_.size());
    if (!held) {
        ahead_.resize(kReadAheadSlots * kSlotBytes);
        const std::int64_t got = file_.ReadAt(ahead_.data(), ahead_.size(), OffsetOf(k));
        if (got < 0) {
            DropReadAhead();
            return got;
        }
        aheadAtEnd_ = static_cast<size_t>(got) < ahead_.size();
        ahead_.resize(static_cast<size_t>(got));
        aheadFirst_ = k;
    }
    const size_t start = std::min(from(), ahead_.size());
    const size_t count = std::min(kSlotBytes, ahead_.size() - start);
    std::copy_n(ahead_.begin() + static_cast<std::ptrdiff_t>(start), count, slot);
    return static_cast<std::int64_t>(count);
}

void RecordFile::DropReadAhead() {
    ahead_.clear();
    aheadFirst_ = 0;
    aheadAtEnd_ = false;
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
