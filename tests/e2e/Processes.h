#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

// The environment of a started process, variable by variable.
using Environment = std::map<std::string, std::string>;

// The environment of this process.
Environment InheritedEnvironment();

// True when the program is found on PATH.
bool OnPath(const std::string& program);

struct ChildSetup {
    std::vector<std::string> args;  // the program first
    Environment environment;
    std::filesystem::path workingDirectory;  // empty: this process's
    std::filesystem::path log;               // stdout and stderr; empty: /dev/null
    int keepOpenFd = -1;                     // one more descriptor that the child inherits
    // Descriptors that the child gets as 3, 4, and on (a browser's --remote-debugging-pipe).
    std::vector<int> numberedFds{};
    bool captureOutput = false;  // stdout into a pipe, read by Finish
};

// A started process that dies with this one: it is killed when the object goes, when this
// process dies, and on every path of a failed test.
class Child {
  public:
    explicit Child(const ChildSetup& setup);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    void Kill(int signal);
    // The wait status once the process has ended within the time; nothing otherwise.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    // The captured output read to its end, within the time.
    std::string ReadOutput(std::chrono::milliseconds limit);

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::optional<int> status_;
};

struct CommandResult {
    bool finished = false;  // false: killed at the time limit
    int exitCode = -1;
    std::string output;
};

// Runs a short command to its end, killed when it takes longer than the limit.
CommandResult RunCommand(const std::vector<std::string>& args, const Environment& environment,
                         std::chrono::milliseconds limit = 10s);
