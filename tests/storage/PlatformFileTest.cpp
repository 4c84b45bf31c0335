/*
 * Exercises PlatformFile against real entries in the scripted host's folder. In the parameterised
 * suites a row's Arrange function lays an entry and returns its path, the test opens or creates
 * the file there, and the outcome is compared with the row; an entry that cannot be laid skips the
 * case. The lock tests open one path twice, or let a child process hold the lock, since a lock
 * shows only between separate open files. Where a call has to wait, a helper thread lets go after
 * 100 ms and is joined before its results are read.
 */
#include "storage/PlatformFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "storage/RecordFile.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ReadOnly.h"
#include "tests/support/ScriptedHost.h"

// The platform's file calls, the same cases on every platform: what Open makes of each kind
// of entry, reads and writes at an offset, the lock between two open files, and putting a
// new file in the place of one that is still open.

namespace {

using namespace std::chrono_literals;
using Opened = PlatformFile::Opened;

// Gives what was really read, so the string is shorter than asked at the end of the file. A failed
// read, reported as a negative count, gives an empty string just as a read past the end does.
std::string Text(PlatformFile& file, std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    const std::int64_t got =
        file.ReadAt(reinterpret_cast<unsigned char*>(bytes.data()), size, offset);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

// The length comes from the string's size, so zero bytes inside it are written too.
bool Put(PlatformFile& file, std::uint64_t offset, const std::string& bytes) {
    return file.WriteAt(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), offset);
}

// What stands in the file's place: the path to open, or nothing where this machine cannot
// lay it for this user.
using Arrange = std::function<std::optional<std::filesystem::path>(ScriptedHost&)>;

// One row: the entry to lay, the create flag handed to Open, and the outcome Open must report. The
// name becomes part of the test's name.
struct OpenCase {
    const char* name;
    Arrange arrange;
    bool create;
    Opened opened;
};

// The plain case, a regular file with a single name; the write-protected row starts from it as
// well.
std::optional<std::filesystem::path> File(ScriptedHost& host) {
    host.WriteFile("CODE.DAT", "key");
    return host.PathOf("CODE.DAT");
}

// A device: the null device of POSIX, and on Windows the name that means it in every folder.
std::optional<std::filesystem::path> Device(ScriptedHost& host) {
#ifdef _WIN32
    return host.PathOf("NUL");
#else
    (void)host;
    return std::filesystem::path("/dev/null");
#endif
}

std::optional<std::filesystem::path> Fifo(ScriptedHost& host) {
#ifdef _WIN32
    (void)host;
    return std::nullopt;  // a pipe of Windows has no place in a folder
#else
    // Opening a FIFO for reading alone waits in POSIX until a writer comes, and none comes here,
    // so an Open that did not look at the kind of entry first could hang the test.
    if (::mkfifo(host.PathOf("CODE.DAT").c_str(), 0666) != 0) {
        return std::nullopt;
    }
    return host.PathOf("CODE.DAT");
#endif
}

// A second name of another file: what a student who may write the folder could give the
// protocol under the name of the key.
std::optional<std::filesystem::path> HardLink(ScriptedHost& host) {
    host.WriteFile("Pro.DAT", "results");
    std::error_code error;
    // By its type the new entry is an ordinary regular file; only its link count of 2 tells it
    // apart. The error code overload turns a file system without hard links into a skipped case
    // instead of an exception.
    std::filesystem::create_hard_link(host.PathOf("Pro.DAT"), host.PathOf("CODE.DAT"), error);
    if (error) {
        return std::nullopt;
    }
    return host.PathOf("CODE.DAT");
}

std::optional<std::filesystem::path> SymbolicLink(ScriptedHost& host) {
    host.WriteFile("Pro.DAT", "results");
    std::error_code error;
    // Windows may refuse this to a user without the privilege for symbolic links; the error then
    // becomes a skip.
    std::filesystem::create_symlink(host.PathOf("Pro.DAT"), host.PathOf("CODE.DAT"), error);
    if (error) {
        return std::nullopt;
    }
    return host.PathOf("CODE.DAT");
}

class OpenKinds : public testing::TestWithParam<OpenCase> {
  protected:
    // One row leaves the file write-protected, and Windows does not delete a read-only file.
    // TearDown runs before the members are destroyed, so the protection is off by the time the
    // host goes.
    void TearDown() override { MakeWritable(host.PathOf("CODE.DAT")); }
    ScriptedHost host;
};

TEST_P(OpenKinds, OpenTellsWhatStandsInTheFilesPlace) {
    const OpenCase& row = GetParam();
    const auto path = row.arrange(host);
    if (!path) {
        GTEST_SKIP() << "this machine cannot lay that entry for this user";
    }
    PlatformFile file;
    EXPECT_EQ(file.Open(*path, row.create), row.opened);
    // Only these two outcomes leave a file open; after Missing, NotRegular and Failed the object
    // must be closed.
    const bool open = row.opened == Opened::ReadWrite || row.opened == Opened::ReadOnly;
    EXPECT_EQ(file.IsOpen(), open);
    if (open) {
        EXPECT_EQ(file.IsReadOnly(), row.opened == Opened::ReadOnly);
        // For the row that creates a missing file this also proves that the file now exists.
        EXPECT_TRUE(std::filesystem::is_regular_file(*path));
    }
}

// The two hard link rows differ in the create flag alone, to show that it does not soften the
// refusal. GoogleTest allows only letters, digits and underscores in the names taken from the
// rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenKinds,
    testing::Values(
        OpenCase{"ExistingFile", File, false, Opened::ReadWrite},
        OpenCase{"MissingFileCreated",
                 [](ScriptedHost& host) { return std::optional(host.PathOf("CODE.DAT")); }, true,
                 Opened::ReadWrite},
        OpenCase{"MissingFileLeftMissing",
                 [](ScriptedHost& host) { return std::optional(host.PathOf("CODE.DAT")); }, false,
                 Opened::Missing},
        OpenCase{"FileInAMissingFolder",
                 [](ScriptedHost& host) { return std::optional(host.PathOf("нет/CODE.DAT")); },
                 true, Opened::Failed},
        OpenCase{"Folder",
                 [](ScriptedHost& host) {
                     std::filesystem::create_directory(host.PathOf("CODE.DAT"));
                     return std::optional(host.PathOf("CODE.DAT"));
                 },
                 true, Opened::NotRegular},
        OpenCase{"SymbolicLinkToAFile",
                 [](ScriptedHost& host) -> std::optional<std::filesystem::path> {
                     host.WriteFile("other.dat", "key");
                     std::error_code error;
                     std::filesystem::create_symlink(host.PathOf("other.dat"),
                                                     host.PathOf("CODE.DAT"), error);
                     if (error) {
                         return std::nullopt;
                     }
                     return host.PathOf("CODE.DAT");
                 },
                 false, Opened::NotRegular},
        OpenCase{"HardLinkToAFile", HardLink, false, Opened::NotRegular},
        OpenCase{"HardLinkToAFileWithCreate", HardLink, true, Opened::NotRegular},
        OpenCase{"Device", Device, true, Opened::NotRegular},
        OpenCase{"Fifo", Fifo, false, Opened::NotRegular},
        OpenCase{"WriteProtectedFile",
                 [](ScriptedHost& host) -> std::optional<std::filesystem::path> {
                     // Can be dereferenced unchecked below, because File returns a path in every
                     // case.
                     const auto path = File(host);
                     if (!MakeReadOnly(*path)) {
                         return std::nullopt;
                     }
                     return path;
                 },
                 true, Opened::ReadOnly}),
    [](const auto& info) { return std::string(info.param.name); });

