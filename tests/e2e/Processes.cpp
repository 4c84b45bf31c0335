/*
 * Starts processes with fork and exec, watches them and collects what they print. Child prepares
 * its argument and environment arrays before the fork; the forked copy sets itself up and becomes
 * the program, while this side keeps its pid and, when output is captured, the reading end of a
 * pipe. The methods share status_, filled when Running reaps the process: from then on Kill sends
 * nothing, since the pid may belong to another process. RunCommand reads the output to its end
 * before it waits for the exit.
 */
#include "tests/e2e/Processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The pointers lead into the strings of `texts`, which must stay alive and unchanged until exec.
// The null at the end is how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the child between fork and exec: only async-signal-safe calls from here on.
[[noreturn]] void BecomeChild(const ChildSetup& setup, pid_t parent, int logFd, int outputFd,
                              char** argv, char** envp) {
    // A process group of its own lets Kill reach the program's own children too.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Asked only after prctl: a parent that died before that call sends no signal, and getppid
    // then names another process.
    if (getppid() != parent) {
        _exit(127);  // the test died before the child could tie itself to it
    }
    if (!setup.workingDirectory.empty() && chdir(setup.workingDirectory.c_str()) != 0) {
        _exit(127);
    }
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(logFd >= 0 ? logFd : devNull, STDERR_FILENO);
    // Standard output goes to the pipe first, else to the log, else to /dev/null. The copies made
    // by dup2 stay open over exec, while their close-on-exec originals close.
    dup2(outputFd >= 0 ? outputFd : (logFd >= 0 ? logFd : devNull), STDOUT_FILENO);
    if (setup.keepOpenFd >= 0) {
        fcntl(setup.keepOpenFd, F_SETFD, 0);
    }
    // Moved out of the way first, so that none is closed by the placing of another.
    constexpr int kFirstNumbered = 3;
    // F_DUPFD takes the lowest free number from here up. With {4, 3}, placing 4 at 3 directly
    // would overwrite the second descriptor; copies at 100 and 101 keep both.
    constexpr int kOutOfTheWay = 100;
    int moved[8];
    const size_t count = std::min(setup.numberedFds.size(), std::size(moved));
    for (size_t i = 0; i < count; ++i) {
        moved[i] = fcntl(setup.numberedFds[i], F_DUPFD, kOutOfTheWay);
    }
    for (size_t i = 0; i < count; ++i) {
        dup2(moved[i], kFirstNumbered + static_cast<int>(i));  // without close-on-exec
    }
    // A bare name is sought on this process's PATH, not on the one in envp. The call returns only
    // when it failed.
    execvpe(argv[0], argv, envp);
    _exit(127);
}

}  // namespace

Environment InheritedEnvironment() {
    Environment environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Split at the first sign only, so "A=b=c" gives A the value "b=c".
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            environment[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return environment;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

Child::Child(const ChildSetup& setup) {
    std::vector<std::string> args = setup.args;
    std::vector<std::string> variables;
    for (const auto& [name, value] : setup.environment) {
        variables.push_back(name + "=" + value);
    }
    // Built before the fork, because the child must not allocate memory.
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(variables);

    int logFd = -1;
    if (!setup.log.empty()) {
        logFd = open(setup.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (logFd < 0) {
            Fail("cannot open " + setup.log.string());
        }
    }
    int pipeFds[2] = {-1, -1};
    if (setup.captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) {
        Fail("pipe");
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        BecomeChild(setup, parent, logFd, pipeFds[1], argv.data(), envp.data());
    }
    if (logFd >= 0) {
        close(logFd);
    }
    if (setup.captureOutput) {
        // While this side held the writing end, ReadOutput would never meet the end of the output.
        close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    if (pid_ < 0) {
        Fail("fork of " + setup.args.front());
    }
    // Set from both sides, so that a kill of the group never misses a process.
    setpgid(pid_, pid_);
}

Child::~Child() {
    if (Running()) {
        Kill(SIGKILL);
        int status = 0;
        // Reaps the killed process, so that no zombie is left.
        waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) {
        close(output_);
    }
}

// waitpid gives the status of an ended process once, so it is kept for later calls.
bool Child::Running() {
    if (status_) {
        return false;
    }
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        status_ = status;
        return false;
    }
    return done == 0;
}

void Child::Kill(int signal) {
    if (status_) {
        return;
    }
    // The group first, for the program's children, then the process itself, in case its group is
    // not set up yet.
    kill(-pid_, signal);
    kill(pid_, signal);
}

std::optional<int> Child::WaitForExit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    // The process is checked before the clock, so a limit of 0ms still makes one check.
    while (Running()) {
        if (Clock::now() >= end) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    return status_;
}

std::string Child::ReadOutput(std::chrono::milliseconds limit) {
    std::string text;
    const auto end = Clock::now() + limit;
    while (output_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left <= 0ms) {
            break;
        }
        pollfd ready{output_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the clock. At the limit the text so far is
        // returned and the pipe stays open for another call.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) {
            close(output_);
            output_ = -1;
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

CommandResult RunCommand(const std::vector<std::string>& args, const Environment& environment,
                         std::chrono::milliseconds limit) {
    const auto start = Clock::now();
    ChildSetup setup;
    setup.args = args;
    setup.environment = environment;
    setup.captureOutput = true;
    Child child(setup);
    CommandResult result;
    // Read before waiting: a program that fills the pipe would otherwise block and never exit.
    result.output = child.ReadOutput(limit);
    const auto used = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // At least 100ms to exit: if the output ended after 9.95s of 10s, the wait is 100ms, not 50ms.
    // A program still running then is killed by Child's destructor.
    const auto status = child.WaitForExit(std::max(limit - used, 100ms));
    if (status) {
        result.finished = true;
        // A death by signal is told as a shell does: SIGKILL, 9, gives 137.
        result.exitCode = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
    }
    return result;
}
