// Preloaded into a copy of the program, it makes every positioned write to a file wait first,
// as a write to a busy network share does: CLASS_WRITE_DELAY_MS milliseconds each.

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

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

}  // namespace

extern "C" {

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    using Call = ssize_t (*)(int, const void*, size_t, off_t);
    static const Call next = Next<Call>("pwrite");
    Wait();
    return next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    using Call = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Call next = Next<Call>("pwrite64");
    Wait();
    return next(fd, data, size, offset);
}

}  // extern "C"
