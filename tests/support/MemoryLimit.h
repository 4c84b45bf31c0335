#pragma once

#include <functional>
#include <optional>
#include <string>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Work run in a child process whose address space the system holds to a limit, as `ulimit -v`
// does: what the work gives back comes through a pipe, so that the test asserts it. A child
// that runs out of memory aborts and gives nothing back.
struct LimitedRun {
    bool ended = false;  // the child ended on its own
    std::string told;    // what the work gave back
};

// Whether this build can hold a child to a limit: not on Windows, and not under the address
// sanitizer, which keeps a vast space of its own.
inline constexpr bool kCanLimitMemory =
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

inline LimitedRun RunWithMemoryLimit(std::size_t bytes, const std::function<std::string()>& work) {
    LimitedRun run;
#if !defined(_WIN32)
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
        std::string told;
        try {
            told = work();
        } catch (...) {
            ::_exit(2);  // out of memory, as a program without the test around it would end
        }
        const bool written =
            ::write(pipe[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        run.told.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    run.ended = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0;
#else
    (void)bytes;
    run.told = work();
    run.ended = true;
#endif
    return run;
}