class PlatformFileTest : public testing::Test {
  protected:
    std::filesystem::path Path() const { return host.PathOf("Pro.DAT"); }
    ScriptedHost host;
};

TEST_F(PlatformFileTest, ReadsAndWritesAtAnOffsetAndResizes) {
    PlatformFile file;
    ASSERT_EQ(file.Open(Path(), true), Opened::ReadWrite);
    EXPECT_EQ(file.Size(), 0u);
    // Written at offset 4 of an empty file, so bytes 0 to 3 become a gap that reads as zeros and
    // the size is 4 + 4 = 8.
    ASSERT_TRUE(Put(file, 4, "slot"));
    EXPECT_EQ(file.Size(), 8u);
    EXPECT_EQ(Text(file, 0, 8), std::string(4, '\0') + "slot");
    EXPECT_EQ(Text(file, 6, 10), "ot") << "a read at the end gives what there is";
    EXPECT_EQ(Text(file, 100, 4), "") << "a read past the end gives nothing";
    ASSERT_TRUE(Put(file, 0, "ab"));
    // The explicit length is needed: built from the literal alone, the string would end at the
    // first zero byte, after "ab".
    EXPECT_EQ(Text(file, 0, 8), std::string("ab\0\0slot", 8));
    ASSERT_TRUE(file.Resize(5));
    EXPECT_EQ(Text(file, 0, 8), std::string("ab\0\0s", 5));
    // Growing from 5 to 7 must add two zeros; the "lo" cut off by the resize before must not come
    // back.
    ASSERT_TRUE(file.Resize(7));
    EXPECT_EQ(Text(file, 0, 8), std::string("ab\0\0s\0\0", 7));
    EXPECT_TRUE(file.Sync());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(host.ReadFile("Pro.DAT"), std::string("ab\0\0s\0\0", 7));
}

