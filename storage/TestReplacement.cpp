#include "storage/TestReplacement.h"

#include "host/FileNames.h"
#include "host/TestShape.h"
#include "host/Utf8Path.h"
#include "storage/AnswerKeyFile.h"
#include "storage/ClassFiles.h"
#include "storage/FileOnlyHost.h"
#include "storage/PlatformFile.h"
#include "storage/Storage.h"

namespace {

constexpr int kKeySlots = kQuestionCount;
// A list of a test's files is a few hundred bytes; anything far larger is no list of ours.
constexpr std::uint64_t kListLimit = 64 * 1024;

std::filesystem::path Beside(const std::filesystem::path& folder, const std::string& name) {
    return folder / PathFromUtf8(name + std::string(kBesideSuffix));
}

std::filesystem::path ListPath(const std::filesystem::path& folder) {
    return ResolveNoCase(folder, std::string(kNewTestListName));
}

std::string Unchanged() {
    return " Старый тест в папке класса остался прежним.";
}

std::string Undecided() {
    return " Создайте тест ещё раз или перезапустите программу: тогда замена будет закончена.";
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) {
            lines.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

// Step 3: the files renamed over the old ones, then the key, which `storage` holds open as
// CODE.NEW. The list stands when this begins. A file whose ".new" is gone was put in place by
// an earlier run of this step.
std::optional<std::string> PutFilesInPlace(const std::filesystem::path& folder,
                                           const std::vector<std::string>& names, Storage& storage,
                                           AnswerKeyWriteLock& keyLock,
                                           const StepObserver& afterStep) {
    for (const std::string& name : names) {
        const std::filesystem::path from = Beside(folder, name);
        if (LookAtEntry(from).kind == EntryFacts::Kind::Missing) {
            continue;
        }
        if (!IsBareName(name) || !PutInPlace(from, ResolveNoCase(folder, name))) {
            return "Не удалось поставить новый файл " + name +
                   " на место старого: может быть, он открыт в другой программе. Закройте её." +
                   Undecided();
        }
        afterStep(name + " in place");
    }
    keyLock.Release();
    if (storage.File.IsOpen() && storage.File.SlotCount() == kKeySlots &&
        !PlaceAnswerKey(storage)) {
        return storage.File.LastError() + Undecided();
    }
    afterStep("key in place");
    if (!RemovePlatformFile(ListPath(folder)) || !SyncFolderEntries(folder)) {
        return FileMessage(FileStep::Failed, std::string(kNewTestListName)) + Undecided();
    }
    return std::nullopt;
}

// The replacement that a stop left with its list: completed under the locks of both keys.
std::optional<std::string> FinishUnderNewKeyLock(const std::filesystem::path& folder,
                                                 Storage& storage) {
    std::string list;
    const FileStep read = ReadWhole(ListPath(folder), list, kListLimit);
    if (read == FileStep::Missing) {
        return std::nullopt;
    }
    if (read != FileStep::Done) {
        return FileMessage(read, std::string(kNewTestListName), /*reading=*/true) + Undecided();
    }
    AnswerKeyWriteLock keyLock(folder);
    if (keyLock.Busy()) {
        return std::string(
            "Не удалось закончить замену теста: ключ CODE.DAT занят другой копией "
            "программы. Повторите через несколько секунд.");
    }
    return PutFilesInPlace(folder, Lines(list), storage, keyLock, [](std::string_view) {});
}

std::string ListOf(const NewTest& test) {
    std::string list;
    for (const TestFile& file : test.files) {
        list += file.name + "\n";
    }
    return list;
}

// Step 1: every file beside its old one and the key in CODE.NEW, which `storage` holds open
// under its lock; on failure nothing of it is left.
std::optional<std::string> WriteBeside(const std::filesystem::path& folder, const NewTest& test,
                                       Storage& storage, const StepObserver& afterStep) {
    const auto removeBeside = [&] {
        for (const TestFile& file : test.files) {
            RemovePlatformFile(Beside(folder, file.name));
        }
    };
    removeBeside();  // what a replacement stopped before its list stood left
    afterStep("cleaned");
    for (const TestFile& file : test.files) {
        const FileStep written = WriteAfresh(Beside(folder, file.name), file.bytes);
        if (written != FileStep::Done) {
            removeBeside();
            return FileMessage(written, file.name + " в папку класса " + Utf8FromPath(folder)) +
                   Unchanged();
        }
        afterStep(file.name + " beside");
    }
    for (const std::string& answer : test.answers) {
        if (!StoreAnswerBeside(storage, answer)) {
            removeBeside();
            return storage.File.LastError();
        }
    }
    if (!storage.File.SyncSlots()) {
        removeBeside();
        return storage.File.LastError() + Unchanged();
    }
    afterStep("key beside");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FinishInterruptedTest(const std::filesystem::path& folder) {
    if (LookAtEntry(ListPath(folder)).kind == EntryFacts::Kind::Missing) {
        return std::nullopt;
    }
    // Under the new key's lock, which a replacement holds from its first step to its last: a
    // replacement under way in another copy is waited for, never completed in its place.
    FileOnlyHost host(folder);
    Storage storage(host);
    if (!storage.File.OpenSlots(std::string(kNewKeyFileName), RecordFile::Access::Update)) {
        return storage.File.LastError();
    }
    std::optional<std::string> failure = FinishUnderNewKeyLock(folder, storage);
    storage.File.CloseSlots();
    return failure;
}

std::optional<std::string> PutTestInPlace(const std::filesystem::path& folder, const NewTest& test,
                                          const StepObserver& afterStep) {
    if (std::optional<std::string> failure = FinishInterruptedTest(folder)) {
        return failure;
    }
    FileOnlyHost host(folder);
    Storage storage(host);
    for (const TestFile& file : test.files) {
        if (!IsBareName(file.name)) {
            return "Файл " + file.name + " не может лежать в папке класса: это не имя файла." +
                   Unchanged();
        }
        if (!storage.File.CheckPlace(file.name)) {
            return storage.File.LastError();
        }
    }
    if (!StartAnswerKey(storage)) {
        return storage.File.LastError();
    }
    if (std::optional<std::string> failure = WriteBeside(folder, test, storage, afterStep)) {
        storage.File.CloseSlots();
        return failure;
    }

    // Step 2: the list, whole or not at all; from its rename on, the new test is decided.
    AnswerKeyWriteLock keyLock(folder);
    const FileStep listed =
        keyLock.Busy() ? FileStep::Busy : ReplaceAfresh(ListPath(folder), ListOf(test));
    if (listed != FileStep::Done) {
        for (const TestFile& file : test.files) {
            RemovePlatformFile(Beside(folder, file.name));
        }
        storage.File.CloseSlots();
        return (keyLock.Busy() ? std::string("Ключ CODE.DAT занят другим экземпляром программы: "
                                             "повторите через несколько секунд.")
                               : FileMessage(listed, std::string(kNewTestListName))) +
               Unchanged();
    }
    afterStep("listed");

    // Step 3: in place, under the old key's exclusive lock.
    std::vector<std::string> names;
    for (const TestFile& file : test.files) {
        names.push_back(file.name);
    }
    std::optional<std::string> failure =
        PutFilesInPlace(folder, names, storage, keyLock, afterStep);
    FinishAnswerKey(storage);
    return failure;
}
