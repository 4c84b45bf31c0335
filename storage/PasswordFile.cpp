#include "storage/PasswordFile.h"

namespace {

constexpr const char* kPasswordName = "Pasw.DAT";

}  // namespace

bool LoadPassword(Storage& storage, std::string& storedPassword) {
    RecordFile& file = storage.File;
    if (!file.OpenSlots(kPasswordName, RecordFile::Access::Read) ||
        !file.GetSlot(1, storage.WorkRecord)) {
        return false;
    }
    // A record that does not decode is no empty password: nothing can be checked against it.
    if (file.SlotDamaged()) {
        return file.Fail(std::string(kDamagedPasswordMessage));
    }
    storedPassword = storage.WorkRecord.PasswordText;
    storage.File.CloseSlots();
    return true;
}

bool SavePassword(Storage& storage, std::string_view newPassword) {
    if (!storage.File.OpenSlots(kPasswordName, RecordFile::Access::Update)) {
        return false;
    }
    storage.WorkRecord.PasswordText = std::string(newPassword);
    return storage.File.PutSlot(1, storage.WorkRecord, Meaning::PasswordText) &&
           storage.File.FinishSlots();
}
