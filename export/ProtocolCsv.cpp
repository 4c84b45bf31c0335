#include "export/ProtocolCsv.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "export/ProtocolResults.h"
#include "host/OleDate.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeader = "№;Фамилия и имя;Оценка;Дата;Время";
constexpr std::string_view kDamagedRow = "(запись повреждена)";
constexpr std::string_view kLineEnd = "\r\n";

std::string Field(std::string_view text) {
    std::string field;
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) {
        field.push_back('\'');
    }
    field += text;
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted.push_back(c);
        if (c == '"') {
            quoted.push_back('"');
        }
    }
    quoted.push_back('"');
    return quoted;
}

std::string DateAndTimeFields(double stamp) {
    const std::optional<CivilDateTime> when = CalendarTime(stamp);
    if (!when) {
        return ";";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d;%02d:%02d:%02d", when->year, when->month,
                  when->day, when->hour, when->minute, when->second);
    return text;
}

std::string Row(int slot, const TestRecord& record, bool damaged) {
    std::string row = std::to_string(slot) + ";";
    if (damaged) {
        return row + std::string(kDamagedRow) + ";;;";
    }
    return row + Field(record.Student.value_or("")) + ";" + Field(record.Grade) + ";" +
           DateAndTimeFields(record.Stamp);
}

// Record 1 was overwritten with every result the old way, so it holds the name and mark of a
// later slot with a later time than that slot's own; kept the new way, it is the first result
// and no later slot is older.
class OldWayCheck {
  public:
    void Add(int slot, const TestRecord& record, bool damaged) {
        if (damaged) {
            return;
        }
        if (slot == 1) {
            first_ = record;
        } else if (first_ && record.Student == first_->Student && record.Grade == first_->Grade &&
                   record.Stamp < first_->Stamp) {
            found_ = true;
        }
    }
    bool Found() const { return found_; }

  private:
    std::optional<TestRecord> first_;
    bool found_ = false;
};

}  // namespace

bool ReadProtocolTable(const std::filesystem::path& folder, ProtocolTable& table,
                       std::string& error) {
    table = ProtocolTable{};
    table.csv = std::string(kByteOrderMark) + std::string(kHeader) + std::string(kLineEnd);
    ProtocolResults protocol;
    if (!ReadProtocolResults(folder, protocol, error)) {
        return false;
    }
    table.noProtocolFile = protocol.noProtocolFile;
    table.restIgnored = protocol.restIgnored;
    OldWayCheck oldWay;
    for (const ProtocolResult& result : protocol.results) {
        table.csv += Row(result.slot, result.record, result.damaged);
        table.csv += kLineEnd;
        ++table.results;
        if (result.damaged) {
            table.damagedSlots.push_back(result.slot);
        }
        oldWay.Add(result.slot, result.record, result.damaged);
    }
    table.writtenTheOldWay = oldWay.Found();
    return true;
}
