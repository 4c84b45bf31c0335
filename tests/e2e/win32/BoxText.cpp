// Shows each text given in the program's message box (Win32Host::ShowMessage, the program's own
// code) and prints, for each, how much of it the box shows: the dark pixels that the box's text
// control draws within its own bounds, and those of the same text drawn by a control like it
// with room to spare. A character cut off is missing from the first. Run under Wine in the
// program's prefix, on a screen, so that it draws with the same fonts and frame.
//
//   box-text.exe TEXT...  ->  "shown 1480 whole 1486" ... one line per text, in order
#include "win32/WindowsApi.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "win32/BoxCaption.h"
#include "win32/WideText.h"
#include "win32/Win32Host.h"

namespace {

// A white bitmap of that size, drawn on by `draw`; gives its count of dark pixels.
template <typename Draw>
int DarkPixels(int width, int height, Draw draw) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(dc);
    GdiFlush();
    int dark = 0;
    const auto* pixel = static_cast<const unsigned char*>(bits);
    for (int i = 0; i < width * height; ++i, pixel += 4) {
        dark += pixel[0] + pixel[1] + pixel[2] < 3 * 128 ? 1 : 0;
    }
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return dark;
}

void CALLBACK Measure(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = ShownBox();
    if (!box) {
        return;  // not shown yet
    }
    KillTimer(nullptr, timer);
    const HWND text = BoxTextControl(box);
    RECT room{};
    GetClientRect(text, &room);
    const std::wstring words = WindowWideText(text);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
    // What the control itself draws, cut at its bounds as on the screen.
    const int shown = DarkPixels(room.right, room.bottom, [text](HDC dc) {
        SendMessageW(text, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    // The same text drawn whole by a control of the same kind, font and colours in the same box,
    // hidden, at twice, three and four times the width and ten times the height: the most that
    // one of them draws, since a line that falls on a roomy control's edge loses its end too.
    int whole = 0;
    for (int times = 2; times <= 4; ++times) {
        const int width = times * room.right;
        const HWND roomy = CreateWindowExW(
            0, L"Static", words.c_str(), WS_CHILD | (GetWindowLongW(text, GWL_STYLE) & 0xFFFF), 0,
            0, width, 10 * room.bottom, box, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(roomy, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        whole = std::max(whole, DarkPixels(width, 10 * room.bottom, [roomy](HDC dc) {
                             SendMessageW(roomy, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                                          PRF_CLIENT);
                         }));
        DestroyWindow(roomy);
    }
    std::printf("shown %d whole %d\n", shown, whole);
    std::fflush(stdout);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    Win32Host host(std::filesystem::current_path());
    for (int i = 1; i < argc; ++i) {
        SetTimer(nullptr, 0, 50, Measure);
        host.ShowMessage(Narrow(argv[i]), Icon::Warning, "Ошибка");
    }
    return 0;
}
