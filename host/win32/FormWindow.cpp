/*
 * Shows a Form model as a native Win32 window and turns the user's input back into events. Create
 * makes the windows once, Render copies the model's state into them, and the window procedure
 * passes messages through Handle to Raise, which calls the sink. The entries made by BuildControls
 * are shared by layout, stacking, colours and focus, and stay in control order. Places are held in
 * twips and converted with the current DPI, so a DPI change needs only Layout and PlaceWindow
 * again.
 */
#include "host/win32/FormWindow.h"

#include <algorithm>
#include <map>

#include "host/win32/DpiAwareness.h"
#include "host/win32/MenuBar.h"
#include "host/win32/WideText.h"

namespace {

constexpr const wchar_t* kFormClass = L"ClassroomTestForm";
// Without a sizing border the user cannot resize the window, and without WS_VISIBLE it stays
// hidden until Show. WS_CLIPCHILDREN keeps the background fill off the controls, which would
// flicker otherwise.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExtendedStyle = 0;
constexpr int kFirstControlId = 100;
constexpr int kFirstMenuId = 1000;
constexpr UINT_PTR kTimerId = 1;
constexpr int kIconResource = 1;

bool LiesBehind(const Control& control) {
    return control.Kind == ControlKind::Label || control.Kind == ControlKind::Shape;
}

// What a frame holds lies on the window beside the frame, in front of it, as the controls of a
// group box do in Windows' own dialogs: a control inside a group box window would be drawn in
// the group box's font under Wine.
bool HeldByFrame(const Control& control, const Form& form) {
    return control.Container == form.Frame1.Name;
}

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterControlClasses(instance);
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = procedure;
    // Room for one pointer at offset 0: Procedure stores the FormWindow there and reads it back
    // for later messages.
    form.cbWndExtra = sizeof(LONG_PTR);
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), 0));
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = kFormClass;
    RegisterClassExW(&form);
}

}  // namespace

FormWindow::FormWindow(Form& form, EventSink sink) : form_(form), sink_(std::move(sink)) {}

// Makes the windows on the first call and does nothing later. The order matters: the DPI is read
// from an existing window, Layout and Render need the controls, and PlaceWindow comes last because
// it measures the menu bar that Render has filled.
void FormWindow::Create() {
    if (window_) {
        return;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance, Procedure);
    // The form is owned by an empty popup that is never shown; an owned window without
    // WS_EX_APPWINDOW gets no taskbar button.
    owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                             nullptr);
    window_ = CreateWindowExW(kFormExtendedStyle, kFormClass, Widen(form_.Caption).c_str(),
                              kFormStyle, 0, 0, 0, 0, owner_, nullptr, instance, this);
    dpi_ = WindowDpi(window_);
    picture_.dpi = dpi_;
    menu_ = CreateMenu();
    SetMenu(window_, menu_);
    BuildControls();
    Stack();
    Layout();
    Render();
    PlaceWindow(nullptr);
}

// Clearing the pointer first makes Procedure hand the messages sent during destruction to Windows,
// not to an object that is going away. The child controls go with the window, while fonts_,
// brushes_ and picture_ still exist, as members are destroyed after this body.
FormWindow::~FormWindow() {
    if (window_) {
        SetWindowLongPtrW(window_, 0, 0);
        DestroyWindow(window_);
    }
    if (owner_) {
        DestroyWindow(owner_);
    }
}

// Ids count up from 100 in creation order; a control for which no window is made gets no entry and
// uses up no id. TrainingHint comes after the form's own list and so ranks last.
void FormWindow::BuildControls() {
    std::vector<Control*> order;
    for (Control* control : form_.Controls()) {
        order.push_back(control);
    }
    order.push_back(&form_.TrainingHint);
    // Containers are made before what they hold, whatever the control order.
    std::vector<Control*> creation = order;
    std::stable_partition(creation.begin(), creation.end(),
                          [](const Control* control) { return control->Container.empty(); });
    for (Control* control : creation) {
        // ControlWindow searches only the entries made so far, which is why containers have to
        // come first.
        const HWND container = control->Container.empty() || HeldByFrame(*control, form_)
                                   ? window_
                                   : ControlWindow(control->Container);
        const int id = kFirstControlId + static_cast<int>(controls_.size());
        if (const HWND child = MakeControlWindow(*control, container, id, &picture_)) {
            controls_.push_back({control, child, {}, std::nullopt});
        }
    }
    // Back into control order, which stacking and rendering follow.
    const auto rank = [&order](const Control* control) {
        return std::find(order.begin(), order.end(), control) - order.begin();
    };
    std::stable_sort(controls_.begin(), controls_.end(), [&rank](const Entry& a, const Entry& b) {
        return rank(a.control) < rank(b.control);
    });
}

