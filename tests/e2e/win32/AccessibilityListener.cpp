// Listens as a screen reader does on Windows and writes each accessible name that an object of
// another program takes, one a line: "<window class>\t<name>", after "listening" once the hook
// is in place. A live region's change is written as the name that it then has. Ends when
// killed.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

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

std::wstring NameOf(HWND window, LONG object, LONG child) {
    IAccessible* accessible = nullptr;
    VARIANT item;
    VariantInit(&item);
    std::wstring name;
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &accessible, &item)) &&
        accessible) {
        BSTR text = nullptr;
        if (SUCCEEDED(accessible->get_accName(item, &text)) && text) {
            name = text;
            SysFreeString(text);
        }
        accessible->Release();
    }
    VariantClear(&item);
    return name;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    if (!window || (event != EVENT_OBJECT_NAMECHANGE && event != kLiveRegionChanged)) {
        return;
    }
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    std::printf("%s%s\t%s\n", event == kLiveRegionChanged ? "live " : "", Utf8(className).c_str(),
                Utf8(NameOf(window, object, child)).c_str());
    std::fflush(stdout);
}

}  // namespace

int wmain() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (!SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kLiveRegionChanged, nullptr, OnEvent, 0, 0,
                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)) {
        std::fprintf(stderr, "no event hook\n");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
