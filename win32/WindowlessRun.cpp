#include "win32/WindowlessRun.h"

#include "win32/WindowsApi.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "form/Messages.h"
#include "win32/Win32Host.h"
#include "window/FileCommand.h"
#include "window/MakeTestCommand.h"

namespace {

// ShellExecuteW, from shell32.dll loaded only here: imported, that library and what it
// brings would be loaded at every start of the program, before its first window.
HINSTANCE OpenWithItsProgram(const wchar_t* file) {
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    const HMODULE shell = LoadLibraryW(L"shell32.dll");
    const auto execute =
        shell ? reinterpret_cast<ShellExecuteFunction>(
                    reinterpret_cast<void (*)()>(GetProcAddress(shell, "ShellExecuteW")))
              : nullptr;
    return execute ? execute(nullptr, L"open", file, nullptr, nullptr, SW_SHOWNORMAL) : nullptr;
}

}  // namespace

int RunExport(const CommandLine& line, const std::filesystem::path& programFolder) {
    // The table's lines end in CRLF already: the standard output must not add a CR to them.
    _setmode(_fileno(stdout), _O_BINARY);
    const FileCommand& command = *FileCommandOf(line);
    std::ostringstream told;
    std::ostringstream said;
    const ExportOutcome outcome =
        command.run(line, programFolder, command.saysWhatItDid ? said : std::cout, told);
    std::cout << said.str();
    std::cerr << told.str();
    Win32Host host(std::filesystem::current_path());
    if (outcome.exitStatus != 0) {
        host.ShowMessage(told.str(), Icon::Warning, std::string(kErrorCaption));
        return outcome.exitStatus;
    }
    if (command.saysWhatItDid) {
        // The program has no console: what was done is shown, as --make-test shows it.
        host.ShowMessage(said.str(), Icon::Information, std::string(command.caption));
    }
    if (!line.open || outcome.writtenTo.empty()) {
        return 0;
    }
    if (!told.str().empty()) {
        host.ShowMessage(told.str(), Icon::Information, std::string(command.caption));
    }
    const auto opened = reinterpret_cast<INT_PTR>(OpenWithItsProgram(outcome.writtenTo.c_str()));
    if (opened <= 32) {
        host.ShowMessage(command.notOpened(outcome.writtenTo), Icon::Warning,
                         std::string(kErrorCaption));
        return 1;
    }
    return 0;
}

int RunMakeTest(const CommandLine& line, const std::filesystem::path& programFolder) {
    std::ostringstream made;
    std::ostringstream told;
    const int status = MakeTestAsAsked(line, programFolder, made, told);
    std::cout << made.str();
    std::cerr << told.str();
    Win32Host host(std::filesystem::current_path());
    if (status != 0) {
        host.ShowMessage(told.str(), Icon::Warning, std::string(kErrorCaption));
    } else {
        host.ShowMessage(made.str(), Icon::Information, std::string(kMakeTestCaption));
    }
    return status;
}
