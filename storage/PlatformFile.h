#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

// The program's only calls into the file system for its data files: one small seam with one
// implementation per platform (PlatformFilePosix.cpp, PlatformFileWin32.cpp) and nothing
// else that knows the platform's file calls.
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
        Busy,        // CreateAfresh: another open file held the old file's lock all along
        Failed,      // anything else: no access, no such folder, an I/O error
        Exists,      // CreateNew: an entry of that name is there already
    };
    enum class LockKind { Shared, Exclusive };

    // The lock of a file covers this one byte, far beyond any data of a slot file (at most
    // 32 767 slots of 38 bytes): a lock that stops nobody's plain read or write, whatever
    // the platform or the share makes of byte-range locks, and the same byte on every
    // platform, so that copies on Linux and on Windows sharing one folder exclude each other.
    static constexpr std::uint64_t kLockOffset = std::uint64_t{1} << 62;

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

    // True when `path` still names this open file: it has not been replaced by another file,
    // moved away or removed since it was opened. A lock waited for on a file that another copy
    // has meanwhile put in another file's place is a lock on the wrong file.
    bool IsAt(const std::filesystem::path& path) const;

  private:
    // No file open: -1 is no file descriptor, and INVALID_HANDLE_VALUE on Windows.
    static constexpr std::intptr_t kNoHandle = -1;

    // The closing call itself; false when the system reports a failure.
    bool ReleaseHandle();

    std::intptr_t handle_ = kNoHandle;  // a file descriptor, or a Windows HANDLE
    bool readOnly_ = false;
    bool locked_ = false;
    bool written_ = false;  // written to (or cut) since the last sync
};

// Puts the file `from` in the place of `to`, both in one folder, in one step: a reader
// opening `to` meanwhile finds either the old file or the new one whole. `to` need not exist.
bool ReplaceWithFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the entry (a link itself, not what it points to); true when it is gone (or was
// never there). On Windows the name goes at once even while other copies hold the file open,
// where the system can do that.
bool RemovePlatformFile(const std::filesystem::path& path);
