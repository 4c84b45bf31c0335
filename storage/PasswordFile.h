#pragma once

#include <string>
#include <string_view>

#include "storage/Storage.h"

// The password file Pasw.DAT: record 1 holds the teacher's password in PasswordText, plain
// Windows-1251 text, as the files in use hold it.

inline constexpr std::string_view kDamagedPasswordMessage =
    "Файл Pasw.DAT повреждён: пароль из него не прочитан, и ни один пароль не подходит.";

// storedPassword := the stored password (empty when none); WorkRecord holds record 1. A record
// 1 that does not decode is a failure with kDamagedPasswordMessage: storedPassword is then
// left as it was.
[[nodiscard]] bool LoadPassword(Storage& storage, std::string& storedPassword);

// Record 1 := WorkRecord with PasswordText replaced by the new password.
[[nodiscard]] bool SavePassword(Storage& storage, std::string_view newPassword);
