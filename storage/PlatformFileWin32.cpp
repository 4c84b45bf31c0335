#include "storage/PlatformFileWin32.h"

#include <algorithm>
#include <limits>

#include "storage/LockPolling.h"
#include "storage/PlatformFile.h"

// The open file's calls: open, read, write, size, sync and locks. The calls on names are in
// PlatformFileNamesWin32.cpp.

using namespace platform_win32;

namespace {

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

// The kind of the entry as the folder lists it, for what an open refused; Other when none.
Kind KindAt(const std::filesystem::path& path) {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(path.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return Kind::Other;
    }
    ::FindClose(search);
    return KindOf(entry.dwFileAttributes, entry.dwReserved0);
}

bool IsFolderOrLink(Kind kind) {
    return kind == Kind::Folder || kind == Kind::Link;
}

// Windows refuses to open a folder as a file with "access denied" too; a folder or a link is
// told from a write-protected file by the folder's listing.
bool IsWriteProtection(DWORD error, const std::filesystem::path& path) {
    if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT) {
        return false;
    }
    return !IsFolderOrLink(KindAt(path));
}

PlatformFile::Opened FailureOf(DWORD error, const std::filesystem::path& path, bool create) {
    // A file that an open could not make, for want of its folder or of the right, is a failure.
    if (error == ERROR_FILE_NOT_FOUND && !create) {
        return PlatformFile::Opened::Missing;
    }
    if (IsFolderOrLink(KindAt(path))) {
        return PlatformFile::Opened::NotRegular;
    }
    return PlatformFile::Opened::Failed;
}

// Two handles of one file: the same volume and the same file index.
bool SameFile(HANDLE one, HANDLE other) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    if (!::GetFileInformationByHandle(one, &first) ||
        !::GetFileInformationByHandle(other, &second)) {
        return false;
    }
    // Wine gives no volume (0) for a handle whose file was renamed since it was opened.
    const bool sameVolume = first.dwVolumeSerialNumber == second.dwVolumeSerialNumber ||
                            first.dwVolumeSerialNumber == 0;
    return sameVolume && first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// The open file has more names than one: a hard link. Asked of the file alone: the query of
// all its facts asks the volume too, which costs a millisecond a call under Wine.
bool HasOtherNames(HANDLE handle) {
    FILE_STANDARD_INFO info{};
    return ::GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) &&
           info.NumberOfLinks > 1;
}

// A file that a filter serves is opened again through the filter, which gives its data; the
// handle of that open, if it is still the same file, or nothing.
HANDLE OpenServed(const std::filesystem::path& path, HANDLE seen, DWORD access) {
    const HANDLE served = OpenHandle(path, access, OPEN_EXISTING, 0);
    if (served != INVALID_HANDLE_VALUE && !SameFile(seen, served)) {
        ::CloseHandle(served);
        return INVALID_HANDLE_VALUE;
    }
    return served;
}

// One ReadFile or WriteFile asks for at most this many bytes.
DWORD ChunkOf(std::size_t left) {
    return static_cast<DWORD>(std::min<std::size_t>(left, std::numeric_limits<DWORD>::max()));
}

}  // namespace

