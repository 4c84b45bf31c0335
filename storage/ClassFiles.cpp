#include "storage/ClassFiles.h"

#include <random>
#include <system_error>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"
#include "storage/ProtocolFile.h"

namespace {

constexpr std::string_view kPartMark = ".part-";
// A part that a write killed before its end left beside its target: removed by a later write
// once it is this old, so that a write still under way in another copy keeps its own.
constexpr std::chrono::minutes kLeftoverAge{1};
// Nobody else picks the same part's name: nobody holds it.
constexpr std::chrono::milliseconds kPartPatience{0};

// `name` is one that a FreshFile of a target named `target` gives its part: the target's
// name, the mark, digits.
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

// Removes the parts that earlier writes of the same target, killed before their end, left:
// only such files, only plain ones of one name, only once they are old enough.
void RemoveLeftovers(const std::filesystem::path& target) {
    const auto now = std::chrono::system_clock::now();
    std::error_code error;
    const std::filesystem::path folder = target.parent_path();
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
         !error && it != end; it.increment(error)) {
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

std::filesystem::path PartOf(const std::filesystem::path& target) {
    std::random_device random;
    std::filesystem::path part = target;
    part += std::string(kPartMark) + std::to_string(random());
    return part;
}

FileStep StepOf(PlatformFile::Opened opened) {
    switch (opened) {
        case PlatformFile::Opened::ReadWrite:
            return FileStep::Done;
        case PlatformFile::Opened::ReadOnly:
            return FileStep::ReadOnly;
        case PlatformFile::Opened::Missing:
            return FileStep::Missing;
        case PlatformFile::Opened::NotRegular:
        case PlatformFile::Opened::Exists:
            return FileStep::NotRegular;
        case PlatformFile::Opened::Busy:
            return FileStep::Busy;
        case PlatformFile::Opened::Failed:
            break;
    }
    return FileStep::Failed;
}

}  // namespace

std::string_view FileStepPhrase(FileStep step, bool reading) {
    switch (step) {
        case FileStep::Done:
            return "";
        case FileStep::Missing:
            return "такого файла нет";
        case FileStep::NotRegular:
            return "на его месте не обычный файл, а папка, канал, устройство или ссылка (в том "
                   "числе второе имя другого файла)";
        case FileStep::ReadOnly:
            return "файл защищён от записи";
        case FileStep::Busy:
            return "файл занят другим экземпляром программы (или папка не даёт блокировать файлы); "
                   "повторите через несколько секунд";
        case FileStep::TooLarge:
            return "файл больше, чем может быть такой файл";
        case FileStep::Failed:
            return reading ? "" : "может быть, диск полон или нет прав на запись";
        case FileStep::NotPlaced:
            return "может быть, он открыт в другой программе. Закройте его и повторите";
    }
    return "";
}

std::string FileMessage(FileStep step, std::string_view name, bool reading) {
    std::string message = std::string("Не удалось ") + (reading ? "прочитать" : "записать") +
                          " файл " + std::string(name);
    const std::string_view why = FileStepPhrase(step, reading);
    return message + (why.empty() ? "." : ": " + std::string(why) + ".");
}

std::string QuestionPictureName(int number) {
    return "ts" + std::to_string(number) + ".jpg";
}

const std::vector<std::string>& KeptFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> beside;
        for (int number = 1; number <= kQuestionPictures; ++number) {
            beside.push_back(QuestionPictureName(number));
        }
        beside.emplace_back(kQuestionFileName);
        std::vector<std::string> all = {
            std::string(kKeyFileName),           std::string(kPasswordFileName),
            std::string(kProtocolFileName),      std::string(kJournalFileName),
            std::string(kNewKeyFileName),        std::string(kNewTestListName),
            std::string(kKeyCorrectionsFileName)};
        for (const std::string& name : beside) {
            all.push_back(name);
            all.push_back(name + std::string(kBesideSuffix));
        }
        return all;
    }();
    return names;
}

std::optional<std::string> OutputRefusal(const std::filesystem::path& classFolder,
                                         const std::filesystem::path& target) {
    const std::string name = Utf8FromPath(target.filename());
    for (const std::string& kept : KeptFileNames()) {
        if (SameNameNoCase(name, kept)) {
            return "так называется файл, который программа хранит в папке класса (" + kept +
                   "), а его нельзя заменить";
        }
    }
    const EntryFacts facts = LookAtEntry(target);
    if (facts.kind == EntryFacts::Kind::Link || facts.kind == EntryFacts::Kind::Other ||
        facts.otherNames) {
        return std::string(FileStepPhrase(FileStep::NotRegular, false));
    }
    if (facts.kind != EntryFacts::Kind::File) {
        return std::nullopt;
    }
    for (const std::string& kept : KeptFileNames()) {
        const std::optional<std::filesystem::path> found = FindNoCase(classFolder, kept);
        if (found && LookAtEntry(*found).IsSameAs(facts)) {
            return "это файл " + kept +
                   ", который программа хранит в папке класса, под другим именем, а его нельзя "
                   "заменить";
        }
    }
    return std::nullopt;
}