void FormWindow::Stack() {
    // The first in control order lies in front; labels and shapes lie behind all the others,
    // among themselves in control order again; what the frame holds lies just in front of it.
    // Each container stacks its own children.
    std::vector<const Entry*> order;
    // For Label1, Button1, Frame1 and Option1 held by the frame, in that control order, the result
    // is Button1, Option1, Frame1, Label1. What the frame holds stays in control order, labels
    // included.
    for (const bool behind : {false, true}) {
        for (const Entry& entry : controls_) {
            if (LiesBehind(*entry.control) != behind || HeldByFrame(*entry.control, form_)) {
                continue;
            }
            if (entry.control == &form_.Frame1) {
                for (const Entry& held : controls_) {
                    if (HeldByFrame(*held.control, form_)) {
                        order.push_back(&held);
                    }
                }
            }
            order.push_back(&entry);
        }
    }
    std::map<HWND, HWND> above;  // per container, the last child placed
    for (const Entry* entry : order) {
        const HWND container = GetParent(entry->window);
        const auto it = above.find(container);
        // SetWindowPos puts a window directly behind the one given, so a container's first child
        // goes to the top and the later ones line up below it.
        const HWND after = it == above.end() ? HWND_TOP : it->second;
        SetWindowPos(entry->window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above[container] = entry->window;
    }
}

void FormWindow::Layout() {
    for (const Entry& entry : controls_) {
        TwipsRect place = entry.control->Place;
        // Such a place is relative to the frame, but the window's parent is the form, so the
        // frame's offset is added. A frame at 1200 twips and a control at 300 inside it give 1500
        // twips, or 100 pixels at 96 DPI.
        if (HeldByFrame(*entry.control, form_)) {
            place.left += form_.Frame1.Place.left;
            place.top += form_.Frame1.Place.top;
        }
        SetWindowPos(entry.window, nullptr, TwipsToPixels(place.left, dpi_),
                     TwipsToPixels(place.top, dpi_), TwipsToPixels(place.width, dpi_),
                     TwipsToPixels(place.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(entry.window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_.Get(entry.control->Font, dpi_)), FALSE);
        InvalidateRect(entry.window, nullptr, TRUE);
    }
}

// Gives the client area the form's size, at the form's own place or, after a DPI change, with the
// frame at the suggested corner. The window is sized first and measured afterwards, because
// whether the menu bar wraps shows only once the window has its width.
void FormWindow::PlaceWindow(const RECT* suggested) {
    const TwipsRect& place = form_.ClientPlace;
    RECT frame{TwipsToPixels(place.left, dpi_), TwipsToPixels(place.top, dpi_), 0, 0};
    frame.right = frame.left + TwipsToPixels(place.width, dpi_);
    frame.bottom = frame.top + TwipsToPixels(place.height, dpi_);
    const SIZE client{frame.right - frame.left, frame.bottom - frame.top};
    AdjustFrameForDpi(frame, kFormStyle, TRUE, kFormExtendedStyle, dpi_);
    if (suggested) {
        // Moved to a screen of another DPI: where the system puts it, at the new size.
        OffsetRect(&frame, suggested->left - frame.left, suggested->top - frame.top);
    }
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps onto a second line takes from the client area: the window grows
    // by as much, upwards, so that the client area keeps its size and place.
    RECT shown{};
    GetClientRect(window_, &shown);
    // If the client area should be 400 pixels high and only 380 are shown, missing is 20 and the
    // frame grows by 20.
    const int missing = client.cy - (shown.bottom - shown.top);
    if (missing != 0) {
        frame.bottom += missing;
        if (!suggested) {
            // The top edge does not go above coordinate 0: with missing 20 and a top of 8 the
            // window moves up by 8, and the other 12 are gained at the bottom.
            const LONG up = std::min<LONG>(missing, frame.top);
            OffsetRect(&frame, 0, -up);
        }
        SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormWindow::Show() {
    Create();
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    RenderFocus(nullptr);
}

// The windows and the timer are kept, so Timer events go on while the form is hidden and Show
// brings the same window back.
void FormWindow::Hide() {
    if (window_) {
        ShowWindow(window_, SW_HIDE);
    }
}

HWND FormWindow::ControlWindow(std::string_view name) const {
    for (const Entry& entry : controls_) {
        if (entry.control->Name == name) {
            return entry.window;
        }
    }
    return nullptr;
}

const FormWindow::Entry* FormWindow::Find(HWND window) const {
    for (const Entry& entry : controls_) {
        if (entry.window == window) {
            return &entry;
        }
    }
    return nullptr;
}

// Events that are not handled are dropped here. The sink runs inside the current window message,
// which ends only when the handler returns. The event holds its own copy of the name.
void FormWindow::Raise(EventKind kind, std::string_view source) {
    const Event event{kind, std::string(source)};
    if (IsHandled(event) && sink_) {
        sink_(event);
    }
}

// Brings the windows up to date with the model, skipping much of what already shows the right
// state. While rendering_ is set, an EN_CHANGE from a text box counts as the program's own change
// and raises no Change event.
void FormWindow::Render() {
    if (!window_) {
        return;  // drawn whole when it is made
    }
    rendering_ = true;
    // Hiding the control with the focus gives the focus to the window itself: it is passed on
    // from that control.
    const HWND focusBefore = GetFocus();
    const std::wstring caption = Widen(form_.Caption);
    wchar_t shownCaption[512] = {};
    GetWindowTextW(window_, shownCaption, 512);
    if (caption != shownCaption) {
        SetWindowTextW(window_, caption.c_str());
    }
    const COLORREF back = FormColour();
    if (back != formColourShown_) {
        // The window's colour shows around and inside the controls that take it.
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        formColourShown_ = back;
    }
    // The control windows were given a pointer to picture_ when they were made, so the colour is
    // brought up to date before they are rendered.
    if (const auto colour = ToColorRef(form_.Picture1.BackColor.value_or(0))) {
        picture_.back = *colour;
    }
    for (Entry& entry : controls_) {
        // One comparison tells an unchanged control; what the frame holds follows the frame
        // too, so it is looked at always.
        const bool held = HeldByFrame(*entry.control, form_);
        DrawnControl now(*entry.control);
        if (held || !entry.drawn || *entry.drawn != now) {
            // A disabled or hidden frame takes what it holds with it.
            RenderControlWindow(*entry.control, entry.window, entry.shown,
                                !held || form_.Frame1.Enabled, !held || form_.Frame1.Visible);
            entry.drawn = std::move(now);
        }
    }
    RenderMenu();
    RenderTimer();
    RenderFocus(focusBefore);
    rendering_ = false;
}

void FormWindow::RenderMenu() {
    std::vector<MenuItem> now;
    for (const MenuItem* item : form_.Menu()) {
        now.push_back(*item);
    }
    const auto same = [](const MenuItem& a, const MenuItem& b) {
        return a.Caption == b.Caption && a.Visible == b.Visible && a.Enabled == b.Enabled;
    };
    // The sizes are compared first because this form of std::equal reads as many items from
    // menuShown_ as now holds.
    if (now.size() == menuShown_.size() &&
        std::equal(now.begin(), now.end(), menuShown_.begin(), same)) {
        return;
    }
    // Each command sits on the bar itself, with no menu below it; a hidden one is not there.
    while (GetMenuItemCount(menu_) > 0) {
        DeleteMenu(menu_, 0, MF_BYPOSITION);
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].Visible) {
            // The id comes from the place in the whole list, hidden commands counted, so OnCommand
            // can use it as an index into form_.Menu(). With the second command hidden, the third
            // still gets 1002.
            AppendMenuCommand(menu_, static_cast<UINT>(kFirstMenuId + i), Widen(now[i].Caption),
                              now[i].Enabled);
        }
    }
    DrawMenuBar(window_);
    menuShown_ = std::move(now);
}

// SetTimer on a running timer starts its wait anew, so it is called only when the timer is off or
// the interval has changed; otherwise frequent renders could keep the tick from ever coming. An
// interval of zero or less counts as disabled.
void FormWindow::RenderTimer() {
    const Control& timer = form_.Timer1;
    if (!timer.Enabled || timer.Interval <= 0) {
        if (timerRunning_) {
            KillTimer(window_, kTimerId);
            timerRunning_ = false;
        }
    } else if (!timerRunning_ || timerInterval_ != timer.Interval) {
        SetTimer(window_, kTimerId, static_cast<UINT>(timer.Interval), nullptr);
        timerRunning_ = true;
        timerInterval_ = timer.Interval;
    }
}

// Carries out the model's focus request once, even if its name matches no control, and then moves
// the focus on if no usable control has it. focusBefore is the window that had the focus before
// rendering, or null.
void FormWindow::RenderFocus(HWND focusBefore) {
    if (!form_.FocusRequest.empty()) {
        if (const HWND target = ControlWindow(form_.FocusRequest)) {
            if (IsWindowVisible(window_)) {
                SetFocus(target);
            }
            // In a hidden window the target is only remembered; WM_ACTIVATE gives it the focus
            // once the window is shown, if it is usable then.
            lastFocus_ = target;
        }
        form_.FocusRequest.clear();
    }
    // A control that was hidden or disabled with the focus passes it on in Tab order.
    const HWND focus = GetFocus();
    const bool lost = focus == window_ || (focus && IsChild(window_, focus) &&
                                           (!IsWindowVisible(focus) || !IsWindowEnabled(focus)));
    if (IsWindowVisible(window_) && GetActiveWindow() == window_ && (lost || !focus)) {
        const bool ours = focusBefore && IsChild(window_, focusBefore);
        // The search starts from the control that lost the focus, so that its neighbour in Tab
        // order comes next. If that control is not known, null makes it start with the first one.
        MoveFocus(focus != window_ && focus ? focus : (ours ? focusBefore : nullptr), false);
    }
}

// Gives the focus to the next usable control in TabIndex order, wrapping around; equal indexes
// keep control order. Hidden and disabled controls stay in the chain, so that one of them can
// still mark the starting place. If none is usable, the focus is left as it is.
void FormWindow::MoveFocus(HWND from, bool backwards) {
    std::vector<const Entry*> chain;
    for (const Entry& entry : controls_) {
        if (TakesFocus(*entry.control)) {
            chain.push_back(&entry);
        }
    }
    std::stable_sort(chain.begin(), chain.end(), [](const Entry* a, const Entry* b) {
        return a->control->TabIndex < b->control->TabIndex;
    });
    if (chain.empty()) {
        return;
    }
    const auto at = std::find_if(chain.begin(), chain.end(),
                                 [from](const Entry* entry) { return entry->window == from; });
    const size_t count = chain.size();
    // A window outside the chain starts just before the first control, or just after the last when
    // going backwards. With four controls, forwards from the last gives (3 + 1) % 4 = 0 and
    // backwards from the first (0 + 4 - 1) % 4 = 3.
    size_t start =
        at == chain.end() ? (backwards ? 0 : count - 1) : static_cast<size_t>(at - chain.begin());
    for (size_t step = 1; step <= count; ++step) {
        const size_t index = backwards ? (start + count - step) % count : (start + step) % count;
        const HWND candidate = chain[index]->window;
        if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
            SetFocus(candidate);
            lastFocus_ = candidate;
            return;
        }
    }
}

// True means the key has been used up here. Keys meant for windows other than this one and its
// children are left alone.
bool FormWindow::TakeKey(const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
        return false;
    }
    if (message.wParam == VK_TAB) {
        MoveFocus(GetFocus(), GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // Ctrl+C in the protocol list copies its current line, as in the Qt program.
    const Entry* entry = Find(message.hwnd);
    if (message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && entry &&
        entry->control->Kind == ControlKind::ListBox) {
        CopyCurrentLine(message.hwnd, window_);
        return true;
    }
    return false;
}

COLORREF FormWindow::FormColour() const {
    return ToColorRef(form_.BackColor).value_or(GetSysColor(COLOR_BTNFACE));
}

// A container without a usable colour of its own shows the form's colour, as does the form itself
// around its direct children.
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

// Answers the colour messages that controls send before drawing: the text colours go into the DC,
// and the returned brush paints the background. Windows does not delete that brush; it stays with
// brushes_.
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
    // Text is drawn on the DC's background colour, so it has to match the brush, or the letters
    // would stand in boxes of another colour.
    SetBkColor(dc, *back);
    return reinterpret_cast<LRESULT>(brushes_.Get(*back));
}

void FormWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // A zero lParam means a menu command or an accelerator, told apart by a high word of 0 or 1.
    // Id 1002 is item 2; an id outside the menu is ignored.
    if (lParam == 0) {
        const int item = id - kFirstMenuId;
        if (HIWORD(wParam) == 0 && item >= 0 && item < static_cast<int>(kMenuItemCount)) {
            Raise(EventKind::Click, form_.Menu()[static_cast<size_t>(item)]->Name);
        }
        return;
    }
    const Entry* entry = Find(reinterpret_cast<HWND>(lParam));
    if (!entry) {
        return;
    }
    Control& control = *entry->control;
    if (control.Kind == ControlKind::Button && HIWORD(wParam) == BN_CLICKED) {
        Raise(EventKind::Click, control.Name);
    } else if (control.Kind == ControlKind::TextBox && HIWORD(wParam) == EN_CHANGE && !rendering_) {
        // The user's edit is in the model before its Change runs.
        control.Text = WindowText(entry->window);
        Raise(EventKind::Change, control.Name);
    }
}

