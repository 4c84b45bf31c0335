#pragma once

#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

// Makes a file or folder unwritable for this user; false when this machine cannot.

// The mode bits; on Windows the read-only attribute.
inline bool RemoveWriteBits(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove, error);
    return !error;
}

#ifdef _WIN32

inline void MakeWritable(const std::filesystem::path& path);

// The read-only attribute protects a file from everyone (Wine run by root excepted, which
// the open for writing shows). A folder's read-only attribute does not keep files from being
// made in it, and its permissions are not this program's to set.
inline bool MakeReadOnly(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error) || !RemoveWriteBits(path)) {
        return false;
    }
    if (std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).is_open()) {
        MakeWritable(path);
        return false;
    }
    return true;
}

#else

// The immutable attribute stops root too, where the mode bits do not.
inline bool SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

inline bool MakeReadOnly(const std::filesystem::path& path) {
    return ::geteuid() == 0 ? SetImmutable(path, true) : RemoveWriteBits(path);
}

#endif

// Undoes MakeReadOnly, so that the folder can be removed afterwards.
inline void MakeWritable(const std::filesystem::path& path) {
#ifndef _WIN32
    if (::geteuid() == 0) {
        SetImmutable(path, false);
    }
#endif
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
}
