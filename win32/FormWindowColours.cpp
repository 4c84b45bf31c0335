#include "win32/FormWindow.h"

// The colours that the window and its controls are painted in.

#include "win32/FormWindowParts.h"

using namespace form_window;

COLORREF FormWindow::FormColour() const {
    return ToColorRef(form_.BackColor).value_or(GetSysColor(COLOR_BTNFACE));
}

COLORREF FormWindow::ContainerColour(const Control& control) const {
    if (!control.Container.empty()) {
        if (const Entry* container = Find(ControlWindow(control.Container))) {
            if (container->control->BackColor) {
                if (const auto colour = ToColorRef(*container->control->BackColor)) {
                    return *colour;
                }
            }
        }
    }
    return FormColour();
}

LRESULT FormWindow::OnControlColour(HDC dc, HWND child, bool isButton) {
    const Entry* entry = Find(child);
    if (!entry) {
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(child));
    }
    const Control& control = *entry->control;
    if (control.ForeColor) {
        if (const auto fore = ToColorRef(*control.ForeColor)) {
            SetTextColor(dc, *fore);
        }
    }
    std::optional<COLORREF> back;
    if (!isButton && control.BackColor) {
        back = ToColorRef(*control.BackColor);
    }
    if (!back && (isButton || LiesBehind(control) || control.Kind == ControlKind::Frame)) {
        // Around a button and under a shape: the colour of what it lies on.
        back = ContainerColour(control);
    }
    if (!back && (control.Kind == ControlKind::TextBox || control.Kind == ControlKind::ListBox)) {
        // A disabled box keeps the window colour of its kind, as when it is enabled.
        back = GetSysColor(COLOR_WINDOW);
    }
    if (!back) {
        return DefWindowProcW(window_, isButton ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC,
                              reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    }
    SetBkColor(dc, *back);
    return reinterpret_cast<LRESULT>(brushes_.Get(*back));
}
