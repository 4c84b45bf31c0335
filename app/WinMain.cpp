#include "win32/WindowsApi.h"

#include <commctrl.h>

#include <filesystem>

#include "form/Messages.h"
#include "host/ProgramPaths.h"
#include "host/UserFolder.h"
#include "win32/EditorProgram.h"
#include "win32/Program.h"
#include "win32/QuitOnFirstShow.h"
#include "win32/WideText.h"
#include "win32/Win32Host.h"
#include "win32/WindowlessRun.h"
#include "win32/WindowsCommandLine.h"

namespace {

// The folder of the .exe, beside which a portable copy keeps the sample test.
std::filesystem::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

// Where Windows is installed in another folder than C:\WINDOWS, the calculator and Paint are
// looked for in its own folder too.
void TellSystemWindowsFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        SetSystemWindowsFolder(Narrow(folder));
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // The start-up benchmark times the program up to its first shown window.
    QuitOnFirstShowWhenAsked();

    const CommandLineOutcome commandLine = ReadCommandLine();
    if (!commandLine.run) {
        return commandLine.exitCode;
    }
    switch (commandLine.run->Spec().run) {
        case RunKind::WritesFile:
            return RunExport(*commandLine.run, ProgramFolder());
        case RunKind::MakesTest:
            return RunMakeTest(*commandLine.run, ProgramFolder());
        case RunKind::Exam:
        case RunKind::Editor:
            break;
    }
    TellSystemWindowsFolder();
    std::string failure;
    if (!EnterClassFolder(*commandLine.run, ProgramFolder(), failure)) {
        Win32Host(std::filesystem::current_path())
            .ShowMessage(failure, Icon::Warning, std::string(kErrorCaption));
        return 1;
    }

    Win32Host host(std::filesystem::current_path());
    if (commandLine.run->Spec().run == RunKind::Editor) {
        return EditorProgram(host).Run();
    }
    Program program(host);
    if (!program.Start()) {
        return 0;
    }
    return program.Run();
}
