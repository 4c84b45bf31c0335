// Preloaded into a copy of the program, it makes the disk behave like a busy or failing
// network share:
//   CLASS_WRITE_DELAY_MS=n  every positioned write waits n milliseconds first;
//   CLASS_TEAR_AT=offset    the first write across that offset stops there, as if the share
//                           had gone away: the rest of that write and the cut-back that
//                           follows fail, and from then on the share is back;
//   CLASS_TEAR_FILE=name    only writes to the file of that name tear (all when unset).
//   CLASS_FAIL_SYNC=name    the first sync of the file of that name fails, as a share with
//                           write-back caching that finds the disk full only then; later
//                           ones succeed.
//   CLASS_FAIL_CLOSE=name   the first close of the file of that name after a write fails (the
//                           file is closed all the same), as a share that reports a lost
//                           connection only then; later ones succeed.
//   CLASS_KILL_AT_CALL=n    the process is killed (SIGKILL) just before its n-th call that
//                           changes a file or a folder (a positioned write, a cut, a sync, a
//                           rename, a removal): a power cut or a kill -9 at exactly that step.

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Call>
Call Next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

void Wait() {
    static const long delay = [] {
        const char* text = std::getenv("CLASS_WRITE_DELAY_MS");
        return text != nullptr ? std::atol(text) : 0L;
    }();
    if (delay > 0) {
        usleep(static_cast<useconds_t>(delay * 1000));
    }
}

// Counts the calls that change a file or a folder, and dies before the one that
// CLASS_KILL_AT_CALL names.
void Step() {
    static const long killAt = [] {
        const char* text = std::getenv("CLASS_KILL_AT_CALL");
        return text != nullptr ? std::atol(text) : 0L;
    }();
    static long calls = 0;
    if (killAt > 0 && ++calls == killAt) {
        ::kill(::getpid(), SIGKILL);
    }
}

// The descriptors written to since they were opened.
std::array<bool, 4096> written{};

void MarkWritten(int fd) {
    if (fd >= 0 && static_cast<size_t>(fd) < written.size()) {
        written[static_cast<size_t>(fd)] = true;
    }
}

bool TakeWritten(int fd) {
    if (fd < 0 || static_cast<size_t>(fd) >= written.size()) {
        return false;
    }
    const bool was = written[static_cast<size_t>(fd)];
    written[static_cast<size_t>(fd)] = false;
    return was;
}

enum class Share { Up, Gone, Back };
Share share = Share::Up;

long long TearAt() {
    static const long long at = [] {
        const char* text = std::getenv("CLASS_TEAR_AT");
        return text != nullptr ? std::atoll(text) : -1LL;
    }();
    return at;
}

// The file open as `fd` has the name that the setting holds; every file when it is unset.
bool IsNamedIn(int fd, const char* setting) {
    const char* name = std::getenv(setting);
    if (name == nullptr) {
        return true;
    }
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = readlink(link.c_str(), path, sizeof path - 1);
    if (size <= 0) {
        return false;
    }
    path[size] = '\0';
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash != nullptr ? slash + 1 : path, name) == 0;
}

// The file open as `fd` is the one whose writes tear.
bool Tears(int fd) {
    return IsNamedIn(fd, "CLASS_TEAR_FILE");
}

// The first call on the file that `setting` names, when it is set, fails.
bool FailsOnce(int fd, const char* setting, bool& failed) {
    if (failed || std::getenv(setting) == nullptr || !IsNamedIn(fd, setting)) {
        return false;
    }
    failed = true;
    return true;
}

// How much of a write the share takes: all of it, the part before the tear, or nothing (-1).
long long Taken(int fd, long long offset, long long size) {
    if (!Tears(fd)) {
        return size;
    }
    if (share == Share::Gone) {
        return -1;
    }
    const long long at = TearAt();
    if (share == Share::Up && at >= 0 && offset < at && offset + size > at) {
        share = Share::Gone;
        return at - offset;
    }
    return size;
}

template <typename Offset, typename Call>
ssize_t Write(Call next, int fd, const void* data, size_t size, Offset offset) {
    Step();
    Wait();
    const long long taken = Taken(fd, offset, static_cast<long long>(size));
    if (taken < 0) {
        errno = EIO;
        return -1;
    }
    MarkWritten(fd);
    return next(fd, data, static_cast<size_t>(taken), offset);
}

template <typename Offset, typename Call>
int Truncate(Call next, int fd, Offset length) {
    Step();
    if (share == Share::Gone && Tears(fd)) {
        share = Share::Back;
        errno = EIO;
        return -1;
    }
    return next(fd, length);
}

}  // namespace

extern "C" {

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    using Call = ssize_t (*)(int, const void*, size_t, off_t);
    static const Call next = Next<Call>("pwrite");
    return Write(next, fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    using Call = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Call next = Next<Call>("pwrite64");
    return Write(next, fd, data, size, offset);
}

int ftruncate(int fd, off_t length) {
    using Call = int (*)(int, off_t);
    static const Call next = Next<Call>("ftruncate");
    return Truncate(next, fd, length);
}

int ftruncate64(int fd, off64_t length) {
    using Call = int (*)(int, off64_t);
    static const Call next = Next<Call>("ftruncate64");
    return Truncate(next, fd, length);
}

int fsync(int fd) {
    using Call = int (*)(int);
    static const Call next = Next<Call>("fsync");
    static bool failed = false;
    Step();
    if (FailsOnce(fd, "CLASS_FAIL_SYNC", failed)) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

int close(int fd) {
    using Call = int (*)(int);
    static const Call next = Next<Call>("close");
    static bool failed = false;
    // The name is looked up while the descriptor is still open.
    const bool fails = TakeWritten(fd) && FailsOnce(fd, "CLASS_FAIL_CLOSE", failed);
    const int result = next(fd);
    if (result == 0 && fails) {
        errno = EIO;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    using Call = int (*)(const char*, const char*);
    static const Call next = Next<Call>("rename");
    Step();
    return next(from, to);
}

int unlink(const char* path) {
    using Call = int (*)(const char*);
    static const Call next = Next<Call>("unlink");
    Step();
    return next(path);
}

}  // extern "C"
