#include "host/win32/WindowsApi.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <filesystem>

#include "host/win32/Program.h"
#include "host/win32/Win32Host.h"

namespace {

// The start-up benchmark times the program up to its first shown window.
bool QuitOnFirstShow() {
    return GetEnvironmentVariableW(L"CLASSROOM_TEST_BENCH_QUIT_ON_SHOW", nullptr, 0) > 0;
}

// Lets the window draw what is waiting, then ends.
int DrainAndQuit() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
    GdiFlush();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);

    Win32Host host(std::filesystem::current_path());
    Program program(host);
    if (!program.Start()) {
        return 0;
    }
    if (QuitOnFirstShow()) {
        return DrainAndQuit();
    }
    return program.Run();
}
