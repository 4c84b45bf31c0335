/*
 * Builds and updates the native child windows that stand for a form's controls. MakeControlWindow
 * picks a window class and styles through KindOf and then does the setup particular to a kind;
 * afterwards RenderControlWindow compares the Control with its ShownState and sends the window
 * what differs. The picture and the shape have window procedures of their own, registered by
 * RegisterControlClasses before such a window can be made, and a frame is a group box subclassed
 * to paint itself. Colours come from the parent's answer to WM_CTLCOLORSTATIC, and a picture box
 * passes its children's notifications up to the root window. The last functions read text and
 * selection back.
 */
#include "win32/ControlWindows.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "win32/Appearance.h"
#include "win32/WideText.h"

namespace {

constexpr const wchar_t* kPictureClass = L"ClassroomTestPicture";
constexpr const wchar_t* kShapeClass = L"ClassroomTestShape";

// The brush and colours that the form gives a control for its background.
HBRUSH ParentBrush(HWND window, HDC dc) {
    // The parent answers with the brush and may set text colours on the DC as it does so. The
    // brush stays the answerer's: callers fill with it and must not delete it.
    return reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), WM_CTLCOLORSTATIC,
                                                 reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(window)));
}

void PaintPicture(HWND window, HDC dc, const PictureBoxState& state) {
    RECT inside{};
    GetClientRect(window, &inside);
    const HBRUSH back = CreateSolidBrush(state.back);
    // The whole client area is filled before the picture goes on, since WM_ERASEBKGND paints
    // nothing; this also covers a box with no picture and the area beyond a small one.
    FillRect(dc, &inside, back);
    DeleteObject(back);
    if (!state.picture || !state.picture->bitmap) {
        return;
    }
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, state.picture->bitmap);
    // Sizes are scaled from 96 DPI: a picture 200 pixels wide on a 120 DPI screen is drawn 200 *
    // 120 / 96 = 250 pixels wide.
    const int width = MulDiv(state.picture->width, static_cast<int>(state.dpi), 96);
    const int height = MulDiv(state.picture->height, static_cast<int>(state.dpi), 96);
    if (state.dpi == 96) {
        // At 96 DPI the sizes are equal, so the pixels are copied as they are, without resampling.
        BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        // Setting HALFTONE requires the brush origin to be set again afterwards, or the brush
        // pattern may be misaligned.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, width, height, source, 0, 0, state.picture->width,
                   state.picture->height, SRCCOPY);
    }
    // The bitmap belongs to the shared picture and can be selected into only one DC at a time, so
    // it is taken out before the DC is deleted.
    SelectObject(source, old);
    DeleteDC(source);
}

// Notifications of the controls inside a container go to the form, which answers them.
LRESULT ForwardToForm(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // GA_ROOT climbs the whole chain of parents, so a control nested several containers deep
    // reaches the form in one step. The result is passed back because the WM_CTLCOLOR messages
    // answer with a brush.
    return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
}

