#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "storage/LockPolling.h"

// The program's only calls into the file system for its data files: one small seam with one
// implementation per platform (PlatformFilePosix.cpp; PlatformFileWin32.cpp with
// PlatformFileNamesWin32.cpp) and nothing else that knows the platform's file calls.
//
// A data file is a regular file of the class folder with one name. A FIFO, a device, a folder,
// a symbolic link or a second name of another file (a hard link) in its place is refused by
// Open at once: nothing waits on it and nothing is written through it. The class folder may be
// shared by several copies of the program, on several computers, through a network share: every
// open allows the others to read, write and replace the file (on Windows: FILE_SHARE_READ |
// FILE_SHARE_WRITE | FILE_SHARE_DELETE).
class PlatformFile {
  public:
    enum class Opened {
        ReadWrite,   // open for reading and writing
        ReadOnly,    // the file is write-protected: open for reading only
        Missing,     // there is no such entry (and Open was not asked to create it)
        NotRegular,  // a FIFO, a device, a folder or a link (symbolic or hard) stands there
        Busy,        // OpenLocked, CreateAfresh: another open file held the lock all along
        Failed,      // anything else: no access, no such folder, an I/O error
        Exists,      // CreateNew: an entry of that name is there already
    };
    enum class LockKind { Shared, Exclusive };

    // The lock of a file covers this one byte, far beyond any data of a slot file (at most
    // 32 767 slots of 38 bytes): a lock that stops nobody's plain read or write, whatever
    // the platform or the share makes of byte-range locks, and the same byte on every
    // platform, so that copies on Linux and on Windows sharing one folder exclude each other.
    static constexpr std::uint64_t kLockOffset = std::uint64_t{1} << 62;
    // The byte after it: held by a copy that waits to replace the file (HoldOffReaders).
    static constexpr std::uint64_t kGateOffset = kLockOffset + 1;

    PlatformFile() = default;
    ~PlatformFile();
    PlatformFile(PlatformFile&& other) noexcept;
    PlatformFile& operator=(PlatformFile&& other) noexcept;
    PlatformFile(const PlatformFile&) = delete;
    PlatformFile& operator=(const PlatformFile&) = delete;

    // Opens the file at `path` for reading and writing, or for reading alone where it is
    // write-protected; with `create`, a missing file is made empty first. Any open file is
    // closed first. Only ReadWrite and ReadOnly leave the file open.
    Opened Open(const std::filesystem::path& path, bool create);
    // Open, then the file's lock, waiting at most `patience` for another open file that holds
    // it in a way that conflicts; Busy when the wait ran out. The file is not kept open while
    // it waits: on Windows a file that any copy holds open cannot be replaced, and a copy that
    // replaces a file waits out the others' steps under that file's lock (ReplaceWithFile).
    // A name that another copy has meanwhile given to a new file is opened again. With
    // `yielding`, a reader that begins a step (not one within a step that holds the file
    // already) stays away a while whenever a copy waits to replace the file (HoldOffReaders).
    Opened OpenLocked(const std::filesystem::path& path, bool create, LockKind kind,
                      std::chrono::milliseconds patience, bool yielding = false);
    // Makes the file at `path` afresh, for a file that will take another's place: a regular
    // file found there (what an earlier step left) is removed first, once no other open file
    // holds its lock (waiting at most `patience`), and the new file is created exclusively,
    // never through a link. Afterwards the new file is open for reading and writing under its
    // exclusive lock (ReadWrite); Busy when the old file's lock was held all along, NotRegular
    // when anything else stands there, which is left as it is.
    Opened CreateAfresh(const std::filesystem::path& path, std::chrono::milliseconds patience);
    // Makes the file afresh, for reading and writing: never an entry found in its place, be it
    // a file, a link or anything else (Exists). Any open file is closed first.
    Opened CreateNew(const std::filesystem::path& path);
    bool IsOpen() const;
    bool IsReadOnly() const { return readOnly_; }
    // Closes the file (and so lets go of its lock) without asking whether what was written
    // reached the disk: for a file only read, or a step that has failed already. Does nothing
    // when none is open.
    void Close();
    // Ends a step that wrote: pushes what was written to the disk and closes the file. True
    // only when both succeeded; a share that takes writes late reports its failures here
    // (a full disk, a dropped connection), and the step has then failed. The file is closed
    // either way.
    [[nodiscard]] bool Finish();

