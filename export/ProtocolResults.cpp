/*
 * Reads the protocol into a list of results and relates them to the calendar and to the answer
 * journal. The finder made by SlotOfAnnouncedResult keeps pointers into that list, so the list
 * must neither go away nor be changed while the finder is in use.
 */
#include "export/ProtocolResults.h"

#include <cmath>
#include <map>
#include <memory>
#include <system_error>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "storage/ProtocolFile.h"
#include "storage/RecordFile.h"

bool ReadProtocolResults(const std::filesystem::path& folder, ProtocolResults& protocol,
                         std::string& error) {
    protocol = ProtocolResults{};
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        error = "Папка " + Utf8FromPath(folder) + " не найдена.";
        return false;
    }
    // Tested before RecordFile is made: a missing file is a success with no results, not an error.
    if (!FindNoCase(folder, std::string(kProtocolFileName))) {
        protocol.noProtocolFile = true;
        return true;
    }
    RecordFile file(folder);
    TestRecord record;
    int16_t counter = 0;
    const bool read = ReadResults(
        file, record, 0, counter,
        [&](int slot, const TestRecord& result, bool damaged) {
            protocol.results.push_back({slot, result, damaged});
        },
        &protocol.restIgnored);
    if (!read) {
        error = file.LastError();
        return false;
    }
    return true;
}

std::optional<CivilDateTime> CalendarTime(double stamp) {
    // NaN is not `<= 0`, so without the test for finite numbers it would reach FromOleDate.
    if (!std::isfinite(stamp) || stamp <= 0) {
        return std::nullopt;
    }
    const CivilDateTime when = FromOleDate(stamp);
    if (when.year > 9999) {
        return std::nullopt;
    }
    return when;
}

bool SameStudent(const std::string& journalName, const std::string& protocolName) {
    // Every string starts with an empty one, so without the test an empty protocol name would
    // match any student; as it is, it matches only an empty journal name.
    return journalName == protocolName ||
           (!protocolName.empty() && journalName.starts_with(protocolName));
}

ResultSlotFinder SlotOfAnnouncedResult(const std::vector<ProtocolResult>& protocol) {
    // Shared, so that copies of the returned function use one index instead of copying it.
    auto byStamp = std::make_shared<std::multimap<double, const ProtocolResult*>>();
    for (const ProtocolResult& result : protocol) {
        if (!result.damaged) {
            byStamp->emplace(result.record.Stamp, &result);
        }
    }
    return [byStamp](const MarkIntent& intent) {
        // The stamp must be equal exactly, with no tolerance; mark and name then decide between
        // results of the same moment, the earliest in the list winning. 0 means that none fits.
        const auto [first, last] = byStamp->equal_range(intent.stamp);
        for (auto it = first; it != last; ++it) {
            const TestRecord& record = it->second->record;
            if (record.Grade == intent.grade &&
                SameStudent(intent.student, record.Student.value_or(""))) {
                return it->second->slot;
            }
        }
        return 0;
    };
}
