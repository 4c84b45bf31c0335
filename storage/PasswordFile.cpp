#include "storage/PasswordFile.h"

namespace {

constexpr const char* kPasswordName = "Pasw.DAT";

}  // namespace

bool LoadPassword(Storage& storage, std::string& storedPassword) {
    if (!storage.File.OpenSlots(kPasswordName) || !storage.File.GetSlot(1, storage.WorkRecord)) {
        return false;
    }
    storedPassword = storage.WorkRecord.PasswordText;
    storage.File.CloseSlots();
    return true;
}

bool SavePassword(Storage& storage, std::string_view newPassword) {
    if (!storage.File.OpenSlots(kPasswordName)) {
        return false;
    }
    storage.WorkRecord.PasswordText = std::string(newPassword);
    if (!storage.File.PutSlot(1, storage.WorkRecord, Meaning::PasswordText)) {
        return false;
    }
    storage.File.CloseSlots();
    return true;
}
