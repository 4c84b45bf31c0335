#include "export/ExportCommand.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <system_error>

#include "export/ProtocolCsv.h"
#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "storage/PlatformFile.h"
#include "storage/ProtocolFile.h"

namespace {

std::string SlotList(const std::vector<int>& slots) {
    std::string list;
    for (const int slot : slots) {
        list += list.empty() ? "" : ", ";
        list += std::to_string(slot);
    }
    return list;
}

void TellNotes(const std::filesystem::path& folder, const ProtocolTable& table, std::ostream& err) {
    if (table.noProtocolFile) {
        err << "В папке " << Utf8FromPath(folder) << " нет файла " << kProtocolFileName
            << ": результатов пока нет, таблица пуста.\n";
    }
    if (table.writtenTheOldWay) {
        err << "Протокол записан прежней версией программы и выгружен как есть: в строке 1 "
               "последний из записанных ею результатов, а у каждого следующего её результата "
               "стоит время результата перед ним.\n";
    }
    if (table.restIgnored) {
        err << "Файл " << kProtocolFileName << " длиннее последней возможной записи "
            << kLastProtocolSlot << ": в таблице записи 1-" << kLastProtocolSlot
            << ", остальное содержимое файла не учитывается.\n";
    }
    if (!table.damagedSlots.empty()) {
        err << "Не читаются записи протокола: " << SlotList(table.damagedSlots)
            << ". В таблице они отмечены.\n";
    }
}

// No other export picks the same name for its table: nobody else holds it.
constexpr std::chrono::milliseconds kPartPatience{0};

// A name beside the target that no other export picks at the same time.
std::filesystem::path PartFile(const std::filesystem::path& target) {
    std::random_device random;
    std::filesystem::path part = target;
    part += ".part-" + std::to_string(random());
    return part;
}

// The whole table written beside the target, then put in its place: a reader never sees half
// a table, and a failed export leaves the file before it as it was.
bool WriteWhole(const std::filesystem::path& target, const std::string& bytes, std::ostream& err) {
    const std::filesystem::path part = PartFile(target);
    PlatformFile file;
    const bool opened = file.CreateAfresh(part, kPartPatience) == PlatformFile::Opened::ReadWrite;
    const bool written =
        opened &&
        file.WriteAt(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0) &&
        file.Finish();
    file.Close();
    if (!written) {
        if (opened) {
            RemovePlatformFile(part);
        }
        err << "Не удалось записать файл " << Utf8FromPath(target) << ".\n";
        return false;
    }
    if (!ReplaceWithFile(part, target)) {
        RemovePlatformFile(part);
        // A spreadsheet that holds the table of the last export open keeps it from being replaced.
        err << "Не удалось записать файл " << Utf8FromPath(target)
            << ": может быть, он открыт в другой программе. Закройте его и повторите.\n";
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path DefaultExportFile(const std::filesystem::path& folder) {
    return folder / PathFromUtf8("Протокол.csv");
}

ExportOutcome ExportProtocol(const std::filesystem::path& folder, const std::filesystem::path& file,
                             std::ostream& out, std::ostream& err) {
    ProtocolTable table;
    std::string error;
    if (!ReadProtocolTable(folder, table, error)) {
        err << error << "\n";
        return {1, {}};
    }
    TellNotes(folder, table, err);
    if (file == kStandardOutputName) {
        out.write(table.csv.data(), static_cast<std::streamsize>(table.csv.size()));
        out.flush();
        if (!out) {
            err << "Не удалось вывести таблицу.\n";
            return {1, {}};
        }
        return {0, {}};
    }
    const std::filesystem::path target = file.empty() ? DefaultExportFile(folder) : file;
    if (!WriteWhole(target, table.csv, err)) {
        return {1, {}};
    }
    out << "Протокол тестирования (результатов: " << table.results << ") записан в файл "
        << Utf8FromPath(target) << "\n";
    return {0, target};
}

ExportOutcome ExportAsAsked(const CommandLine& line, const std::filesystem::path& programFolder,
                            std::ostream& out, std::ostream& err) {
    std::filesystem::path folder = line.folder;
    if (line.userFolder) {
        std::string failure;
        const std::optional<std::filesystem::path> ready =
            ReadyUserFolder(ProcessVariables(), programFolder, failure);
        if (!ready) {
            err << failure << "\n";
            return {1, {}};
        }
        folder = *ready;
    }
    return ExportProtocol(folder.empty() ? std::filesystem::current_path() : folder,
                          line.exportFile, out, err);
}

std::string NotOpenedMessage(const std::filesystem::path& table) {
    return "Таблица записана в файл " + Utf8FromPath(table) +
           ", но открыть её не удалось: нет программы для таких файлов.";
}
