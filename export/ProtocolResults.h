#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/OleDate.h"
#include "storage/AnswerJournal.h"
#include "storage/TestRecord.h"

// The results of the class folder's testing protocol, as its listing shows them: what the
// protocol's table and the class report are made from.

struct ProtocolResult {
    int slot = 0;
    TestRecord record;
    bool damaged = false;  // the slot does not decode whole
};

struct ProtocolResults {
    std::vector<ProtocolResult> results;  // in slot order
    bool noProtocolFile = false;          // the folder holds no Pro.DAT: no results yet
    bool restIgnored = false;             // the file holds more slots than the last one there is
};

// Reads Pro.DAT of the class folder through the protocol's own reading, under its shared
// lock. A folder without Pro.DAT is an empty protocol, and no file is made there. False, with
// the user's message in `error`, when it cannot be read.
[[nodiscard]] bool ReadProtocolResults(const std::filesystem::path& folder,
                                       ProtocolResults& protocol, std::string& error);

// The date and time of a stamp; nothing for one that holds none (0, the empty record's) or
// one outside the years a date field can show.
std::optional<CivilDateTime> CalendarTime(double stamp);

// The journal's name and the protocol's are one student's: the protocol keeps a name cut to
// what its slot holds.
bool SameStudent(const std::string& journalName, const std::string& protocolName);

// Finds the slot of `protocol` that holds the result a coming mark of the journal announced:
// its student, its mark and its completion time. `protocol` must outlive what it gives.
ResultSlotFinder SlotOfAnnouncedResult(const std::vector<ProtocolResult>& protocol);
