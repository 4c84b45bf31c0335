#pragma once

#include <array>
#include <string_view>

#include "storage/AnswerJournal.h"
#include "storage/ProtocolFile.h"

// The files of the class folder that the program keeps its data in, the new key's file while
// it is written included: a file written for the user never takes the place of one of them.
inline constexpr std::array<std::string_view, 5> kDataFileNames = {
    "CODE.DAT", "CODE.NEW", "Pasw.DAT", kProtocolFileName, kJournalFileName};
