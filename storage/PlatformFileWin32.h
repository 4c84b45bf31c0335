#pragma once

// What the Win32 halves of the file seam share: the open file's calls
// (PlatformFileWin32.cpp) and the calls on names (PlatformFileNamesWin32.cpp). Private to
// storage/ and built on Windows only.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <filesystem>

namespace platform_win32 {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// FILE_FLAG_OPEN_REPARSE_POINT opens a symbolic link or a junction itself, not what it
// points to, so that Open sees it and refuses it. Paths are the UTF-16 names of the path.
inline HANDLE OpenHandle(const std::filesystem::path& path, DWORD access, DWORD disposition,
                         DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT) {
    return ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

// What stands in a data file's place. A reparse point is a link (a symbolic link, a
// junction), which Open refuses, or a file that a file system filter serves (a file that
// OneDrive keeps in the cloud, a deduplicated file), which is a file like any other.
enum class Kind { File, ServedFile, Folder, Link, Other };

inline Kind KindOf(DWORD attributes, DWORD reparseTag) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        const bool link =
            reparseTag == IO_REPARSE_TAG_SYMLINK || reparseTag == IO_REPARSE_TAG_MOUNT_POINT;
        return link ? Kind::Link : Kind::ServedFile;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::File;
}

// The kind of an open file: on a disk (not a console, a printer port or a pipe) first of all.
inline Kind KindOf(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (::GetFileType(handle) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info)) {
        return Kind::Other;
    }
    return KindOf(info.FileAttributes, info.ReparseTag);
}

// How long a replace waits for the open handles of the old file to close: longer than the
// reads of a class's copies take, one after another.
constexpr std::chrono::milliseconds kReplacePatience{10000};

}  // namespace platform_win32
