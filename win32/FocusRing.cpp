#include "win32/FocusRing.h"

#include "form/Colours.h"

namespace {

constexpr const wchar_t* kRingClass = L"ClassroomTestFocusRing";

COLORREF ToColour(const Rgb24& rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

int Scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

void Paint(HWND ring, HDC dc) {
    const FocusRingLook look = DesignedFocusRing();
    const UINT dpi = static_cast<UINT>(GetWindowLongPtrW(ring, 0));
    RECT rect{};
    GetClientRect(ring, &rect);
    const HBRUSH outer = CreateSolidBrush(ToColour(look.outer));
    FillRect(dc, &rect, outer);
    DeleteObject(outer);
    const int band = Scaled(look.outerWidth, dpi);
    InflateRect(&rect, -band, -band);
    const HBRUSH inner = CreateSolidBrush(ToColour(look.inner));
    FillRect(dc, &rect, inner);
    DeleteObject(inner);
}

LRESULT CALLBACK RingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(window, &paint);
            Paint(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void FocusRing::Create(HWND form) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    static bool registered = false;
    if (!registered) {
        registered = true;
        WNDCLASSEXW ring{};
        ring.cbSize = sizeof(ring);
        ring.lpfnWndProc = RingProc;
        ring.cbWndExtra = sizeof(LONG_PTR);  // the DPI that it is drawn at
        ring.hInstance = instance;
        ring.lpszClassName = kRingClass;
        RegisterClassExW(&ring);
    }
    form_ = form;
    ring_ = CreateWindowExW(0, kRingClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, form,
                            nullptr, instance, nullptr);
}

void FocusRing::Follow(HWND control, UINT dpi) {
    if (!ring_) {
        return;
    }
    if (!control) {
        if (around_) {
            ShowWindow(ring_, SW_HIDE);
            around_ = nullptr;
        }
        return;
    }
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&place), 2);
    if (control == around_ && EqualRect(&place, &place_) && dpi == dpi_) {
        return;
    }
    around_ = control;
    place_ = place;
    dpi_ = dpi;
    SetWindowLongPtrW(ring_, 0, static_cast<LONG_PTR>(dpi));
    const int width = Scaled(DesignedFocusRing().Width(), dpi);
    RECT outside = place;
    InflateRect(&outside, width, width);
    const int outsideWidth = outside.right - outside.left;
    const int outsideHeight = outside.bottom - outside.top;
    // The ring alone: the control's own place is cut out of it.
    const HRGN ring = CreateRectRgn(0, 0, outsideWidth, outsideHeight);
    const HRGN hole = CreateRectRgn(width, width, outsideWidth - width, outsideHeight - width);
    CombineRgn(ring, ring, hole, RGN_DIFF);
    DeleteObject(hole);
    SetWindowRgn(ring_, ring, FALSE);  // the window owns the region from now on
    SetWindowPos(ring_, HWND_TOP, outside.left, outside.top, outsideWidth, outsideHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(ring_, nullptr, TRUE);
}