PlatformFile::Opened PlatformFile::Open(const std::filesystem::path& path, bool create) {
    Close();
    HANDLE handle =
        OpenHandle(path, GENERIC_READ | GENERIC_WRITE, create ? OPEN_ALWAYS : OPEN_EXISTING);
    readOnly_ = false;
    // A teacher may write-protect a data file, the answer key above all: it is then opened
    // for reading, so that the exam can go on, and only a write to it fails.
    if (handle == INVALID_HANDLE_VALUE && IsWriteProtection(::GetLastError(), path)) {
        handle = OpenHandle(path, GENERIC_READ, OPEN_EXISTING);
        readOnly_ = true;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        return FailureOf(::GetLastError(), path, create);
    }
    Kind kind = KindOf(handle);
    if (kind == Kind::ServedFile) {
        const HANDLE served =
            OpenServed(path, handle, readOnly_ ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE);
        ::CloseHandle(handle);
        if (served == INVALID_HANDLE_VALUE) {
            return Opened::Failed;
        }
        handle = served;
        kind = Kind::File;
    }
    // A second name of a file (a hard link) is as much a link as a symbolic one: every write
    // to the data file's name would go to the other file.
    if (kind != Kind::File || HasOtherNames(handle)) {
        ::CloseHandle(handle);
        return Opened::NotRegular;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    return readOnly_ ? Opened::ReadOnly : Opened::ReadWrite;
}

PlatformFile::Opened PlatformFile::CreateNew(const std::filesystem::path& path) {
    Close();
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    // CREATE_NEW makes the file or fails, a link in its place included. An old file removed
    // while another copy still held it open keeps its name until that copy closes it, and
    // the name is refused meanwhile as "access denied": a moment's wait.
    PollForLock(kReplacePatience, [&] {
        handle = OpenHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
        error = handle == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
        if (handle != INVALID_HANDLE_VALUE) {
            return LockTry::Taken;
        }
        return error == ERROR_ACCESS_DENIED && KindAt(path) == Kind::File ? LockTry::Busy
                                                                          : LockTry::Failed;
    });
    if (handle == INVALID_HANDLE_VALUE) {
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return Opened::Exists;
        }
        return FailureOf(error, path, /*create=*/true);
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    readOnly_ = false;
    written_ = false;
    return Opened::ReadWrite;
}

// The name is looked at itself, a link or junction included, without being opened for
// reading or writing.
bool PlatformFile::IsAt(const std::filesystem::path& path) const {
    if (!IsOpen()) {
        return false;
    }
    const HANDLE named = OpenHandle(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    if (named == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool same = SameFile(Handle(handle_), named);
    ::CloseHandle(named);
    return same;
}

bool PlatformFile::ReleaseHandle() {
    // Windows lets go of the locks of a closed handle only some time later: at once here.
    Unlock();
    if (gated_) {
        UnlockAt(kGateOffset);
    }
    const bool closed = ::CloseHandle(Handle(handle_)) != 0;
    handle_ = kNoHandle;
    locked_ = false;
    written_ = false;
    gated_ = false;
    return closed;
}

std::int64_t PlatformFile::ReadAt(unsigned char* data, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED place = At(offset + done);
        DWORD got = 0;
        if (!::ReadFile(Handle(handle_), data + done, ChunkOf(size - done), &got, &place)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return static_cast<std::int64_t>(done);
}

bool PlatformFile::WriteAt(const unsigned char* data, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED place = At(offset + done);
        DWORD put = 0;
        if (!::WriteFile(Handle(handle_), data + done, ChunkOf(size - done), &put, &place) ||
            put == 0) {
            return false;
        }
        done += put;
        written_ = true;
    }
    return true;
}

std::optional<std::uint64_t> PlatformFile::Size() const {
    LARGE_INTEGER size{};
    if (!IsOpen() || !::GetFileSizeEx(Handle(handle_), &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool PlatformFile::Resize(std::uint64_t size) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    written_ = true;
    // Every read and write names its offset, so the file pointer is free for this.
    return ::SetFilePointerEx(Handle(handle_), end, nullptr, FILE_BEGIN) &&
           ::SetEndOfFile(Handle(handle_));
}

bool PlatformFile::Sync() {
    if (!::FlushFileBuffers(Handle(handle_))) {
        return false;
    }
    written_ = false;
    return true;
}

LockTry PlatformFile::TryLockAt(std::uint64_t offset, LockKind kind) {
    if (!IsOpen()) {
        return LockTry::Failed;
    }
    // A handle's locks do not change kind and stack up on Windows: the one held goes first.
    if (offset == kLockOffset && locked_) {
        UnlockAt(offset);
        locked_ = false;
    }
    // As on the other platforms, a write-protected file takes a reader's shared lock, which
    // still keeps every writer out: copies of the program sharing a folder agree.
    const bool exclusive = kind == LockKind::Exclusive && !readOnly_;
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    OVERLAPPED place = At(offset);
    if (::LockFileEx(Handle(handle_), flags, 0, 1, 0, &place)) {
        return LockTry::Taken;
    }
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? LockTry::Busy : LockTry::Failed;
}

void PlatformFile::UnlockAt(std::uint64_t offset) {
    OVERLAPPED place = At(offset);
    ::UnlockFileEx(Handle(handle_), 0, 1, 0, &place);
}
