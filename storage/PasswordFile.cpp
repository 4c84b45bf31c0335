#include "storage/PasswordFile.h"

// Placeholder: replaced by the real password file.
bool LoadPassword(Storage&, std::string&) {
    return false;
}
bool SavePassword(Storage&, std::string_view) {
    return false;
}
