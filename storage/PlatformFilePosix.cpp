#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/LockPolling.h"
#include "storage/PlatformFile.h"

namespace {

int Descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// O_NOFOLLOW refuses a symbolic link in the file's place, O_NONBLOCK keeps the open of a
// FIFO or a device from waiting for a peer; the type is checked on the open file itself.
int OpenNoWait(const std::filesystem::path& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool IsWriteProtection(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

PlatformFile::Opened FailureOf(int error, bool create) {
    switch (error) {
        case ENOENT:
            // An open that would have made the file finds no folder to make it in.
            return create ? PlatformFile::Opened::Failed : PlatformFile::Opened::Missing;
        case ELOOP:
        case EISDIR:
        case ENXIO:
        case ENODEV:
        case ETXTBSY:
            return PlatformFile::Opened::NotRegular;
        default:
            return PlatformFile::Opened::Failed;
    }
}

bool SetLock(int fd, short type, std::uint64_t offset) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = 1;
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

PlatformFile::Opened PlatformFile::Open(const std::filesystem::path& path, bool create) {
    Close();
    int fd = OpenNoWait(path, O_RDWR | (create ? O_CREAT : 0));
    readOnly_ = false;
    // A teacher may write-protect a data file, the answer key above all: it is then opened
    // for reading, so that the exam can go on, and only a write to it fails.
    if (fd < 0 && IsWriteProtection(errno)) {
        fd = OpenNoWait(path, O_RDONLY);
        readOnly_ = true;
    }
    if (fd < 0) {
        return FailureOf(errno, create);
    }
    // A second name of a file (a hard link) is as much a link as a symbolic one: a student
    // who may write the folder could give the protocol, or a file outside the folder, a data
    // file's name, and every write to that name would go there.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
        ::close(fd);
        return Opened::NotRegular;
    }
    // Reads and writes of a regular file may wait for the disk as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return Opened::Failed;
    }
    handle_ = fd;
    return readOnly_ ? Opened::ReadOnly : Opened::ReadWrite;
}

PlatformFile::Opened PlatformFile::CreateNew(const std::filesystem::path& path) {
    Close();
    // O_EXCL makes the file or fails, a link in its place included: nothing is opened as found.
    const int fd = OpenNoWait(path, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0) {
        return errno == EEXIST ? Opened::Exists : FailureOf(errno, /*create=*/true);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return Opened::Failed;
    }
    handle_ = fd;
    readOnly_ = false;
    written_ = false;
    return Opened::ReadWrite;
}

bool PlatformFile::ReleaseHandle() {
    // Also lets go of the descriptor's lock. An interrupted close has closed the descriptor
    // all the same (Linux), and what was written has been synced before it where it matters.
    const bool closed = ::close(Descriptor(handle_)) == 0 || errno == EINTR;
    handle_ = kNoHandle;
    locked_ = false;
    written_ = false;
    gated_ = false;
    return closed;
}

std::int64_t PlatformFile::ReadAt(unsigned char* data, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(Descriptor(handle_), data + done, size - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

bool PlatformFile::WriteAt(const unsigned char* data, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(Descriptor(handle_), data + done, size - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
        written_ = true;
    }
    return true;
}

std::optional<std::uint64_t> PlatformFile::Size() const {
    struct stat info {};
    if (!IsOpen() || ::fstat(Descriptor(handle_), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool PlatformFile::Resize(std::uint64_t size) {
    int result;
    written_ = true;
    do {
        result = ::ftruncate(Descriptor(handle_), static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool PlatformFile::Sync() {
    if (::fsync(Descriptor(handle_)) != 0) {
        return false;
    }
    written_ = false;
    return true;
}

LockTry PlatformFile::TryLockAt(std::uint64_t offset, LockKind kind) {
    if (!IsOpen()) {
        return LockTry::Failed;
    }
    // A write-protected file is open for reading, and a write lock needs a file open for
    // writing: a reader's shared lock it is, which still keeps every writer out.
    const short type = kind == LockKind::Exclusive && !readOnly_ ? F_WRLCK : F_RDLCK;
    if (SetLock(Descriptor(handle_), type, offset)) {
        return LockTry::Taken;
    }
    return errno == EAGAIN || errno == EACCES ? LockTry::Busy : LockTry::Failed;
}

void PlatformFile::UnlockAt(std::uint64_t offset) {
    SetLock(Descriptor(handle_), F_UNLCK, offset);
}

bool PlatformFile::IsAt(const std::filesystem::path& path) const {
    struct stat open {};
    struct stat named {};
    return IsOpen() && ::fstat(Descriptor(handle_), &open) == 0 &&
           ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

bool ReplaceWithFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool SyncFolderEntries(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A folder on a file system that cannot sync its entries says EINVAL: nothing to push.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

bool RemovePlatformFile(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

EntryFacts LookAtEntry(const std::filesystem::path& path) {
    EntryFacts facts;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        facts.kind = errno == ENOENT || errno == ENOTDIR ? EntryFacts::Kind::Missing
                                                         : EntryFacts::Kind::Unknown;
        return facts;
    }
    facts.kind = S_ISREG(info.st_mode)   ? EntryFacts::Kind::File
                 : S_ISLNK(info.st_mode) ? EntryFacts::Kind::Link
                                         : EntryFacts::Kind::Other;
    facts.otherNames = S_ISREG(info.st_mode) && info.st_nlink > 1;
    facts.volume = static_cast<std::uint64_t>(info.st_dev);
    facts.id = static_cast<std::uint64_t>(info.st_ino);
    facts.modified = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::nanoseconds(info.st_mtim.tv_nsec));
    return facts;
}
