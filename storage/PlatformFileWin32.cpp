#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "storage/LockPolling.h"
#include "storage/PlatformFile.h"

namespace {

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// FILE_FLAG_OPEN_REPARSE_POINT opens a symbolic link or a junction itself, not what it
// points to, so that Open sees it and refuses it. Paths are the UTF-16 names of the path.
HANDLE OpenHandle(const std::filesystem::path& path, DWORD access, DWORD disposition,
                  DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT) {
    return ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

// What stands in a data file's place. A reparse point is a link (a symbolic link, a
// junction), which Open refuses, or a file that a file system filter serves (a file that
// OneDrive keeps in the cloud, a deduplicated file), which is a file like any other.
enum class Kind { File, ServedFile, Folder, Link, Other };

Kind KindOf(DWORD attributes, DWORD reparseTag) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        const bool link =
            reparseTag == IO_REPARSE_TAG_SYMLINK || reparseTag == IO_REPARSE_TAG_MOUNT_POINT;
        return link ? Kind::Link : Kind::ServedFile;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::File;
}

// The kind of an open file: on a disk (not a console, a printer port or a pipe) first of all.
Kind KindOf(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (::GetFileType(handle) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info)) {
        return Kind::Other;
    }
    return KindOf(info.FileAttributes, info.ReparseTag);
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

// How long a replace waits for the open handles of the old file to close: longer than the
// reads of a class's copies take, one after another.
constexpr std::chrono::milliseconds kReplacePatience{10000};
// How long one try waits for the reads under way, and how often it then tries at once.
constexpr std::chrono::milliseconds kReadersPatience{1000};
constexpr int kTriesAfterReaders = 50;

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// The rename of Windows 10 (version 1709) and later, which the headers declare only for
// programs that need that version; this one runs on Windows 7 too.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

// Windows 10 and later replace a file that is still open (opened sharing deletion, as every
// data file is) when asked for POSIX semantics; older systems refuse the request.
bool RenameOverOpenFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const HANDLE handle = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    // The system's own name of the path: \??\C:\... or, on a share, \??\UNC\server\...
    const std::wstring full = std::filesystem::absolute(to).wstring();
    const bool share = full.starts_with(L"\\\\");
    const std::wstring name = (share ? L"\\?"
                                       L"?\\UNC\\"
                                     : L"\\?"
                                       L"?\\") +
                              full.substr(share ? 2 : 0);
    const DWORD nameBytes = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    // The flags share their place with ReplaceIfExists, which older headers declare alone.
    const DWORD flags = kRenameReplaceIfExists | kRenamePosixSemantics;
    std::memcpy(info, &flags, sizeof flags);
    info->RootDirectory = nullptr;
    info->FileNameLength = nameBytes;
    std::memcpy(info->FileName, name.data(), nameBytes);
    const bool renamed = ::SetFileInformationByHandle(handle, kFileRenameInfoEx, info,
                                                      static_cast<DWORD>(buffer.size())) != 0;
    ::CloseHandle(handle);
    return renamed;
}

// Windows 10 takes a removed file's name away at once, even while other copies hold it
// open; without this the name stays taken until the last of them has closed it.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;

bool RemoveNameAtOnce(const std::filesystem::path& path) {
    const HANDLE handle = ::CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD flags = kDispositionDelete | kDispositionPosixSemantics;
    const bool removed =
        ::SetFileInformationByHandle(handle, kFileDispositionInfoEx, &flags, sizeof flags) != 0;
    ::CloseHandle(handle);
    return removed;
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

bool ReplaceWithFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Windows 10 replaces the file at once, readers or not; older systems and Wine only once
    // no copy holds the old file open. Copies read it a moment at a time, under a shared lock,
    // and do not keep it open while a writer holds its lock: so the old file's lock is taken,
    // which waits out the reads under way and keeps new readers off, and the replacement is
    // tried at once after letting go of it, again until it succeeds or the patience runs out.
    // Readers that find the replacement waiting do not begin meanwhile (HoldOffReaders).
    const auto replaced = [&] { return RenameOverOpenFile(from, to) || MoveOver(from, to); };
    return PollForLock(kReplacePatience, [&] {
        if (replaced()) {
            return LockTry::Taken;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) {
            return LockTry::Failed;
        }
        PlatformFile old;
        const PlatformFile::Opened opened = old.Open(to, /*create=*/false);
        if (opened == PlatformFile::Opened::ReadOnly) {
            return LockTry::Failed;  // a write-protected file is not replaced, readers or not
        }
        if (opened == PlatformFile::Opened::ReadWrite && old.HoldOffReaders(kReadersPatience)) {
            old.Close();
            for (int tries = 0; tries < kTriesAfterReaders; ++tries) {
                if (replaced()) {
                    return LockTry::Taken;
                }
            }
        }
        return LockTry::Busy;
    });
}

bool SyncFolderEntries(const std::filesystem::path&) {
    return true;
}

bool RemovePlatformFile(const std::filesystem::path& path) {
    if (RemoveNameAtOnce(path) || ::DeleteFileW(path.c_str())) {
        return true;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

EntryFacts LookAtEntry(const std::filesystem::path& path) {
    EntryFacts facts;
    const HANDLE handle = OpenHandle(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        facts.kind = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                         ? EntryFacts::Kind::Missing
                         : EntryFacts::Kind::Unknown;
        return facts;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(handle, &info)) {
        const Kind kind = KindOf(handle);
        facts.kind = kind == Kind::File || kind == Kind::ServedFile ? EntryFacts::Kind::File
                     : kind == Kind::Link                           ? EntryFacts::Kind::Link
                                                                    : EntryFacts::Kind::Other;
        facts.otherNames = facts.kind == EntryFacts::Kind::File && info.nNumberOfLinks > 1;
        facts.volume = info.dwVolumeSerialNumber;
        facts.id = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
        // FILETIME counts 100 ns from 1601; the system clock counts from 1970.
        const std::uint64_t ticks = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                    info.ftLastWriteTime.dwLowDateTime;
        constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;
        const auto since1970 = std::chrono::microseconds(
            ticks > kTicksTo1970 ? static_cast<std::int64_t>((ticks - kTicksTo1970) / 10) : 0);
        facts.modified = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(since1970));
    }
    ::CloseHandle(handle);
    return facts;
}
