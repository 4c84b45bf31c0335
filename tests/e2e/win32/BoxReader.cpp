// Reads a shown box of another program as assistive technology does: the window texts of its
// labels (its static controls that hold text, not its icon nor its buttons), one a line, in
// their order in the box. The box is the first top-level window
// shown with the title given; waits up to ten seconds for it. Exits 1 when none comes, saying
// so on stdout.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK PrintLabel(HWND control, LPARAM) {
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (std::wstring_view(kind) != L"Static" || (style & SS_TYPEMASK) == SS_ICON) {
        return TRUE;
    }
    const std::wstring text = TextOf(control);
    if (!text.empty()) {
        std::printf("%s\n", Utf8(text).c_str());
    }
    return TRUE;
}

struct Search {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (IsWindowVisible(window) && TextOf(window) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: box-reader TITLE\n");
        return 2;
    }
    Search search{argv[1], nullptr};
    for (int tries = 0; tries < 100 && search.found == nullptr; ++tries) {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(100);
        }
    }
    if (search.found == nullptr) {
        std::printf("no box\n");
        return 1;
    }
    EnumChildWindows(search.found, PrintLabel, 0);
    std::fflush(stdout);
    return 0;
}
