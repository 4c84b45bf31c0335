#include "win32/WideText.h"

#include "win32/WindowsApi.h"

// Each converted in one call into room for the longest result: a UTF-8 byte gives at most one
// UTF-16 unit (an undecodable one its replacement character), a UTF-16 unit at most three bytes.
void WidenInto(std::string_view utf8, std::wstring& utf16) {
    utf16.resize(utf8.size());
    if (utf8.empty()) {
        return;
    }
    const int size = static_cast<int>(utf8.size());
    utf16.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), size)));
}

std::wstring Widen(std::string_view utf8) {
    std::wstring utf16;
    WidenInto(utf8, utf16);
    return utf16;
}

std::wstring WindowWideText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Narrow(std::wstring_view utf16) {
    std::string utf8(3 * utf16.size(), '\0');
    if (utf16.empty()) {
        return utf8;
    }
    const int size = static_cast<int>(utf16.size());
    utf8.resize(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(),
                                                static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}
