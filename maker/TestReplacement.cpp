/*
 * Replaces the test in a class folder so that a stop at any moment leaves either the old test or a
 * replacement that can be completed. PutTestInPlace first writes the new files and the new key
 * beside the old ones, and then the list TEST.NEW, which is the turning point. Before the list
 * exists, a failure removes the new files and the old test stays; once it exists, the work can
 * only go forward. PutInPlace moves the files and the key into place and deletes the list last.
 * FinishInterruptedTest looks for a list left behind and runs that same step again. Functions that
 * can fail return the message, and nothing on success.
 */
#include "maker/TestReplacement.h"

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "storage/AnswerKeyFile.h"
#include "storage/FileOnlyHost.h"
#include "storage/PlatformFile.h"
#include "storage/Storage.h"

namespace {

constexpr const char* kNewKeyName = "CODE.NEW";
constexpr int kKeySlots = 10;

std::filesystem::path Beside(const std::filesystem::path& folder, const std::string& name) {
    return folder / PathFromUtf8(name + ".new");
}

// Belongs only in messages from before the list is written; after that, some old files may already
// be replaced.
std::string Unchanged() {
    return " Старый тест в папке класса остался прежним.";
}

// The file made afresh at `path`, holding `bytes`, synced and closed.
bool WriteAfresh(const std::filesystem::path& path, std::string_view bytes) {
    // Whatever an earlier attempt left at the path goes first, so that old bytes cannot remain
    // behind shorter new ones.
    RemovePlatformFile(path);
    PlatformFile file;
    const bool written =
        file.CreateNew(path) == PlatformFile::Opened::ReadWrite &&
        file.WriteAt(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0) &&
        file.Finish();
    // Closed before the removal, since a system may refuse to delete a file that is still open. A
    // partly written file must not stay, least of all the list, whose presence alone sets off a
    // completion.
    file.Close();
    if (!written) {
        RemovePlatformFile(path);
    }
    return written;
}

// Reads back what ListOf writes. Empty lines are skipped, and a last line without "\n" still
// counts.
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

// Step 2: the files renamed over the old ones, then the key, which `storage` holds open as
// CODE.NEW. The list is in place when this begins.
std::optional<std::string> PutInPlace(const std::filesystem::path& folder,
                                      const std::vector<std::string>& names, Storage& storage,
                                      AnswerKeyWriteLock& keyLock, const StepObserver& afterStep) {
    for (const std::string& name : names) {
        const std::filesystem::path from = Beside(folder, name);
        const std::filesystem::path to = ResolveNoCase(folder, name);
        // A file that is no longer beside was moved by an earlier run and is skipped, which is
        // what lets this step be repeated. If the stop came after the first of three files, the
        // next run moves the other two. An empty file still counts as present, because the
        // optional is tested and not its text.
        if (ReadRegularFile(from) && !ReplaceWithFile(from, to)) {
            // The list stays where it is on this return, so the next attempt takes up the rest.
            return "Не удалось поставить новый файл " + name +
                   " на место старого: может быть, он открыт в другой программе. Закройте её и "
                   "создайте тест ещё раз: тогда замена будет закончена.";
        }
        afterStep(name + " in place");
    }
    // Released only after the last file is in place, and before PlaceAnswerKey puts the new key
    // over the old one.
    keyLock.Release();
    // Only a key with all ten slots is placed. With another count this part is passed over without
    // a message, and the list is still removed.
    if (storage.File.IsOpen() && storage.File.SlotCount() == kKeySlots &&
        !PlaceAnswerKey(storage)) {
        return storage.File.LastError() + " Создайте тест ещё раз: тогда замена будет закончена.";
    }
    afterStep("key in place");
    // The list goes last because it is the only sign of an unfinished replacement. Deleted
    // earlier, a stop would leave old and new files mixed and nothing to say so.
    RemovePlatformFile(folder / PathFromUtf8(std::string(kNewTestListName)));
    return std::nullopt;
}

// The replacement that a stop left with its list: completed under the locks of both keys.
std::optional<std::string> FinishUnderNewKeyLock(const std::filesystem::path& folder,
                                                 Storage& storage) {
    // Read again although the caller has just seen it: another copy of the program may have
    // finished the replacement before this one opened the new key. Then nothing is left to do.
    const std::optional<std::string> list =
        ReadRegularFile(folder / PathFromUtf8(std::string(kNewTestListName)));
    if (!list) {
        return std::nullopt;
    }
    AnswerKeyWriteLock keyLock(folder);
    if (keyLock.Busy()) {
        return std::string(
            "Не удалось закончить замену теста: ключ CODE.DAT занят другой копией "
            "программы. Повторите через несколько секунд.");
    }
    // The names come from the list on disk, since the test that was being made is no longer in
    // memory. No one observes these steps, so the observer does nothing.
    return PutInPlace(folder, Lines(*list), storage, keyLock, [](std::string_view) {});
}

// One name to a line, without the contents, which already lie beside. A name must therefore hold
// no "\n".
std::string ListOf(const NewTest& test) {
    std::string list;
    for (const TestFile& file : test.files) {
        list += file.name + "\n";
    }
    return list;
}

}  // namespace