TEST_F(PlatformFileTest, MovedFileKeepsTheHandle) {
    PlatformFile first;
    ASSERT_EQ(first.Open(Path(), true), Opened::ReadWrite);
    // The handle passes to the second object and the first reports itself closed, so only one of
    // them closes it in the end.
    PlatformFile second = std::move(first);
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    EXPECT_TRUE(Put(second, 0, "x"));
}

// Two open files of one path, as two copies of the program have them.
class LockTest : public PlatformFileTest {
  protected:
    // The order matters: the first Open creates the file, and the second, with create off, needs
    // it to be there.
    void SetUp() override {
        ASSERT_EQ(one.Open(Path(), true), Opened::ReadWrite);
        ASSERT_EQ(other.Open(Path(), false), Opened::ReadWrite);
    }
    // How long a request that must be refused may wait. Each expected refusal can cost this much
    // time, so it is kept short.
    static constexpr auto kBrief = 50ms;
    PlatformFile one;
    PlatformFile other;
};

TEST_F(LockTest, ReadersShareAndAWriterIsAlone) {
    ASSERT_TRUE(one.Lock(PlatformFile::LockKind::Shared, kBrief));
    EXPECT_TRUE(other.Lock(PlatformFile::LockKind::Shared, kBrief));
    // Asked while this file still holds its own shared lock: the other reader alone is enough to
    // refuse it. Both then unlock, so that the second half starts with no lock held.
    EXPECT_FALSE(one.Lock(PlatformFile::LockKind::Exclusive, kBrief)) << "while another reads";
    other.Unlock();
    one.Unlock();

    ASSERT_TRUE(one.Lock(PlatformFile::LockKind::Exclusive, kBrief));
    EXPECT_FALSE(other.Lock(PlatformFile::LockKind::Shared, kBrief));
    EXPECT_FALSE(other.Lock(PlatformFile::LockKind::Exclusive, kBrief));
    one.Unlock();
    EXPECT_TRUE(other.Lock(PlatformFile::LockKind::Exclusive, kBrief));
}

TEST_F(LockTest, ClosingLetsGoOfTheLock) {
    ASSERT_TRUE(one.Lock(PlatformFile::LockKind::Exclusive, kBrief));
    // Closed without Unlock, since the lock has to go with the handle.
    one.Close();
    EXPECT_TRUE(other.Lock(PlatformFile::LockKind::Exclusive, kBrief));
}

