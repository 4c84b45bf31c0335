#include "win32/FormWindow.h"

// The window's messages: the user's clicks, edits, keys and menu choices, and the timer's
// ticks, turned into Events; the focus moved in the designed order.

#include "exam/AnswerKeys.h"
#include "win32/DpiAwareness.h"
#include "win32/FormWindowParts.h"
#include "win32/MenuBar.h"
#include "win32/WideText.h"

using namespace form_window;

void FormWindow::Raise(EventKind kind, std::string_view source, std::string text) {
    const Event event{kind, std::string(source), std::move(text)};
    if (handled_(event) && sink_) {
        sink_(event);
    }
}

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

bool FormWindow::TakeKey(const MSG& message) {
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) {
        return false;
    }
    // A character as the keyboard layout typed it; control characters (Enter, Esc, Ctrl with a
    // letter) are none.
    if (message.message == WM_CHAR) {
        const auto unit = static_cast<wchar_t>(message.wParam);
        if (unit < L' ' || IS_HIGH_SURROGATE(unit) || IS_LOW_SURROGATE(unit)) {
            return false;
        }
        const Entry* focused = Find(message.hwnd);
        const std::string_view source = focused ? focused->control->Name : "Form1";
        std::string text = Narrow(std::wstring(1, unit));
        // A key that answers is the answer's alone: it types nothing into the question number.
        if (!main_ || AnswerButtonOfKey(*main_, source, text) == nullptr) {
            return false;
        }
        Raise(EventKind::Key, source, std::move(text));
        return true;
    }
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    if (message.wParam == VK_TAB) {
        MoveFocus(GetFocus(), GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    const Entry* entry = Find(message.hwnd);
    // Enter presses a push button with the focus as Space does, as in a dialog box.
    if (message.wParam == VK_RETURN && entry && entry->control->Kind == ControlKind::Button &&
        GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        if ((message.lParam & (1 << 30)) == 0) {  // not a repeat of a key held down
            SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        }
        return true;
    }
    // Ctrl+C in the protocol list copies its current line, as in the Qt program.
    if (message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && entry &&
        entry->control->Kind == ControlKind::ListBox) {
        CopyCurrentLine(message.hwnd, window_);
        return true;
    }
    return false;
}

void FormWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (lParam == 0) {
        const int item = id - kFirstMenuId;
        if (HIWORD(wParam) == 0 && item >= 0 && item < static_cast<int>(menuItems_.size())) {
            Raise(EventKind::Click, menuItems_[static_cast<size_t>(item)]->Name);
        }
        return;
    }
    const Entry* entry = Find(reinterpret_cast<HWND>(lParam));
    if (!entry) {
        return;
    }
    Control& control = *entry->control;
    const WORD code = HIWORD(wParam);
    if (control.Kind == ControlKind::Button && code == BN_CLICKED) {
        Raise(EventKind::Click, control.Name);
    } else if (control.Kind == ControlKind::OptionButton && code == BN_CLICKED) {
        // The chosen one is chosen in the model before its Click runs.
        control.Value = 1;
        Raise(EventKind::Click, control.Name);
    } else if (control.Kind == ControlKind::TextBox && code == EN_CHANGE && !rendering_) {
        // The user's edit is in the model before its Change runs.
        control.Text = BoxText(entry->window, control);
        Raise(EventKind::Change, control.Name);
    } else if (control.Kind == ControlKind::ListBox && code == LBN_SELCHANGE && !rendering_) {
        // A line chosen with the mouse or the keys is the list's Click.
        control.ListIndex = ChosenLine(entry->window);
        Raise(EventKind::Click, control.Name);
    }
}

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
        case WM_ERASEBKGND: {
            RECT rect{};
            GetClientRect(window_, &rect);
            FillRect(reinterpret_cast<HDC>(wParam), &rect, brushes_.Get(FormColour()));
            return 1;
        }
        case WM_TIMER:
            if (const Control* timer = form_.TickingTimer(); timer && wParam == kTimerId) {
                Raise(EventKind::Timer, timer->Name);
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
            return 0;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            picture_.dpi = dpi_;
            Layout();
            PlaceWindow(reinterpret_cast<const RECT*>(lParam));
            FollowFocus();
            return 0;
        }
        case WM_CLOSE:
            if (onClose_) {
                onClose_();
            }
            return 0;
        // The end of the session, or an installer's Restart Manager that needs the program's
        // file: the program agrees and ends as its close box ends it (it holds no file open
        // between events, so nothing is lost but the test on screen).
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam && onClose_) {
                onClose_();
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

int FormWindow::RunMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TakeKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // The focus moves with a click, a key or a box that closed.
        if (window_) {
            FollowFocus();
        }
    }
    return static_cast<int>(message.wParam);
}