bool IsFormNotification(UINT message) {
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsFormNotification(message)) {
        return ForwardToForm(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(window, &paint);
            // The slot in the window's extra bytes is zero until MakeControlWindow stores the
            // pointer, so a paint that comes earlier draws nothing. BeginPaint and EndPaint run in
            // either case; without them the area would stay invalid and WM_PAINT would keep
            // coming.
            if (const auto* state =
                    reinterpret_cast<const PictureBoxState*>(GetWindowLongPtrW(window, 0))) {
                PaintPicture(window, dc, *state);
            }
            EndPaint(window, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A rectangle with a thin border and no fill, through which the mouse reaches what lies below.
LRESULT CALLBACK ShapeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            // The hit test goes on to the windows of the same thread below this one, so a control
            // inside the rectangle still gets its clicks.
            return HTTRANSPARENT;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(window, &paint);
            RECT rect{};
            GetClientRect(window, &rect);
            FillRect(dc, &rect, ParentBrush(window, dc));
            FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(window, &paint);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The frame drawn whole by the program: its background, the etched line and the caption in
// the colours that the form gives it. The themed group box of common controls 6 draws its
// caption in the theme's colour whatever the form answers.
void PaintFrame(HWND window, HDC dc) {
    RECT rect{};
    GetClientRect(window, &rect);
    const HBRUSH back = ParentBrush(window, dc);  // also sets the caption's colours
    FillRect(dc, &rect, back);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT line = rect;
    // The top edge runs through the middle of the caption's height: with a font 16 pixels high it
    // lies 8 pixels down.
    line.top += metrics.tmHeight / 2;
    DrawEdge(dc, &line, EDGE_ETCHED, BF_RECT);
    const std::wstring caption = WindowWideText(window);
    if (!caption.empty()) {
        if (!IsWindowEnabled(window)) {
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        // Set off from the line by a space's width on either side, on the frame's colour.
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        const int space = metrics.tmAveCharWidth / 2;
        // The gap in the line starts one average character in and is cut off at the frame's right
        // edge. With an average width of 7 and a caption 50 wide, space is 3, the gap runs from 7
        // to 7 + 50 + 6 = 63, and the text starts at 10.
        RECT place{rect.left + metrics.tmAveCharWidth, rect.top, 0, rect.top + metrics.tmHeight};
        place.right = std::min<LONG>(place.left + extent.cx + 2 * space, rect.right);
        // Wipes out the piece of etched line behind the caption, so it has to come after DrawEdge
        // and before the text.
        FillRect(dc, &place, back);
        SetBkMode(dc, TRANSPARENT);
        place.left += space;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &place,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    SelectObject(dc, oldFont);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(window, &paint);
            PaintFrame(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            // Here the caller supplies the DC in wParam, so there is no BeginPaint.
            PaintFrame(window, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SETTEXT:
        case WM_ENABLE: {
            // The group box may draw its caption at once on a change: the frame is painted
            // anew over it.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            // The default handling runs first, so that the new text or enabled state is already
            // stored when the later WM_PAINT reads it through PaintFrame.
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        default:
            return DefSubclassProc(window, message, wParam, lParam);
    }
}

// What CreateWindowExW needs to make one kind of control. A null windowClass marks a kind that has
// no window.
struct WindowKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD extendedStyle;
};

// Gives only the styles particular to the kind; MakeControlWindow adds WS_CHILD and
// WS_CLIPSIBLINGS. WS_VISIBLE is left out, since RenderControlWindow decides when a window shows.
// The kinds that serve as containers carry WS_CLIPCHILDREN, so that their own painting does not
// cover the controls inside.
WindowKind KindOf(const Control& control) {
    switch (control.Kind) {
        case ControlKind::Button:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::TextBox:
            if (control.MultiLine) {
                // Wrapped at its width; Enter starts a new line.
                return {L"EDIT",
                        static_cast<DWORD>(ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                                           WS_VSCROLL | WS_TABSTOP |
                                           (control.Locked ? ES_READONLY : 0)),
                        WS_EX_CLIENTEDGE};
            }
            // A locked box keeps the focus and its text for a screen reader; no key edits it.
            return {L"EDIT",
                    static_cast<DWORD>(ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP |
                                       (control.PasswordChar.empty() ? 0 : ES_PASSWORD) |
                                       (control.Locked ? ES_READONLY : 0)),
                    WS_EX_CLIENTEDGE};
        case ControlKind::OptionButton:
            // Not automatic: which one of the group is chosen is the model's.
            return {L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0};
        case ControlKind::Label:
            return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
        case ControlKind::ListBox:
            return {L"LISTBOX",
                    WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_NOTIFY,
                    WS_EX_CLIENTEDGE};
        case ControlKind::PictureBox:
            return {kPictureClass, WS_CLIPCHILDREN, WS_EX_CLIENTEDGE};
        case ControlKind::Frame:
            return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, 0};
        case ControlKind::Shape:
            return {kShapeClass, 0, 0};
        case ControlKind::ProgressBar:
            return {PROGRESS_CLASSW, 0, 0};
        case ControlKind::Timer:
            break;
    }
    return {nullptr, 0, 0};
}

// Refills the whole list when the revision of the items has changed, and otherwise leaves it
// alone, which keeps its scroll position and selection. A refill drops the selection, so
// RenderChosenLine has to follow it.
void RenderList(const Control& control, HWND list, ShownState& shown) {
    if (shown.made && control.Items.Revision() == shown.itemsRevision) {
        return;
    }
    // Redrawing is off while the list is emptied and filled, which avoids flicker and a repaint
    // for each line; it must be turned on again before the list is invalidated.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Room for all the lines at once, not grown line by line.
    const size_t characters = control.Items.Lines().bytes() + control.Items.size();
    // One extra character per line is counted for its terminating null: three lines of 30 bytes
    // together reserve 33 characters, or 66 bytes with a two-byte wchar_t. This only reserves
    // memory and adds no lines.
    SendMessageW(list, LB_INITSTORAGE, control.Items.size(), characters * sizeof(wchar_t));
    std::wstring wide;
    for (const std::string_view line : control.Items) {
        WidenInto(line, wide);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    shown.itemsRevision = control.Items.Revision();
}

// The model's "\n" is the edit control's "\r\n".
std::wstring EditLines(const std::string& text) {
    std::wstring lines;
    for (const wchar_t c : Widen(text)) {
        if (c == L'\n') {
            lines += L'\r';
        }
        lines += c;
    }
    return lines;
}

// Both sides use -1 for no choice, and LB_SETCURSEL with -1 clears the selection. An unchanged
// choice is not sent again, because setting it could scroll the list under the user.
void RenderChosenLine(const Control& control, HWND list) {
    if (ChosenLine(list) != control.ListIndex) {
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(control.ListIndex), 0);
    }
}

// Compares with the caption last put on, not with the window's own text, so a caption set by other
// means would go unnoticed here.
void RenderCaption(const Control& control, HWND window, ShownState& shown) {
    if (!shown.made || control.Caption != shown.caption) {
        SetWindowTextW(window, Widen(control.Caption).c_str());
        shown.caption = control.Caption;
    }
}

void RenderContent(const Control& control, HWND window, ShownState& shown) {
    switch (control.Kind) {
        case ControlKind::Button:
        case ControlKind::Label:
        case ControlKind::Frame:
            RenderCaption(control, window, shown);
            break;
        case ControlKind::OptionButton: {
            RenderCaption(control, window, shown);
            // Any value other than 0 counts as chosen. The present state is read from the button
            // itself, so ShownState holds no copy of it.
            const WPARAM check = control.Value != 0 ? BST_CHECKED : BST_UNCHECKED;
            if (static_cast<WPARAM>(SendMessageW(window, BM_GETCHECK, 0, 0)) != check) {
                SendMessageW(window, BM_SETCHECK, check, 0);
            }
            break;
        }
        case ControlKind::TextBox:
            // Only a changed text is set, so that the caret stays where the user left it.
            if (BoxText(window, control) != control.Text) {
                SetWindowTextW(
                    window,
                    (control.MultiLine ? EditLines(control.Text) : Widen(control.Text)).c_str());
            }
            break;
        case ControlKind::ListBox:
            RenderList(control, window, shown);
            RenderChosenLine(control, window);
            break;
        case ControlKind::PictureBox:
            if (!shown.made || control.Picture != shown.picture) {
                auto* state = reinterpret_cast<PictureBoxState*>(GetWindowLongPtrW(window, 0));
                // A picture that is not a Win32Picture becomes null here, and the box then shows
                // only its background. The state must have been given to MakeControlWindow, as it
                // is used without a check.
                state->picture = std::dynamic_pointer_cast<const Win32Picture>(control.Picture);
                shown.picture = control.Picture;
                // No erasing is asked for, because PaintPicture fills the whole inside itself.
                InvalidateRect(window, nullptr, FALSE);
            }
            break;
        case ControlKind::ProgressBar: {
            // The bar takes whole positions, so 42.6 is shown as 43, and a change that rounds to
            // the same number sends nothing.
            const int value = static_cast<int>(std::lround(control.Value));
            if (!shown.made || control.Min != shown.min || control.Max != shown.max) {
                // The range goes first, since the bar limits a position to the range it has at
                // that moment: moving to 150 under an old maximum of 100 would stop at 100.
                SendMessageW(window, PBM_SETRANGE32, static_cast<WPARAM>(control.Min),
                             static_cast<LPARAM>(control.Max));
                shown.min = control.Min;
                shown.max = control.Max;
            }
            if (!shown.made || value != shown.value) {
                SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(value), 0);
                shown.value = value;
            }
            break;
        }
        case ControlKind::Shape:
        case ControlKind::Timer:
            break;
    }
}

}  // namespace

// Must run before the first picture box or shape is made, as CreateWindowExW finds both classes by
// name.
void RegisterControlClasses(HINSTANCE instance) {
    WNDCLASSEXW picture{};
    picture.cbSize = sizeof(picture);
    picture.lpfnWndProc = PictureProc;
    // Room for one pointer per window, read and written at offset 0: the PictureBoxState that
    // PictureProc draws.
    picture.cbWndExtra = sizeof(LONG_PTR);
    picture.hInstance = instance;
    picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    picture.lpszClassName = kPictureClass;
    RegisterClassExW(&picture);

    // The shape starts as a copy of the picture's class and differs in its procedure, its name and
    // in needing no extra bytes.
    WNDCLASSEXW shape = picture;
    shape.lpfnWndProc = ShapeProc;
    shape.cbWndExtra = 0;
    shape.lpszClassName = kShapeClass;
    RegisterClassExW(&shape);
}

// The window is made hidden and with no size, so placing it is left to the caller. The id travels
// in the menu argument, which for a child window holds its identifier. Returns nullptr for a kind
// without a window and also when creation fails.
HWND MakeControlWindow(const Control& control, HWND container, int id, PictureBoxState* picture) {
    const WindowKind kind = KindOf(control);
    if (!kind.windowClass) {
        return nullptr;
    }
    // Siblings that overlap are drawn and clicked in their stacking order.
    const HWND window = CreateWindowExW(
        kind.extendedStyle, kind.windowClass, L"", kind.style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0,
        0, container, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
        nullptr);
    if (!window) {
        return nullptr;
    }
    switch (control.Kind) {
        case ControlKind::TextBox:
            if (!control.PasswordChar.empty()) {
                // Any non-empty PasswordChar is shown as an asterisk, whichever character it
                // holds.
                SendMessageW(window, EM_SETPASSWORDCHAR, static_cast<WPARAM>(L'*'), 0);
            }
            // A limit of 0 means the edit control's own maximum, not an empty box.
            SendMessageW(window, EM_SETLIMITTEXT, static_cast<WPARAM>(control.MaxLength), 0);
            break;
        case ControlKind::PictureBox:
            // Only the pointer is stored, so the state must stay at the same address as long as
            // the window may paint.
            SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(picture));
            break;
        case ControlKind::Frame:
            // From here on FrameProc sees the group box's messages first and hands those it does
            // not paint itself to DefSubclassProc.
            SetWindowSubclass(window, FrameProc, 0, 0);
            break;
        case ControlKind::OptionButton:
            // Drawn unthemed: a themed round button draws its caption in the theme's colour,
            // whatever colour the form gives it.
            DrawUnthemed(window);
            break;
        default:
            break;
    }
    return window;
}

// A control with a negative TabIndex is left out whatever its kind.
bool TakesFocus(const Control& control) {
    return control.TabIndex >= 0 &&
           (control.Kind == ControlKind::Button || control.Kind == ControlKind::TextBox ||
            control.Kind == ControlKind::ListBox || control.Kind == ControlKind::OptionButton);
}

void RenderControlWindow(const Control& control, HWND window, ShownState& shown,
                         bool containerEnabled, bool containerVisible) {
    // The stored state is the combined one, so after a container is disabled or hidden its
    // children must be rendered again with the new flags for their own windows to follow.
    const bool enabled = control.Enabled && containerEnabled;
    const bool visible = control.Visible && containerVisible;
    // The content is put on before the window is shown, so that it first appears already filled.
    RenderContent(control, window, shown);
    if (!shown.made || control.BackColor != shown.back || control.ForeColor != shown.fore) {
        shown.back = control.BackColor;
        shown.fore = control.ForeColor;
        // The colours are only recorded here; they take effect when the window repaints and asks
        // for them again.
        InvalidateRect(window, nullptr, TRUE);
    }
    if (!shown.made || enabled != shown.enabled) {
        EnableWindow(window, enabled);
        shown.enabled = enabled;
    }
    if (!shown.made || visible != shown.visible) {
        // SW_SHOWNA shows the window without activating it, so the focus stays where it is.
        ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
        shown.visible = visible;
    }
    // Set last, because the comparisons above and in RenderContent use it to force the first
    // rendering.
    shown.made = true;
}

std::string WindowText(HWND window) {
    return Narrow(WindowWideText(window));
}

// Without the removal of "\r", a box showing "a\r\nb" would never equal the model's "a\nb", and
// each rendering would set the text again and move the caret.
std::string BoxText(HWND window, const Control& control) {
    std::string text = WindowText(window);
    if (control.MultiLine) {
        std::erase(text, '\r');
    }
    return text;
}

int ChosenLine(HWND list) {
    const LRESULT line = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return line == LB_ERR ? -1 : static_cast<int>(line);
}

// The line and its length are read before the clipboard is opened, so with no current line the
// clipboard keeps what it had.
void CopyCurrentLine(HWND list, HWND owner) {
    const LRESULT line = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR) {
        return;
    }
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length == LB_ERR || !OpenClipboard(owner)) {
        return;
    }
    EmptyClipboard();
    // One more character for the terminating null that LB_GETTEXT writes: a line of 5 characters
    // takes 6 * 2 = 12 bytes.
    const size_t bytes = (static_cast<size_t>(length) + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        auto* text = static_cast<wchar_t*>(GlobalLock(memory));
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        GlobalUnlock(memory);
        // On success the system owns the memory and it must not be freed here; only a refused
        // block is still ours.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}
