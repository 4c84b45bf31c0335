#include "storage/PlatformFileWin32.h"

#include <cstring>
#include <string>
#include <vector>

#include "storage/LockPolling.h"
#include "storage/PlatformFile.h"

// The calls on names: replacing a file with another, removing one, looking at an entry. The
// open file's calls are in PlatformFileWin32.cpp.

using namespace platform_win32;

namespace {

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
