#include "win32/BoxCaption.h"

#include "win32/WideText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The caption's width in the system's caption font.
int CaptionTextWidth(HWND window, const std::wstring& caption) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return 0;
    }
    const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    DeleteObject(font);
    return extent.cx;
}

// The box's width that shows the caption whole: the frame, the space before the text, the
// text, and the close box with room around it.
int WidthForCaption(HWND box) {
    const std::wstring caption = WindowWideText(box);
    if (caption.empty()) {
        return 0;
    }
    const int frame = GetSystemMetrics(SM_CXFIXEDFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    const int closeBox = GetSystemMetrics(SM_CXSIZE);
    const int margin = GetSystemMetrics(SM_CXSMICON);
    return 2 * frame + margin + CaptionTextWidth(box, caption) + closeBox + margin;
}

// Wine's static control breaks a line sooner than DrawText measures it, so a text that fills
// its control, or nearly, loses its last character («…создайте его» without its full stop), or
// the end of a line; a text of several lines, broken within a long word (a folder's path), loses
// it with as much as a character's width to spare. The text is measured in the font the control
// draws with: a control whose widest line leaves less than two characters' width to spare is
// widened, and measured again at the new width, where its lines may fall otherwise, until every
// line has that room. Gives by how much.
int WidenTextToFit(HWND box) {
    const HWND text = BoxTextControl(box);
    if (!text) {
        return 0;
    }
    RECT room{};
    GetClientRect(text, &room);
    const std::wstring words = WindowWideText(text);
    const HDC dc = GetDC(text);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Room for two more characters of the font.
    const LONG spare = 2 * metrics.tmAveCharWidth;
    RECT needs{};
    LONG width = room.right;
    // Each round widens, and a text has only so many places to break: a few rounds suffice.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        needs = RECT{0, 0, width, 0};
        DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &needs,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        if (needs.right + spare <= width) {
            break;
        }
        width = needs.right + spare;
    }
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    const int by = static_cast<int>(width - room.right);
    if (by <= 0) {
        return 0;
    }
    RECT place{};
    GetWindowRect(text, &place);
    SetWindowPos(text, nullptr, 0, 0, place.right - place.left + by,
                 std::max<LONG>(place.bottom - place.top, needs.bottom),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return by;
}

// How the contents move in a widened box: each by half the widening, centred again; but the
// text control and the icon beside it only by half of what the box grew beyond the text's own
// widening, so that the widened text keeps its right margin inside the box.
struct Shift {
    HWND text;
    int textWidened;
    int boxWidened;
};

bool BesideTheText(HWND child, HWND text) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    return child == text ||
           (std::wstring_view(kind) == L"Static" && (style & SS_TYPEMASK) == SS_ICON);
}

BOOL CALLBACK MoveChild(HWND child, LPARAM param) {
    if (GetParent(child) != GetAncestor(child, GA_ROOT)) {
        return TRUE;  // a child's child moves with its parent
    }
    const Shift& shift = *reinterpret_cast<const Shift*>(param);
    const int by = BesideTheText(child, shift.text) ? (shift.boxWidened - shift.textWidened) / 2
                                                    : shift.boxWidened / 2;
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(child, nullptr, place.left + by, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

thread_local bool fitting = false;

LRESULT CALLBACK OnBoxActivated(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && fitting) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (std::wstring_view(className) == L"#32770") {
            fitting = false;  // the box is fitted once, when it first shows
            FitToCaption(box);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void FitToCaption(HWND box) {
    RECT place{};
    GetWindowRect(box, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    // The box keeps its margins around a widened text.
    const int textWidened = WidenTextToFit(box);
    const int wanted = std::max(width + textWidened, WidthForCaption(box));
    // Centred over the window that owns it, else where it was, and kept on the screen.
    const HWND owner = GetWindow(box, GW_OWNER);
    RECT over = place;
    if (owner && IsWindowVisible(owner)) {
        GetWindowRect(owner, &over);
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : box, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int left = std::clamp<int>((over.left + over.right - wanted) / 2, work.left,
                                     std::max<int>(work.left, work.right - wanted));
    const int top = std::clamp<int>((over.top + over.bottom - height) / 2, work.top,
                                    std::max<int>(work.top, work.bottom - height));
    SetWindowPos(box, nullptr, left, top, wanted, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (wanted > width) {
        Shift shift{BoxTextControl(box), textWidened, wanted - width};
        EnumChildWindows(box, MoveChild, reinterpret_cast<LPARAM>(&shift));
    }
}

CaptionFittedBoxes::CaptionFittedBoxes()
    : hook_(SetWindowsHookExW(WH_CBT, OnBoxActivated, nullptr, GetCurrentThreadId())) {
    fitting = true;
}

CaptionFittedBoxes::~CaptionFittedBoxes() {
    fitting = false;
    if (hook_) {
        UnhookWindowsHookEx(hook_);
    }
}

HWND BoxTextControl(HWND box) {
    HWND found = nullptr;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM result) -> BOOL {
            wchar_t kind[16] = {};
            GetClassNameW(child, kind, 16);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (std::wstring_view(kind) == L"Static" && (style & SS_TYPEMASK) != SS_ICON &&
                GetWindowTextLengthW(child) > 0) {
                *reinterpret_cast<HWND*>(result) = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ShownBox() {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t kind[16] = {};
            GetClassNameW(window, kind, 16);
            if (std::wstring_view(kind) == L"#32770" && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    return box;
}
