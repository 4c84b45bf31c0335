/*
 * Answers DPI questions through user32.dll functions looked up at run time, falling back to older
 * calls, so the program still starts on a Windows without them.
 */
#include "win32/DpiAwareness.h"

namespace {

// A function of user32.dll, or nullptr on a Windows that has none of that name.
template <typename Function>
Function User32(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

UINT WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up once, at the first call, and kept.
    static const auto getDpiForWindow = User32<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow) {
        // Zero means failure, such as an invalid window; the screen's DPI then serves.
        if (const UINT dpi = getDpiForWindow(window)) {
            return dpi;
        }
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void AdjustFrameForDpi(RECT& rect, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi) {
    using AdjustFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32<AdjustFunction>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&rect, style, menu, extendedStyle, dpi)) {
        // This fallback takes no DPI, so the dpi argument has no effect on it.
        AdjustWindowRectEx(&rect, style, menu, extendedStyle);
    }
}