FileStep ReadWhole(const std::filesystem::path& path, std::string& bytes, std::uint64_t limit) {
    PlatformFile file;
    const PlatformFile::Opened opened = file.Open(path, /*create=*/false);
    if (!file.IsOpen()) {
        return StepOf(opened);
    }
    const std::optional<std::uint64_t> size = file.Size();
    if (!size) {
        return FileStep::Failed;
    }
    if (*size > limit) {
        return FileStep::TooLarge;
    }
    std::string read(static_cast<std::size_t>(*size), '\0');
    std::uint64_t at = 0;
    while (at < read.size()) {
        const std::int64_t got =
            file.ReadAt(reinterpret_cast<unsigned char*>(read.data() + at), read.size() - at, at);
        if (got <= 0) {
            return FileStep::Failed;  // an error, or a file cut meanwhile
        }
        at += static_cast<std::uint64_t>(got);
    }
    bytes = std::move(read);
    return FileStep::Done;
}

FileStep ReadHead(const std::filesystem::path& path, std::string& bytes, std::size_t count) {
    PlatformFile file;
    const PlatformFile::Opened opened = file.Open(path, /*create=*/false);
    if (!file.IsOpen()) {
        return StepOf(opened);
    }
    std::string head(count, '\0');
    const std::int64_t read =
        file.ReadAt(reinterpret_cast<unsigned char*>(head.data()), head.size(), 0);
    if (read < 0) {
        return FileStep::Failed;
    }
    head.resize(static_cast<std::size_t>(read));
    bytes = std::move(head);
    return FileStep::Done;
}

FileStep AppendSynced(const std::filesystem::path& path, std::string_view bytes,
                      std::chrono::milliseconds patience) {
    PlatformFile file;
    const PlatformFile::Opened opened = file.Open(path, /*create=*/true);
    if (opened != PlatformFile::Opened::ReadWrite) {
        return opened == PlatformFile::Opened::Missing ? FileStep::Failed : StepOf(opened);
    }
    if (!file.Lock(PlatformFile::LockKind::Exclusive, patience)) {
        return FileStep::Busy;
    }
    const std::optional<std::uint64_t> end = file.Size();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!end || !file.WriteAt(data, bytes.size(), *end) || !file.Sync()) {
        // What the disk took is cut off again where it can be; a piece of a record that stays
        // does not check, and every reader skips it.
        if (end) {
            file.Resize(*end);
        }
        return FileStep::Failed;
    }
    // A share that takes writes late tells of a lost write only at the close.
    return file.Finish() ? FileStep::Done : FileStep::Failed;
}

FreshFile::FreshFile(std::filesystem::path target) : target_(std::move(target)) {}

FreshFile::~FreshFile() {
    file_.Close();
    if (made_) {
        RemovePlatformFile(part_);
    }
}

FileStep FreshFile::Open() {
    RemoveLeftovers(target_);
    part_ = PartOf(target_);
    const PlatformFile::Opened opened = file_.CreateAfresh(part_, kPartPatience);
    made_ = opened == PlatformFile::Opened::ReadWrite;
    return StepOf(opened);
}

bool FreshFile::Write(std::string_view bytes) {
    if (!made_ || failed_) {
        return false;
    }
    failed_ = !file_.WriteAt(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                             written_);
    written_ += bytes.size();
    return !failed_;
}

FileStep FreshFile::Commit() {
    if (!made_ || failed_ || !file_.Finish()) {
        return FileStep::Failed;
    }
    if (!PutInPlace(part_, target_)) {
        return FileStep::NotPlaced;
    }
    made_ = false;
    return FileStep::Done;
}

FileStep ReplaceAfresh(const std::filesystem::path& target, std::string_view bytes) {
    FreshFile file(target);
    const FileStep opened = file.Open();
    if (opened != FileStep::Done) {
        return opened;
    }
    file.Write(bytes);
    return file.Commit();
}

FileStep WriteAfresh(const std::filesystem::path& path, std::string_view bytes) {
    const EntryFacts facts = LookAtEntry(path);
    if (facts.kind == EntryFacts::Kind::File && !facts.otherNames) {
        RemovePlatformFile(path);
    } else if (facts.kind != EntryFacts::Kind::Missing && facts.kind != EntryFacts::Kind::Unknown) {
        return FileStep::NotRegular;
    }
    PlatformFile file;
    const PlatformFile::Opened opened = file.CreateNew(path);
    if (opened != PlatformFile::Opened::ReadWrite) {
        return StepOf(opened);
    }
    const bool written =
        file.WriteAt(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0) &&
        file.Finish();
    file.Close();
    if (!written) {
        RemovePlatformFile(path);
        return FileStep::Failed;
    }
    return FileStep::Done;
}

bool PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ReplaceWithFile(from, to) && SyncFolderEntries(to.parent_path());
}

std::optional<std::string> WriteOutput(const std::filesystem::path& classFolder,
                                       const std::filesystem::path& target,
                                       const FilePieces& pieces) {
    const std::string shown = Utf8FromPath(target);
    if (const std::optional<std::string> refusal = OutputRefusal(classFolder, target)) {
        return "Не удалось записать файл " + shown + ": " + *refusal +
               ". Ничего не записано; укажите другой файл.";
    }
    FreshFile file(target);
    FileStep step = file.Open();
    if (step == FileStep::Done) {
        if (!pieces([&file](std::string_view piece) { file.Write(piece); })) {
            return std::string();
        }
        step = file.Commit();
    }
    if (step != FileStep::Done) {
        return FileMessage(step, shown);
    }
    return std::nullopt;
}

std::optional<std::string> WriteOutput(const std::filesystem::path& classFolder,
                                       const std::filesystem::path& target,
                                       std::string_view bytes) {
    return WriteOutput(classFolder, target, [bytes](const FilePut& put) {
        put(bytes);
        return true;
    });
}