    // Reads up to `size` bytes at `offset`: fewer only at the end of the file; -1 on error.
    std::int64_t ReadAt(unsigned char* data, std::size_t size, std::uint64_t offset);
    // Writes all `size` bytes at `offset`, extending the file when needed; false on error,
    // after which the file may hold part of them.
    bool WriteAt(const unsigned char* data, std::size_t size, std::uint64_t offset);
    // The file's length in bytes; nothing on error.
    std::optional<std::uint64_t> Size() const;
    // Cuts the file to `size` bytes (or extends it with zeros).
    bool Resize(std::uint64_t size);
    // Pushes the written bytes to the disk: done before the file takes another's place.
    [[nodiscard]] bool Sync();

    // Takes the file's lock (the byte at kLockOffset), waiting at most `patience` while
    // another open file, in this process or another, holds it in a way that conflicts.
    // Byte-range locks of the kind network shares pass on to the server (open file
    // description locks on Linux, LockFileEx on Windows). False when the wait ran out or
    // locks are not possible; the lock is then not held.
    bool Lock(LockKind kind, std::chrono::milliseconds patience);
    // Lets go of the lock; does nothing when none is held.
    void Unlock();
    // Takes the byte after the lock (kGateOffset) and then the lock itself, both exclusive,
    // waiting at most `patience` for each: while a copy waits to replace the file, readers that
    // come (OpenLocked, shared) do not begin, so that the reads under way end and no copy
    // holds the file open once this one lets go of it. False when either wait ran out.
    bool HoldOffReaders(std::chrono::milliseconds patience);

    // True when `path` still names this open file: it has not been replaced by another file,
    // moved away or removed since it was opened. A lock waited for on a file that another copy
    // has meanwhile put in another file's place is a lock on the wrong file.
    bool IsAt(const std::filesystem::path& path) const;

  private:
    // No file open: -1 is no file descriptor, and INVALID_HANDLE_VALUE on Windows.
    static constexpr std::intptr_t kNoHandle = -1;

    // The closing call itself; false when the system reports a failure.
    bool ReleaseHandle();
    // One try to take the lock, at once.
    LockTry TryLock(LockKind kind);
    // One try to take the lock of the byte at `offset`, and letting go of it (per platform).
    LockTry TryLockAt(std::uint64_t offset, LockKind kind);
    void UnlockAt(std::uint64_t offset);
    // No copy waits to replace the file (HoldOffReaders): a reader may begin.
    bool ReaderMayBegin();

    std::intptr_t handle_ = kNoHandle;  // a file descriptor, or a Windows HANDLE
    bool readOnly_ = false;
    bool locked_ = false;
    bool written_ = false;  // written to (or cut) since the last sync
    bool gated_ = false;    // the byte at kGateOffset is held
};

// Puts the file `from` in the place of `to`, both in one folder, in one step: a reader
// opening `to` meanwhile finds either the old file or the new one whole. `to` need not exist.
bool ReplaceWithFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Pushes the folder's entries (names made, renamed, removed) to the disk; on Windows a rename
// is written through by ReplaceWithFile itself, and this does nothing.
bool SyncFolderEntries(const std::filesystem::path& folder);

// What stands at a path, looked at without following a link and without opening it for data:
// to tell whether two paths name one file, and what a name that is about to be replaced
// names now.
struct EntryFacts {
    enum class Kind {
        Missing,  // nothing of that name
        File,     // a regular file
        Link,     // a symbolic link or a junction
        Other,    // a folder, a FIFO, a device
        Unknown,  // it could not be looked at
    };
    Kind kind = Kind::Unknown;
    bool otherNames = false;  // a file with more names than this one (hard links)
    std::uint64_t volume = 0;
    std::uint64_t id = 0;  // the file's number on its volume
    std::chrono::system_clock::time_point modified;

    // Both are one file (or one link).
    bool IsSameAs(const EntryFacts& other) const {
        return kind != Kind::Missing && kind != Kind::Unknown && kind == other.kind &&
               volume == other.volume && id == other.id;
    }
};
EntryFacts LookAtEntry(const std::filesystem::path& path);

// Removes the entry (a link itself, not what it points to); true when it is gone (or was
// never there). On Windows the name goes at once even while other copies hold the file open,
// where the system can do that.
bool RemovePlatformFile(const std::filesystem::path& path);
