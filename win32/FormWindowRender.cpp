#include "win32/FormWindow.h"

// Putting the Form onto the windows: what changed in the controls, the menu, the timer and the
// focus.

#include <algorithm>

#include "win32/FormWindowParts.h"
#include "win32/MenuBar.h"
#include "win32/WideText.h"

using namespace form_window;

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
    if (pictureBox_) {
        if (const auto colour = ToColorRef(pictureBox_->BackColor.value_or(0))) {
            picture_.back = *colour;
        }
    }
    for (Entry& entry : controls_) {
        // One comparison tells an unchanged control; what the frame holds follows the frame
        // too, so it is looked at always.
        const Control* frame = entry.frame;
        DrawnControl now(*entry.control);
        if (frame || !entry.drawn || *entry.drawn != now) {
            // A disabled or hidden frame takes what it holds with it.
            RenderControlWindow(*entry.control, entry.window, entry.shown, !frame || frame->Enabled,
                                !frame || frame->Visible);
            entry.drawn = std::move(now);
        }
    }
    RenderAccessibleNames();
    RenderMenu();
    RenderTimer();
    RenderFocus(focusBefore);
    FollowFocus();
    rendering_ = false;
}

void FormWindow::RenderAccessibleNames() {
    for (Entry& entry : controls_) {
        // A name may follow another control (a label's caption, the question number).
        std::string name = form_.AccessibleNameOf(*entry.control);
        if (!name.empty() && name != entry.accessibleName) {
            accessible_.SetName(entry.window, name);
            entry.accessibleName = std::move(name);
        }
        std::string description = form_.AccessibleDescriptionOf(*entry.control);
        if (description != entry.accessibleDescription) {
            accessible_.SetDescription(entry.window, description);
            entry.accessibleDescription = std::move(description);
        }
    }
    if (main_ && main_->AnswerResult.Count != answerResultsTold_) {
        answerResultsTold_ = main_->AnswerResult.Count;
        const HWND frame = ControlWindow(main_->Frame1.Name);
        if (frame && !main_->AnswerResult.Text.empty()) {
            AccessibleText::Tell(frame);
        }
    }
}

void FormWindow::RenderMenu() {
    if (!menu_) {
        return;  // a window without a menu bar
    }
    std::vector<MenuItem> now;
    for (const MenuItem* item : menuItems_) {
        now.push_back(*item);
    }
    const auto same = [](const MenuItem& a, const MenuItem& b) {
        return a.Caption == b.Caption && a.Visible == b.Visible && a.Enabled == b.Enabled;
    };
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
            AppendMenuCommand(menu_, static_cast<UINT>(kFirstMenuId + i), Widen(now[i].Caption),
                              now[i].Enabled);
        }
    }
    DrawMenuBar(window_);
    menuShown_ = std::move(now);
}

void FormWindow::RenderTimer() {
    const Control* ticking = form_.TickingTimer();
    if (ticking == nullptr) {
        return;
    }
    const Control& timer = *ticking;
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

void FormWindow::RenderFocus(HWND focusBefore) {
    if (!form_.FocusRequest.empty()) {
        if (const HWND target = ControlWindow(form_.FocusRequest)) {
            if (IsWindowVisible(window_)) {
                SetFocus(target);
            }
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
        MoveFocus(focus != window_ && focus ? focus : (ours ? focusBefore : nullptr), false);
    }
}

void FormWindow::FollowFocus() {
    const HWND focus = GetFocus();
    const bool ours = focus && Find(focus) && IsWindowVisible(focus);
    focusRing_.Follow(ours ? focus : nullptr, dpi_);
}
