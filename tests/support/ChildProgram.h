#pragma once

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/Utf8Path.h"

// Another program of the tests, in a process of its own: started at once, waited for by
// Wait() or at the end.
class ChildProgram {
  public:
    // The test program `name` (without ".exe") in the folder of this one.
    static std::filesystem::path Beside(const std::string& name);

    ChildProgram(const std::filesystem::path& program, const std::vector<std::string>& args);
    ~ChildProgram() { Wait(); }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool Started() const { return started_; }
    // Waits for the program to end; true when it ended with exit code 0.
    bool Wait();

  private:
    bool started_ = false;
    bool ended_ = false;
    bool succeeded_ = false;
#ifdef _WIN32
    PROCESS_INFORMATION process_{};
#else
    pid_t pid_ = -1;
#endif
};

#ifdef _WIN32

inline std::filesystem::path ChildProgram::Beside(const std::string& name) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return std::filesystem::path(self).parent_path() / PathFromUtf8(name + ".exe");
}

inline ChildProgram::ChildProgram(const std::filesystem::path& program,
                                  const std::vector<std::string>& args) {
    // Arguments of the tests hold no quotes and end in no backslash: quoting them is enough.
    std::wstring line = L"\"" + program.wstring() + L"\"";
    for (const std::string& arg : args) {
        line += L" \"" + PathFromUtf8(arg).wstring() + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, &startup, &process_) != 0;
}

inline bool ChildProgram::Wait() {
    if (started_ && !ended_) {
        ::WaitForSingleObject(process_.hProcess, INFINITE);
        DWORD code = 1;
        succeeded_ = ::GetExitCodeProcess(process_.hProcess, &code) && code == 0;
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
        ended_ = true;
    }
    return succeeded_;
}

#else

inline std::filesystem::path ChildProgram::Beside(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

inline ChildProgram::ChildProgram(const std::filesystem::path& program,
                                  const std::vector<std::string>& args) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    started_ = ::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

inline bool ChildProgram::Wait() {
    if (started_ && !ended_) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ended_ = true;
    }
    return succeeded_;
}

#endif
