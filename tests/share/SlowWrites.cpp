// Preloaded into a copy of the program, it makes the disk behave like a busy or failing
// network share:
//   CLASS_WRITE_DELAY_MS=n  every positioned write waits n milliseconds first;
//   CLASS_TEAR_AT=offset    the first write across that offset stops there, as if the share
//                           had gone away: the rest of that write and the cut-back that
//                           follows fail, and from then on the share is back.
//   CLASS_FAIL_SYNC=n       the n-th sync of the copy fails, as a share with write-back
//                           caching that finds the disk full only then; later ones succeed.
//   CLASS_FAIL_CLOSE=n      the n-th close of a file that the copy wrote to fails (the file is
//                           closed all the same), as a share that reports a lost connection
//                           only then; later ones succeed.

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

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

long Setting(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atol(text) : 0L;
}

// Counts the calls and tells whether this one is the n-th that the setting names.
bool IsTheFailingOne(long& calls, long failing) {
    return failing > 0 && ++calls == failing;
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

// How much of a write the share takes: all of it, the part before the tear, or nothing (-1).
long long Taken(long long offset, long long size) {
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
    Wait();
    const long long taken = Taken(offset, static_cast<long long>(size));
    if (taken < 0) {
        errno = EIO;
        return -1;
    }
    MarkWritten(fd);
    return next(fd, data, static_cast<size_t>(taken), offset);
}

template <typename Offset, typename Call>
int Truncate(Call next, int fd, Offset length) {
    if (share == Share::Gone) {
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
    static const long failing = Setting("CLASS_FAIL_SYNC");
    static long calls = 0;
    if (IsTheFailingOne(calls, failing)) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

int close(int fd) {
    using Call = int (*)(int);
    static const Call next = Next<Call>("close");
    static const long failing = Setting("CLASS_FAIL_CLOSE");
    static long calls = 0;
    const bool wasWritten = TakeWritten(fd);
    const int result = next(fd);
    if (result == 0 && wasWritten && IsTheFailingOne(calls, failing)) {
        errno = EIO;
        return -1;
    }
    return result;
}

}  // extern "C"
