#include "export/WholeFile.h"

#include <chrono>
#include <ostream>
#include <random>

#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "storage/PlatformFile.h"

namespace {

// No other command picks the same name for its file: nobody else holds it.
constexpr std::chrono::milliseconds kPartPatience{0};

// A name beside the target that no other command picks at the same time.
std::filesystem::path PartFile(const std::filesystem::path& target) {
    std::random_device random;
    std::filesystem::path part = target;
    part += ".part-" + std::to_string(random());
    return part;
}

}  // namespace

std::optional<std::filesystem::path> ClassFolderAsAsked(const CommandLine& line,
                                                        const std::filesystem::path& programFolder,
                                                        std::ostream& err) {
    if (line.userFolder) {
        std::string failure;
        const std::optional<std::filesystem::path> ready =
            ReadyUserFolder(ProcessVariables(), programFolder, failure);
        if (!ready) {
            err << failure << "\n";
        }
        return ready;
    }
    return line.folder.empty() ? std::filesystem::current_path() : line.folder;
}

bool WriteWholeFile(const std::filesystem::path& target, const std::string& bytes,
                    std::ostream& err) {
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
        // A program that holds the file of the last run open keeps it from being replaced.
        err << "Не удалось записать файл " << Utf8FromPath(target)
            << ": может быть, он открыт в другой программе. Закройте его и повторите.\n";
        return false;
    }
    return true;
}
