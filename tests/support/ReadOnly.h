#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

// Makes a file or folder unwritable in a way that stops root too: the immutable attribute
// for root, the mode bits for anyone else. False when this machine allows neither (root
// without the right to set attributes, or a file system without them).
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
    if (::geteuid() == 0) {
        return SetImmutable(path, true);
    }
    std::error_code error;
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove, error);
    return !error;
}

// Undoes MakeReadOnly, so that the folder can be removed afterwards.
inline void MakeWritable(const std::filesystem::path& path) {
    if (::geteuid() == 0) {
        SetImmutable(path, false);
    }
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
}
