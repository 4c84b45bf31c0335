#include "export/WholeFile.h"

#include <chrono>
#include <ostream>
#include <random>
#include <string_view>
#include <system_error>

#include "host/FileNames.h"
#include "host/UserFolder.h"
#include "host/Utf8Path.h"
#include "storage/DataFiles.h"
#include "storage/PlatformFile.h"

namespace {

// No other command picks the same name for its file: nobody else holds it.
constexpr std::chrono::milliseconds kPartPatience{0};

constexpr std::string_view kPartMark = ".part-";
// A file beside the target that a write killed before its end left: removed by a later write
// once it is this old, so that a write still under way in another copy keeps its own.
constexpr std::chrono::minutes kLeftoverAge{1};

// A name beside the target that no other command picks at the same time.
std::filesystem::path PartFile(const std::filesystem::path& target) {
    std::random_device random;
    std::filesystem::path part = target;
    part += std::string(kPartMark) + std::to_string(random());
    return part;
}

// `name` is one that PartFile gives for a target named `target`: its name, the mark, digits.
bool IsPartOf(const std::filesystem::path::string_type& name,
              const std::filesystem::path::string_type& target) {
    const std::filesystem::path::string_type mark =
        std::filesystem::path(std::string(kPartMark)).native();
    if (name.size() <= target.size() + mark.size() || name.compare(0, target.size(), target) != 0 ||
        name.compare(target.size(), mark.size(), mark) != 0) {
        return false;
    }
    for (size_t i = target.size() + mark.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
    }
    return true;
}

// Removes what earlier writes of the same target, killed before their end, left beside it:
// only such files, only plain ones of one name, only once they are old enough.
void RemoveLeftovers(const std::filesystem::path& target) {
    const auto now = std::chrono::system_clock::now();
    std::error_code error;
    const std::filesystem::path folder = target.parent_path();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!IsPartOf(it->path().filename().native(), target.filename().native())) {
            continue;
        }
        const EntryFacts facts = LookAtEntry(it->path());
        if (facts.kind == EntryFacts::Kind::File && !facts.otherNames &&
            now - facts.modified > kLeftoverAge) {
            RemovePlatformFile(it->path());
        }
    }
}

// Why `target` may not be written, or nothing: it has the name of a data file, it is one of
// the class folder's data files under another name, or it is not a plain file of its own (a
// link, a folder, a FIFO, a device). A data file of another folder goes by its name too.
std::optional<std::string> Refusal(const std::filesystem::path& classFolder,
                                   const std::filesystem::path& target) {
    const std::string name = Utf8FromPath(target.filename());
    for (const std::string_view data : kDataFileNames) {
        if (SameNameNoCase(name, std::string(data))) {
            return "так называется файл данных программы (" + std::string(data) +
                   "), а его нельзя заменить";
        }
    }
    const EntryFacts facts = LookAtEntry(target);
    if (facts.kind == EntryFacts::Kind::Link || facts.kind == EntryFacts::Kind::Other ||
        facts.otherNames) {
        return "на его месте не обычный файл, а папка, канал, устройство или ссылка";
    }
    for (const std::string_view data : kDataFileNames) {
        const std::optional<std::filesystem::path> found =
            FindNoCase(classFolder, std::string(data));
        if (found && LookAtEntry(*found).IsSameAs(facts)) {
            return "это файл данных программы " + std::string(data) +
                   " папки класса под другим именем, а его нельзя заменить";
        }
    }
    return std::nullopt;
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

bool WriteWholeFile(const std::filesystem::path& classFolder, const std::filesystem::path& target,
                    const std::string& bytes, std::ostream& err) {
    return WriteWholeFile(
        classFolder, target,
        [&bytes](const FilePut& put) {
            put(bytes);
            return true;
        },
        err);
}

bool WriteWholeFile(const std::filesystem::path& classFolder, const std::filesystem::path& target,
                    const FilePieces& pieces, std::ostream& err) {
    if (const std::optional<std::string> refusal = Refusal(classFolder, target)) {
        err << "Не удалось записать файл " << Utf8FromPath(target) << ": " << *refusal
            << ". Ничего не записано; укажите другой файл.\n";
        return false;
    }
    RemoveLeftovers(target);
    const std::filesystem::path part = PartFile(target);
    PlatformFile file;
    const bool opened = file.CreateAfresh(part, kPartPatience) == PlatformFile::Opened::ReadWrite;
    bool written = opened;
    std::uint64_t end = 0;
    const bool made = !opened || pieces([&](std::string_view piece) {
        written = written && file.WriteAt(reinterpret_cast<const unsigned char*>(piece.data()),
                                          piece.size(), end);
        end += piece.size();
    });
    written = written && made && file.Finish();
    file.Close();
    if (!made) {
        RemovePlatformFile(part);
        return false;
    }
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
