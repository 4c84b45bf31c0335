#pragma once

#include <cstdint>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

// While it lives, the system refuses to let any file of this process grow past `bytes`: a
// write that fails half-way, for root too. Only POSIX systems have such a limit.
class FileSizeLimit {
  public:
#ifdef _WIN32
    static constexpr bool kPossible = false;
    explicit FileSizeLimit(std::uint64_t) {}
#else
    static constexpr bool kPossible = true;
    explicit FileSizeLimit(std::uint64_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
#endif
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set.
    bool IsSet() const {
        return set_;
    }

  private:
#ifndef _WIN32
    rlimit old_{};
    void (*oldHandler_)(int);
#endif
    bool set_ = false;
};