TEST_F(LockTest, AWaitingLockIsTakenOnceTheHolderLetsGo) {
    ASSERT_TRUE(one.Lock(PlatformFile::LockKind::Exclusive, kBrief));
    std::thread holder([&] {
        std::this_thread::sleep_for(100ms);
        one.Unlock();
    });
    // The limit of 10 s is far above the 100 ms the holder sleeps, so a slow machine does not fail
    // the test. EXPECT is used because ASSERT would return before the join, and destroying a
    // joinable thread ends the program.
    EXPECT_TRUE(other.Lock(PlatformFile::LockKind::Exclusive, 10s));
    holder.join();
}

TEST_F(LockTest, TheLockStopsNoPlainReadOrWrite) {
    ASSERT_TRUE(one.Lock(PlatformFile::LockKind::Exclusive, kBrief));
    // A writer's lock binds only those who ask for a lock; the other handle still writes and reads
    // while it is held.
    EXPECT_TRUE(Put(other, 0, "slot"));
    EXPECT_EQ(Text(other, 0, 4), "slot");
    EXPECT_EQ(other.Size(), 4u) << "the locked byte is no part of the file";
}

// Another process, as another copy of the program is: its lock keeps this one out until it
// ends, and then goes with it.
TEST_F(PlatformFileTest, ALockHeldByAnotherProcessKeepsThisOneOut) {
    // The signal between the two processes: the child makes this file once it holds the lock, and
    // its removal tells the child to end.
    const std::filesystem::path mark = host.PathOf("locked");
    ChildProgram holder(ChildProgram::Beside("lock_holder"),
                        {Utf8FromPath(Path()), Utf8FromPath(mark)});
    ASSERT_TRUE(holder.Started());
    // Polls at most 300 times 100 ms, about 30 s, so a child that hangs fails the test instead of
    // stopping the run.
    for (int waited = 0; !std::filesystem::exists(mark) && waited < 300; ++waited) {
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(std::filesystem::exists(mark)) << "the other process never took the lock";
    PlatformFile mine;
    ASSERT_EQ(mine.Open(Path(), false), Opened::ReadWrite);
    EXPECT_FALSE(mine.Lock(PlatformFile::LockKind::Shared, 50ms));
    EXPECT_FALSE(mine.Lock(PlatformFile::LockKind::Exclusive, 50ms));
    // Removed only after both refusals were seen. The child then ends and the lock becomes free,
    // though the last request still allows 10 s for it.
    std::filesystem::remove(mark);
    EXPECT_TRUE(holder.Wait());
    EXPECT_TRUE(mine.Lock(PlatformFile::LockKind::Exclusive, 10s));
}

TEST_F(LockTest, AWriteProtectedFileTakesAReadersLock) {
    // The handles from SetUp can write, so they are closed before the file is rewritten and
    // protected.
    one.Close();
    other.Close();
    host.WriteFile("Pro.DAT", "x");
    if (!MakeReadOnly(Path())) {
        GTEST_SKIP() << "this machine cannot make " << Path() << " read-only for this user";
    }
    PlatformFile reader;
    PlatformFile secondReader;
    ASSERT_EQ(reader.Open(Path(), false), Opened::ReadOnly);
    ASSERT_EQ(secondReader.Open(Path(), false), Opened::ReadOnly);
    // The exclusive request succeeds, and so does the shared one beside it: on a file open for
    // reading only, a writer's lock comes down to a reader's.
    EXPECT_TRUE(reader.Lock(PlatformFile::LockKind::Exclusive, kBrief));
    EXPECT_TRUE(secondReader.Lock(PlatformFile::LockKind::Shared, kBrief));
    reader.Close();
    secondReader.Close();
    // This fixture has no TearDown that lifts the protection, so the test does it after both
    // readers are closed.
    MakeWritable(Path());
}

// Another copy reads the old file meanwhile: POSIX systems and Windows 10 replace it at
// once, older Windows (and Wine) once that copy has closed it.
TEST_F(PlatformFileTest, ANewFileTakesThePlaceOfOneThatIsBeingRead) {
    host.WriteFile("Pro.DAT", "old");
    host.WriteFile("Pro.new", "new");
    PlatformFile reader;
    ASSERT_EQ(reader.Open(Path(), false), Opened::ReadWrite);
    std::string read;
    std::thread copy([&] {
        std::this_thread::sleep_for(100ms);
        // Where the replacement succeeds at once, this read comes after it and must still give the
        // old bytes. The main thread looks at the string only after the join.
        read = Text(reader, 0, 3);
        reader.Close();
    });
    // Called while the reader is still open; where the system refuses that, the call has to keep
    // trying until the thread closes the reader after 100 ms.
    const bool replaced = ReplaceWithFile(host.PathOf("Pro.new"), Path());
    copy.join();
    EXPECT_TRUE(replaced);
    EXPECT_EQ(host.ReadFile("Pro.DAT"), "new");
    // A single name is left, so the new file was moved and not copied.
    EXPECT_EQ(EntryNames(host.dir), std::vector<std::string>{"Pro.DAT"});
    EXPECT_EQ(read, "old") << "an open file stays the file it was";
}

TEST_F(PlatformFileTest, ReplacingAMissingFileAndRemoving) {
    host.WriteFile("Pro.new", "new");
    ASSERT_TRUE(ReplaceWithFile(host.PathOf("Pro.new"), Path()));
    EXPECT_EQ(host.ReadFile("Pro.DAT"), "new");
    EXPECT_TRUE(RemovePlatformFile(Path()));
    EXPECT_TRUE(EntryNames(host.dir).empty());
    EXPECT_TRUE(RemovePlatformFile(Path())) << "a file that is gone is removed";
}

// A teacher's class folder under a Cyrillic user name, as Windows names it in UTF-16.
TEST_F(PlatformFileTest, AClassFolderWithCyrillicNamesWorks) {
    const std::filesystem::path folder =
        host.dir / PathFromUtf8("Учитель") / PathFromUtf8("Тест 7А");
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    // Compared in UTF-16 to show that the name was decoded from UTF-8, not from the narrow code
    // page that Windows would use for a plain char path.
    EXPECT_EQ(PathFromUtf8("Тест 7А").u16string(), u"Тест 7А");
    EXPECT_EQ(Utf8FromPath(folder.filename()), "Тест 7А");

    RecordFile slots(folder);
    ASSERT_TRUE(slots.OpenSlots("Pro.DAT")) << slots.LastError();
    ASSERT_TRUE(slots.PutSlot(1, TestRecord{.Student = "Иванов Петр"})) << slots.LastError();
    slots.CloseSlots();
    EXPECT_EQ(EntryNames(folder), std::vector<std::string>{"Pro.DAT"});
    // Asked for in capitals, the search returns the name as it stands on the disk.
    EXPECT_EQ(FindNoCase(folder, "PRO.DAT"), folder / "Pro.DAT");
    EXPECT_EQ(EntryNames(host.dir / PathFromUtf8("Учитель")), std::vector<std::string>{"Тест 7А"});
}

// A file made to take another's place: what stands under its name before.
struct AfreshCase {
    const char* name;
    Arrange arrange;  // lays the entry; the path of CODE.DAT then
    Opened made;
};

std::optional<std::filesystem::path> Nothing(ScriptedHost& host) {
    return host.PathOf("CODE.DAT");
}

// A regular file with one name may be replaced; the test then finds none of these bytes.
std::optional<std::filesystem::path> Leftover(ScriptedHost& host) {
    host.WriteFile("CODE.DAT", "what a killed step left");
    return host.PathOf("CODE.DAT");
}

std::optional<std::filesystem::path> Folder(ScriptedHost& host) {
    std::filesystem::create_directory(host.PathOf("CODE.DAT"));
    return host.PathOf("CODE.DAT");
}

class MadeAfresh : public testing::TestWithParam<AfreshCase> {
  protected:
    // Every entry of the folder with what it holds: a file's bytes, or its kind.
    std::map<std::string, std::string> Entries() const {
        std::map<std::string, std::string> entries;
        for (const std::string& name : EntryNames(host.dir)) {
            // Does not follow links. With status() a symbolic link would be listed with its
            // target's bytes, and swapping the link for a file could go unnoticed. Folders and
            // FIFOs are only marked, since reading a FIFO could block.
            const auto status = std::filesystem::symlink_status(host.PathOf(name));
            entries[name] = std::filesystem::is_regular_file(status) ? host.ReadFile(name)
                            : std::filesystem::is_symlink(status)    ? "(link)"
                                                                     : "(other)";
        }
        return entries;
    }
    ScriptedHost host;
};

TEST_P(MadeAfresh, IsCreatedEmptyOrRefusedLeavingWhatStandsThere) {
    const AfreshCase& row = GetParam();
    const auto path = row.arrange(host);
    if (!path) {
        GTEST_SKIP() << "this machine cannot lay that entry for this user";
    }
    // Taken before the call, so that a refusal can be checked against the whole folder, including
    // the file a link leads to.
    const auto before = Entries();
    PlatformFile file;
    ASSERT_EQ(file.CreateAfresh(*path, 50ms), row.made);
    if (row.made != Opened::ReadWrite) {
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(Entries(), before) << "nothing removed, nothing written through";
        return;
    }
    EXPECT_EQ(file.Size(), 0u);
    ASSERT_TRUE(Put(file, 0, "new"));
    PlatformFile other;
    ASSERT_EQ(other.Open(*path, false), Opened::ReadWrite);
    // No Lock call was made on the new file, so the refusal shows that CreateAfresh returns with
    // the lock already held.
    EXPECT_FALSE(other.Lock(PlatformFile::LockKind::Shared, 50ms)) << "made under its lock";
    other.Close();
    EXPECT_TRUE(file.Finish());
    EXPECT_FALSE(file.IsOpen());
    // The folder as it was, with CODE.DAT added or overwritten. A helper file left under another
    // name would break the comparison.
    auto after = before;
    after["CODE.DAT"] = "new";
    EXPECT_EQ(Entries(), after);
}

INSTANTIATE_TEST_SUITE_P(Cases, MadeAfresh,
                         testing::Values(AfreshCase{"NothingThere", Nothing, Opened::ReadWrite},
                                         AfreshCase{"LeftoverFile", Leftover, Opened::ReadWrite},
                                         AfreshCase{"HardLink", HardLink, Opened::NotRegular},
                                         AfreshCase{"SymbolicLink", SymbolicLink,
                                                    Opened::NotRegular},
                                         AfreshCase{"Folder", Folder, Opened::NotRegular},
                                         AfreshCase{"Fifo", Fifo, Opened::NotRegular}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another copy is in the middle of its step on the old file: it is not taken from under it.
TEST_F(PlatformFileTest, AFileMadeAfreshWaitsForTheCopyThatHoldsTheOldOne) {
    host.WriteFile("Pro.DAT", "another copy's");
    PlatformFile holder;
    ASSERT_EQ(holder.Open(Path(), false), Opened::ReadWrite);
    // A wait of zero is enough, as nobody else has the file yet.
    ASSERT_TRUE(holder.Lock(PlatformFile::LockKind::Exclusive, 0ms));
    PlatformFile fresh;
    // The holder outlasts the 50 ms, so the result is Busy and the old content stays.
    EXPECT_EQ(fresh.CreateAfresh(Path(), 50ms), Opened::Busy);
    EXPECT_EQ(host.ReadFile("Pro.DAT"), "another copy's");

    std::thread done([&] {
        std::this_thread::sleep_for(100ms);
        holder.Close();
    });
    // The same call with a longer limit gets the file once the thread has closed the holder; the
    // size of 0 below shows the old content is gone.
    EXPECT_EQ(fresh.CreateAfresh(Path(), 10s), Opened::ReadWrite);
    done.join();
    EXPECT_EQ(fresh.Size(), 0u);
}

}  // namespace
