#include "storage/AnswerKeyFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "host/FileNames.h"
#include "host/TestShape.h"

namespace {

constexpr std::array<std::string_view, kAnswerCount> kDigits = {"1", "2", "3", "4",
                                                                "5", "6", "7", "8"};
constexpr std::array<std::string_view, kAnswerCount> kLetters = {"А", "Б", "В", "Г",
                                                                 "Д", "Е", "Ж", "З"};

bool IsOneOf(std::string_view answer, const std::array<std::string_view, kAnswerCount>& set) {
    return std::find(set.begin(), set.end(), answer) != set.end();
}

std::string Wrapped(std::string_view prefix, std::string_view answer, std::string_view suffix) {
    return std::string(prefix) + std::string(answer) + std::string(suffix);
}

const std::string kKeyName(kKeyFileName);
// The new key is written beside the old one and takes its place whole once the tenth answer
// is in: a program killed at a prompt leaves the old key, and a student never reads a mix.
const std::string kNewKeyName(kNewKeyFileName);
constexpr int kKeySlots = kQuestionCount;

}  // namespace

bool IsWrappedAnswer(std::string_view answer) {
    return IsOneOf(answer, kDigits) || IsOneOf(answer, kLetters);
}

std::string MaskAnswer(std::string_view answer) {
    if (IsOneOf(answer, kDigits)) {
        return Wrapped(DigitMaskPrefix, answer, DigitMaskSuffix);
    }
    if (IsOneOf(answer, kLetters)) {
        return Wrapped(LetterMaskPrefix, answer, LetterMaskSuffix);
    }
    return std::string(answer);
}

bool StartAnswerKey(Storage& storage) {
    RecordFile& file = storage.File;
    // Told before the first prompt rather than after the tenth.
    if (!file.CheckPlace(kKeyName)) {
        return false;
    }
    // CODE.NEW is made afresh under its exclusive lock, one key entry at a time; what a killed
    // entry left there is removed first, and a link in its place is refused.
    if (!file.CreateSlots(kNewKeyName)) {
        return file.Fail(
            file.LastError() +
            (file.Busy() ? " Новый ключ, наверное, вводится в другом экземпляре программы." : "") +
            " Старый ключ CODE.DAT сохранён.");
    }
    storage.WorkRecord.PasswordText.clear();
    return true;
}

bool StoreAnswerBeside(Storage& storage, std::string_view answer) {
    RecordFile& file = storage.File;
    storage.WorkRecord.Answer = MaskAnswer(answer);
    if (!file.PutNextSlot(storage.WorkRecord, Meaning::Answer)) {
        return file.Fail(file.LastError() +
                         " Новый ключ не записан, старый ключ CODE.DAT сохранён.");
    }
    return true;
}

bool PlaceAnswerKey(Storage& storage) {
    return storage.File.ReplaceFile(kKeyName);
}

bool StoreAnswer(Storage& storage, std::string_view answer) {
    return StoreAnswerBeside(storage, answer) &&
           (storage.File.NextSlot() <= kKeySlots || PlaceAnswerKey(storage));
}

void FinishAnswerKey(Storage& storage) {
    storage.File.CloseSlots();
}

bool ReadAnswerKey(Storage& storage, AnswerList& answers, int* damagedSlot) {
    if (damagedSlot != nullptr) {
        *damagedSlot = 0;
    }
    if (!storage.File.OpenSlots(kKeyName, RecordFile::Access::Read)) {
        return false;
    }
    const bool read = storage.host.FileExists(kKeyName);
    for (int LoopIndex = 1; LoopIndex <= 10; ++LoopIndex) {
        // A hidden key is opened but not read, as the earlier versions did: every answer
        // then takes the Answer that the working record holds.
        if (read && !storage.File.GetSlot(LoopIndex, storage.WorkRecord)) {
            return false;
        }
        if (read && damagedSlot != nullptr && *damagedSlot == 0 && storage.File.SlotDamaged()) {
            *damagedSlot = LoopIndex;
        }
        answers[LoopIndex] = storage.WorkRecord.Answer;
    }
    storage.File.CloseSlots();
    return true;
}

namespace {

// Opens the key that the name finds and takes its lock of `kind`; a key put in its place by
// another copy while this one waited is opened again. False when there is no key to lock or
// the lock is not to be had; `busy` then says whether another copy held it.
bool LockKey(PlatformFile& file, const std::filesystem::path& folder, PlatformFile::LockKind kind,
             bool& busy) {
    busy = false;
    // The exam's reading yields to a copy that waits to put a new key in place: on Windows an
    // open key cannot be replaced.
    const PlatformFile::Opened opened =
        file.OpenLocked(ResolveNoCase(folder, kKeyName), /*create=*/false, kind,
                        RecordFile::kDefaultPatience, kind == PlatformFile::LockKind::Shared);
    busy = opened == PlatformFile::Opened::Busy;
    return file.IsOpen();
}

}  // namespace

bool NewTestBeingPlaced(const std::filesystem::path& folder) {
    const std::optional<std::filesystem::path> list =
        FindNoCase(folder, std::string(kNewTestListName));
    std::error_code error;
    return list && std::filesystem::is_regular_file(*list, error);
}

AnswerKeyReadLock::AnswerKeyReadLock(const std::filesystem::path& folder) : folder_(folder) {
    bool busy = false;
    LockKey(file_, folder, PlatformFile::LockKind::Shared, busy);
}

bool AnswerKeyReadLock::ReadWhole() const {
    if (!Held()) {
        return true;
    }
    // The key is put in place after the lock is let go: a reading that began between the two
    // finds the list still there, or its key no longer at the name.
    return file_.IsAt(ResolveNoCase(folder_, kKeyName)) && !NewTestBeingPlaced(folder_);
}

AnswerKeyWriteLock::AnswerKeyWriteLock(const std::filesystem::path& folder) {
    LockKey(file_, folder, PlatformFile::LockKind::Exclusive, busy_);
}
