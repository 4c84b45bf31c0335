#include "export/ProtocolCsv.h"

#include <optional>
#include <string_view>

#include "export/ProtocolResults.h"
#include "export/TableRows.h"
#include "storage/ProtocolFile.h"

namespace {

constexpr TableColumn kColumns[] = {
    {"№", 6}, {"Фамилия и имя", 32}, {"Оценка", 8}, {"Дата", 12}, {"Время", 10}};

TableRow Row(int slot, const TestRecord& record, bool damaged) {
    if (damaged) {
        return {NumberCell(slot), TextCell(kDamagedResult), TextCell(""), TextCell(""),
                TextCell("")};
    }
    TableRow row = {NumberCell(slot), TextCell(record.Student.value_or("")),
                    MarkCell(record.Grade)};
    AddDateAndTime(row, record.Stamp);
    return row;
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
                       std::string& error, TableFormat format) {
    table = ProtocolTable{};
    ProtocolResults protocol;
    if (!ReadProtocolResults(folder, protocol, error)) {
        return false;
    }
    table.noProtocolFile = protocol.noProtocolFile;
    table.restIgnored = protocol.restIgnored;
    const std::unique_ptr<TableWriter> writer = MakeTableWriter(
        format, kColumns, [&table](std::string_view piece) { table.bytes += piece; });
    OldWayCheck oldWay;
    for (const ProtocolResult& result : protocol.results) {
        writer->Add(Row(result.slot, result.record, result.damaged));
        ++table.results;
        if (result.damaged) {
            table.damagedSlots.push_back(result.slot);
        }
        oldWay.Add(result.slot, result.record, result.damaged);
    }
    writer->Finish();
    table.writtenTheOldWay = oldWay.Found();
    return true;
}
