#include "storage/AnswerKeyFile.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 8> kDigits = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr std::array<std::string_view, 8> kLetters = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};

bool IsOneOf(std::string_view answer, const std::array<std::string_view, 8>& set) {
    return std::find(set.begin(), set.end(), answer) != set.end();
}

std::string Wrapped(std::string_view prefix, std::string_view answer, std::string_view suffix) {
    return std::string(prefix) + std::string(answer) + std::string(suffix);
}

// The old key is tested and removed under the name that the earlier versions of the program
// used; it is the same file as "CODE.DAT", letter case aside.
constexpr const char* kOldKeyName = "Code.Dat";
constexpr const char* kKeyName = "CODE.DAT";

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
    if (storage.host.FileExists(kOldKeyName)) {
        storage.File.CloseSlots();
        // Writing into the old file instead would leave its slots past the tenth in place.
        if (!storage.host.DeleteFile(kOldKeyName)) {
            return storage.File.Fail(
                "Не удалось удалить старый файл ключа CODE.DAT: новый ключ не записан.");
        }
    }
    if (!storage.File.OpenSlots(kKeyName)) {
        return false;
    }
    storage.WorkRecord.PasswordText.clear();
    return true;
}

bool StoreAnswer(Storage& storage, std::string_view answer) {
    storage.WorkRecord.Answer = MaskAnswer(answer);
    return storage.File.PutNextSlot(storage.WorkRecord, Meaning::Answer);
}

void FinishAnswerKey(Storage& storage) {
    storage.File.CloseSlots();
}

bool ReadAnswerKey(Storage& storage, AnswerList& answers) {
    if (!storage.File.OpenSlots(kKeyName)) {
        return false;
    }
    for (int LoopIndex = 1; LoopIndex <= 10; ++LoopIndex) {
        // A hidden key is opened but not read, as the earlier versions did: every answer
        // then takes the Answer that the working record holds.
        if (storage.host.FileExists(kKeyName) &&
            !storage.File.GetSlot(LoopIndex, storage.WorkRecord)) {
            return false;
        }
        answers[LoopIndex] = storage.WorkRecord.Answer;
    }
    storage.File.CloseSlots();
    return true;
}
