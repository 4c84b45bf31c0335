// Opens the program's two kinds of box (Win32Host::ShowMessage and AskText, the program's own
// code) with work to do while the box waits, after a message that keeps the box's loop busy
// past the work's first chance to run, and prints for each what the work found: "painted" when
// the box was on the screen and drawn, "unpainted" when it was not, "none" when the work did
// not run. The work then closes the box. Run under Wine, on a screen.
//
//   box-wait.exe  ->  "message painted" and "prompt painted", one line each
#include "win32/WindowsApi.h"

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "win32/BoxCaption.h"
#include "win32/Win32Host.h"

namespace {

// A window whose one message takes longer than the shortest timer.
HWND SlowWindow() {
    WNDCLASSW kind{};
    kind.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_APP) {
            Sleep(100);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    };
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = L"SlowWindow";
    RegisterClassW(&kind);
    return CreateWindowExW(0, L"SlowWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
    if (const HWND box = ShownBox()) {
        KillTimer(nullptr, timer);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}

template <typename Open>
void Try(Win32Host& host, HWND slow, const char* kind, Open open) {
    std::string found = "none";
    host.SetWhileBoxWaits([&found] {
        const HWND box = ShownBox();
        found = box && !GetUpdateRect(box, nullptr, FALSE) ? "painted" : "unpainted";
        if (box) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        } else {
            SetTimer(nullptr, 0, 50, CloseWhenShown);
        }
    });
    PostMessageW(slow, WM_APP, 0, 0);
    open();
    std::printf("%s %s\n", kind, found.c_str());
    std::fflush(stdout);
}

}  // namespace

int wmain() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    Win32Host host(std::filesystem::current_path());
    const HWND slow = SlowWindow();
    Try(host, slow, "message", [&] { host.ShowMessage("Проверка", Icon::Information, "Тест"); });
    Try(host, slow, "prompt", [&] { (void)host.AskText("Введите имя", "Тест", ""); });
    return 0;
}
