/*
 * Reads and writes a locked file of fixed 38-byte slots by number, turning records to bytes and
 * back through EncodeSlot and DecodeSlot. OpenSlots or CreateSlots must succeed first; the reads
 * and writes then share one open handle until CloseSlots, FinishSlots, ReplaceFile or a failure
 * closes it. Reads that go up slot by slot come from a block held in memory, which writes discard.
 * Failures end in Fail, which closes the file and so gives up its lock: after a false result a
 * caller starts again from the open.
 */
#include "storage/RecordFile.h"

#include <algorithm>
#include <optional>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "storage/ClassFiles.h"
#include "storage/SlotCodec.h"

namespace {

constexpr int kLastSlot = 32767;
constexpr size_t kSlotBytes = SlotLength;
// One block is 1024 * 38 = 38912 bytes.
constexpr size_t kReadAheadSlots = 1024;

// The folder's listing holds an entry of exactly this name, letter case included.
bool IsListed(const std::filesystem::path& directory, const std::filesystem::path& path) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == path.filename()) {
            return true;
        }
    }
    return false;
}

// Slot 1 starts at byte 0 and slot 3 at byte 76. k must be at least 1, or the unsigned product
// wraps round; CheckSlot sees to that before GetSlot and PutSlot come here.
std::uint64_t OffsetOf(int k) {
    return static_cast<std::uint64_t>(k - 1) * SlotLength;
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

RecordFile::~RecordFile() {
    CloseSlots();
}

// A second open without a close fails and, through Fail, also closes the file that was open.
bool RecordFile::StartOn(const std::string& name) {
    if (IsOpen()) {
        const std::string open = name_;
        return Fail("Не удалось открыть файл " + name + ": уже открыт файл " + open + ".");
    }
    name_ = name;
    next_ = 1;
    // With 0 here, a first read of slot 1 already counts as being in order and fills the block.
    lastRead_ = 0;
    DropReadAhead();
    if (!IsBareName(name)) {
        return Fail("Не удалось открыть файл " + name + " для записи.");
    }
    path_ = ResolveNoCase(directory_, name);
    return true;
}

bool RecordFile::OpenSlots(const std::string& name, Access access) {
    if (!StartOn(name)) {
        return false;
    }
    const auto kind =
        access == Access::Read ? PlatformFile::LockKind::Shared : PlatformFile::LockKind::Exclusive;
    const PlatformFile::Opened opened = file_.OpenLocked(path_, /*create=*/true, kind, patience_);
    if (opened == PlatformFile::Opened::Busy) {
        return FailBusy(access);
    }
    return file_.IsOpen() || OpenFailed(opened);
}

bool RecordFile::CreateSlots(const std::string& name) {
    if (!StartOn(name)) {
        return false;
    }
    const PlatformFile::Opened made = file_.CreateAfresh(path_, patience_);
    if (made == PlatformFile::Opened::Busy) {
        return FailBusy(Access::Update);
    }
    return file_.IsOpen() || OpenFailed(made);
}

bool RecordFile::OpenFailed(PlatformFile::Opened opened) {
    if (opened == PlatformFile::Opened::NotRegular) {
        return Fail("Не удалось открыть файл " + name_ + ": " +
                    std::string(FileStepPhrase(FileStep::NotRegular, false)) +
                    ". Ничего не записано.");
    }
    return Fail("Не удалось открыть файл " + name_ + " для записи.");
}

bool RecordFile::FailBusy(Access access) {
    Fail("Не удалось открыть файл " + name_ + ": " +
         std::string(FileStepPhrase(FileStep::Busy, access == Access::Read)) + ". " +
         (access == Access::Read ? "Данные не прочитаны." : "Ничего не записано."));
    // Set after Fail, which clears it.
    busy_ = true;
    return false;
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
    // A read that fails below then leaves no texts of the slot read before in the caller's record.
    ClearRecord(record);
    SlotBytes slot{};
    const std::int64_t got = ReadSlotBytes(k, slot.data());
    if (got < 0) {
        return Fail("Не удалось прочитать файл " + name_ + ".");
    }
    // Only the bytes really read are decoded, so a last slot cut short is not filled up with zeros
    // unnoticed.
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
    // The block may hold the old bytes of this slot, and a later read must not be served from
    // them.
    DropReadAhead();
    const SlotBytes slot = EncodeSlot(record, meaningful);
    const std::optional<std::uint64_t> before = file_.Size();
    if (!file_.WriteAt(slot.data(), slot.size(), OffsetOf(k))) {
        // A disk that took only part of the slot: the file is cut back to where it ended, so
        // that no piece of a slot stays behind for a reader to take as a result.
        const bool grew = before && *before < OffsetOf(k) + SlotLength;
        // The cut needs the open handle, so it comes before Fail; torn_ is set after Fail, which
        // resets it.
        const bool torn = grew && !file_.Resize(*before);
        Fail("Не удалось записать данные в файл " + name_ + ".");
        torn_ = torn;
        return false;
    }
    next_ = k + 1;
    return true;
}

bool RecordFile::PutNextSlot(const TestRecord& record, Meaning meaningful) {
    return PutSlot(next_, record, meaningful);
}

bool RecordFile::SyncSlots() {
    if (!IsOpen() || !file_.Sync()) {
        return Fail("Не удалось записать данные в файл " + name_ + ".");
    }
    return true;
}

void RecordFile::CloseSlots() {
    DropReadAhead();
    file_.Close();
}

bool RecordFile::FinishSlots() {
    DropReadAhead();
    if (file_.Finish()) {
        return true;
    }
    return Fail("Не удалось записать данные в файл " + name_ +
                ": диск или папка класса не подтвердили запись.");
}

std::int64_t RecordFile::ReadSlotBytes(int k, unsigned char* slot) {
    // A listing that reads slot 1 twice gets the second one by a single read, since 1 is not 1 +
    // 1. Slot 2 then loads slots 2 to 1025, and slot 1026 loads the next block.
    const bool inOrder = k == lastRead_ + 1;
    lastRead_ = k;
    if (!inOrder) {
        DropReadAhead();
        return file_.ReadAt(slot, kSlotBytes, OffsetOf(k));
    }
    const auto from = [this, k] { return static_cast<size_t>(k - aheadFirst_) * kSlotBytes; };
    // A block that reached the end of the file answers for slots past its bytes too; otherwise the
    // whole slot must lie inside it.
    const bool held = aheadFirst_ > 0 && k >= aheadFirst_ &&
                      (aheadAtEnd_ || from() + kSlotBytes <= ahead_.size());
    if (!held) {
        ahead_.resize(kReadAheadSlots * kSlotBytes);
        const std::int64_t got = file_.ReadAt(ahead_.data(), ahead_.size(), OffsetOf(k));
        if (got < 0) {
            DropReadAhead();
            return got;
        }
        // Fewer bytes than asked for are taken as the end of the file.
        aheadAtEnd_ = static_cast<size_t>(got) < ahead_.size();
        ahead_.resize(static_cast<size_t>(got));
        aheadFirst_ = k;
    }
    // With 100 bytes held from slot 1, slot 3 starts at 76 and gives 24 bytes; slot 4 would start
    // at 114, is held to 100 and gives 0, which GetSlot treats as an empty record.
    const size_t start = std::min(from(), ahead_.size());
    const size_t count = std::min(kSlotBytes, ahead_.size() - start);
    std::copy_n(ahead_.begin() + static_cast<std::ptrdiff_t>(start), count, slot);
    return static_cast<std::int64_t>(count);
}

void RecordFile::DropReadAhead() {
    ahead_.clear();
    // Slots count from 1, so 0 marks that no block is held.
    aheadFirst_ = 0;
    aheadAtEnd_ = false;
}

int RecordFile::SlotCount() const {
    const auto size = file_.Size();
    if (!size) {
        return 0;
    }
    // Rounds up: 77 bytes make 3 slots, the last one cut short.
    const std::uint64_t slots = (*size + SlotLength - 1) / SlotLength;
    // The cap is one above the last slot, so that callers can still tell a file that is too long,
    // as ReadResults does, while the number fits an int.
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

bool RecordFile::IsAtName() const {
    return file_.IsAt(path_);
}

bool RecordFile::CheckPlace(const std::string& name) {
    const std::optional<std::filesystem::path> entry = FindNoCase(directory_, name);
    // Only something other than a regular file refuses the place; a missing name or any other
    // outcome of the probe passes.
    PlatformFile probe;
    if (entry && probe.Open(*entry, /*create=*/false) == PlatformFile::Opened::NotRegular) {
        // OpenFailed builds its message from name_.
        name_ = name;
        return OpenFailed(PlatformFile::Opened::NotRegular);
    }
    return true;
}

bool RecordFile::ReplaceFile(const std::string& name) {
    // Looked up before the replacement, while the old file's own spelling can still be found.
    const std::optional<std::filesystem::path> old = FindNoCase(directory_, name);
    // The new file is pushed to the disk before it takes the old one's place, and keeps its
    // lock until then: no other copy's step can start on it in between.
    if (!IsOpen() || !file_.Sync() || !PutInPlace(path_, directory_ / PathFromUtf8(name))) {
        return Fail("Не удалось поставить файл " + name_ + " на место файла " + name + ": файл " +
                    name + " остался прежним.");
    }
    // The new file already stands under the name here, so this failure cannot promise that the old
    // one is unchanged.
    if (!file_.Finish()) {
        return Fail("Файл " + name +
                    " заменён, но диск или папка класса не подтвердили запись: "
                    "он может быть записан не целиком.");
    }
    // The old file under a name that differs in letter case only, where the folder tells such
    // names apart and lists both; where it does not, that name is the new file's, which stays.
    if (old && old->filename() != PathFromUtf8(name) && IsListed(directory_, *old) &&
        IsListed(directory_, directory_ / PathFromUtf8(name))) {
        RemovePlatformFile(*old);
    }
    return true;
}

// Resets busy_ and torn_, so a caller that reports either sets it afterwards. Successful steps
// leave both flags and the message as they were: they speak of the last failure.
bool RecordFile::Fail(std::string message) {
    CloseSlots();
    error_ = std::move(message);
    busy_ = false;
    torn_ = false;
    return false;
}