// Nothing means that the file could not be opened, measured or read to its full length; an empty
// file gives an empty string instead. Callers use this as a test of presence too, so they must
// check the optional and not the text.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path) {
    PlatformFile file;
    const PlatformFile::Opened opened = file.Open(path, /*create=*/false);
    if (opened != PlatformFile::Opened::ReadWrite && opened != PlatformFile::Opened::ReadOnly) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> size = file.Size();
    if (!size) {
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(*size), '\0');
    // A count other than the size asked for is a failure, so a file that shrank after it was
    // measured is not returned with zero bytes at its end.
    if (file.ReadAt(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0) !=
        static_cast<std::int64_t>(bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FinishInterruptedTest(const std::filesystem::path& folder) {
    // A first look without any lock, so that in the usual case, with no list, the key is not
    // opened at all.
    if (!ReadRegularFile(folder / PathFromUtf8(std::string(kNewTestListName)))) {
        return std::nullopt;
    }
    FileOnlyHost host(folder);
    Storage storage(host);
    if (!storage.File.OpenSlots(kNewKeyName, RecordFile::Access::Update)) {
        return storage.File.LastError();
    }
    std::optional<std::string> failure = FinishUnderNewKeyLock(folder, storage);
    storage.File.CloseSlots();
    return failure;
}

std::optional<std::string> PutTestInPlace(const std::filesystem::path& folder, const NewTest& test,
                                          const StepObserver& afterStep) {
    // An unfinished replacement must be completed first: the clean-up below deletes the files
    // beside, which its list still counts on.
    if (std::optional<std::string> failure = FinishInterruptedTest(folder)) {
        return failure;
    }
    FileOnlyHost host(folder);
    Storage storage(host);
    for (const TestFile& file : test.files) {
        // All names are checked before anything is written, so a refusal here leaves the folder as
        // it was.
        if (!storage.File.CheckPlace(file.name)) {
            return storage.File.LastError();
        }
    }
    // Step 1: everything beside, under the new key's lock.
    if (!StartAnswerKey(storage)) {
        return storage.File.LastError();
    }
    const auto removeBeside = [&] {
        for (const TestFile& file : test.files) {
            RemovePlatformFile(Beside(folder, file.name));
        }
    };
    // Done only once the new key is held, so that files which another copy is writing at the
    // moment are not deleted.
    removeBeside();  // what a stopped replacement left
    afterStep("cleaned");
    for (const TestFile& file : test.files) {
        if (!WriteAfresh(Beside(folder, file.name), file.bytes)) {
            removeBeside();
            storage.File.CloseSlots();
            return "Не удалось записать файл " + file.name + " в папку класса " +
                   Utf8FromPath(folder) + ": может быть, диск полон или нет прав на запись." +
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
    // The key must have reached the disk before the list is written, because the list promises
    // that everything it needs is there.
    if (!storage.File.SyncSlots()) {
        removeBeside();
        return storage.File.LastError() + Unchanged();
    }
    afterStep("key beside");

    // Step 2: in place, under the old key's exclusive lock.
    AnswerKeyWriteLock keyLock(folder);
    // The order matters: with the old key busy, the list is not written at all. If writing it
    // fails, WriteAfresh removes what there is of it, so the old test still holds.
    if (keyLock.Busy() ||
        !WriteAfresh(folder / PathFromUtf8(std::string(kNewTestListName)), ListOf(test))) {
        removeBeside();
        storage.File.CloseSlots();
        return std::string(keyLock.Busy() ? "Ключ CODE.DAT занят другой копией программы: "
                                            "повторите через несколько секунд."
                                          : "Не удалось записать файл TEST.NEW в папку класса.") +
               Unchanged();
    }
    afterStep("listed");
    std::vector<std::string> names;
    for (const TestFile& file : test.files) {
        names.push_back(file.name);
    }
    std::optional<std::string> failure = PutInPlace(folder, names, storage, keyLock, afterStep);
    // Runs whether or not the files could be put in place; the failure is kept and returned after
    // it.
    FinishAnswerKey(storage);
    return failure;
}
