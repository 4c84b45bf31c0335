// The baseline of the Windows start-up benchmark: a bare Win32 window with the program's
// menu bar of seven items, its frame and its client size, and nothing else.
#include "win32/WindowsApi.h"

#include "form/Form.h"
#include "win32/QuitOnFirstShow.h"
#include "win32/WideText.h"

namespace {

// No sizing border and no minimize or maximize box; the size calculation and the window creation
// must use this same style, or the client area comes out wrong.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // The window is not destroyed here; the quit message ends the loop and process exit
        // removes the window.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    QuitOnFirstShowWhenAsked();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // DefWindowProcW erases the client area with this brush, so the window needs no painting code.
    windowClass.hbrBackground = CreateSolidBrush(RGB(0, 128, 0));
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    const Form form = DesignedForm();
    const HMENU menu = CreateMenu();
    UINT id = 1;
    for (const MenuItem* item : form.Menu()) {
        AppendMenuW(menu, MF_STRING, id++, Widen(item->Caption).c_str());
    }
    const TwipsRect& place = form.ClientPlace;
    RECT frame{place.left / kTwipsPerPixel, place.top / kTwipsPerPixel,
               (place.left + place.width) / kTwipsPerPixel,
               (place.top + place.height) / kTwipsPerPixel};
    // TRUE makes room for the menu bar; the rectangle grows outwards, so left and top move while
    // the client area keeps its designed place.
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    const HWND window = CreateWindowExW(0, L"BareWindow", Widen(form.Caption).c_str(), kStyle,
                                        frame.left, frame.top, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, menu, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // Sends the pending WM_PAINT at once instead of leaving it until the message queue is empty.
    UpdateWindow(window);
    MSG message{};
    // WM_QUIT gives 0 and an error gives -1, so the comparison ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
