// Prints the text of another program's message box, found by its caption, as the box's own text
// control holds it (UTF-8): what a user reads in it, through the system rather than the screen.
// Ends with 1, printing nothing, while there is no such box.
//
//   box-read.exe CAPTION  ->  the box's text
#include "win32/WindowsApi.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "win32/WideText.h"

namespace {

// The text of a control of another process: asked of the control itself.
std::wstring ControlText(HWND control) {
    const auto length = static_cast<int>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = static_cast<int>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

// The box's static control that holds text, not its icon.
BOOL CALLBACK FindText(HWND child, LPARAM found) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (std::wstring_view(kind) == L"Static" && (style & SS_TYPEMASK) != SS_ICON &&
        !ControlText(child).empty()) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: box-read.exe CAPTION\n");
        return 2;
    }
    HWND text = nullptr;
    if (const HWND box = FindWindowW(L"#32770", argv[1])) {
        EnumChildWindows(box, FindText, reinterpret_cast<LPARAM>(&text));
    }
    if (!text) {
        return 1;
    }
    const std::string shown = Narrow(ControlText(text));
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    return 0;
}
