/*
 * Installs, when the environment asks for it, a thread hook that sees messages after their window
 * procedure has handled them, and ends the process at the first that reports a top-level window
 * shown.
 */
#include "win32/QuitOnFirstShow.h"

#include "win32/WindowsApi.h"

namespace {

LRESULT CALLBACK AfterWindowProcedure(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_WINDOWPOSCHANGED) {
        const auto* place = reinterpret_cast<const WINDOWPOS*>(message->lParam);
        if ((place->flags & SWP_SHOWWINDOW) != 0 &&
            GetAncestor(message->hwnd, GA_ROOT) == message->hwnd) {
            // Painting is forced and flushed here because ExitProcess does not return.
            UpdateWindow(message->hwnd);
            GdiFlush();
            ExitProcess(0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void QuitOnFirstShowWhenAsked() {
    if (GetEnvironmentVariableW(L"CLASSROOM_TEST_BENCH_QUIT_ON_SHOW", nullptr, 0) > 0) {
        SetWindowsHookExW(WH_CALLWNDPROCRET, AfterWindowProcedure, nullptr, GetCurrentThreadId());
    }
}