// Messages that come before WM_NCCREATE find no object yet, and those sent before CreateWindowExW
// returns find window_ still null. Both go to the default procedure, because Handle works with
// window_.
LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, 0));
    if (!self || !self->window_) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(wParam, lParam);
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                                   false);
        case WM_CTLCOLORBTN:
            return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                                   true);
        case WM_MEASUREITEM:
            if (MeasureMenuCommand(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), window_, menu_,
                                   menuFont_.Get(dpi_))) {
                return TRUE;
            }
            break;
        case WM_DRAWITEM:
            if (DrawMenuCommand(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), menu_,
                                menuFont_.Get(dpi_))) {
                return TRUE;
            }
            break;
        // The window class has no background brush, so the form fills itself; 1 tells Windows that
        // the erasing is done.
        case WM_ERASEBKGND: {
            RECT rect{};
            GetClientRect(window_, &rect);
            FillRect(reinterpret_cast<HDC>(wParam), &rect, brushes_.Get(FormColour()));
            return 1;
        }
        case WM_TIMER:
            if (wParam == kTimerId) {
                Raise(EventKind::Timer, form_.Timer1.Name);
            }
            return 0;
        case WM_ACTIVATE:
            // The focus comes back to where it was when the window is active again.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(window_, focus)) {
                    lastFocus_ = focus;
                }
            } else if (lastFocus_ && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
                SetFocus(lastFocus_);
            } else {
                MoveFocus(nullptr, false);
            }
            // DefWindowProcW would put the focus on the window itself, so it is not called for
            // this message.
            return 0;
        case WM_DPICHANGED: {
            // The new DPI is stored first because Layout and PlaceWindow both calculate with it.
            dpi_ = HIWORD(wParam);
            picture_.dpi = dpi_;
            Layout();
            PlaceWindow(reinterpret_cast<const RECT*>(lParam));
            return 0;
        }
        // Returning 0 keeps Windows from destroying the window: what closing means is left to
        // onClose_, and without one nothing happens.
        case WM_CLOSE:
            if (onClose_) {
                onClose_();
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
