#include "export/ProtocolCsv.h"

#include <optional>
#include <string_view>

#include "export/CsvTable.h"
#include "export/ProtocolResults.h"
#include "storage/ProtocolFile.h"

namespace {

constexpr std::string_view kHeader = "№;Фамилия и имя;Оценка;Дата;Время";

std::string Row(int slot, const TestRecord& record, bool damaged) {
    std::string row = std::to_string(slot) + ";";
    if (damaged) {
        return row + std::string(kDamagedResult) + ";;;";
    }
    return row + CsvField(record.Student.value_or("")) + ";" + CsvField(record.Grade) + ";" +
           CsvDateAndTime(record.Stamp);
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
    table.csv = CsvStart(kHeader);
    ProtocolResults protocol;
    if (!ReadProtocolResults(folder, protocol, error)) {
        return false;
    }
    table.noProtocolFile = protocol.noProtocolFile;
    table.restIgnored = protocol.restIgnored;
    OldWayCheck oldWay;
    for (const ProtocolResult& result : protocol.results) {
        table.csv += Row(result.slot, result.record, result.damaged);
        table.csv += kCsvLineEnd;
        ++table.results;
        if (result.damaged) {
            table.damagedSlots.push_back(result.slot);
        }
        oldWay.Add(result.slot, result.record, result.damaged);
    }
    table.writtenTheOldWay = oldWay.Found();
    return true;
}
