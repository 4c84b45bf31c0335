#include "win32/FormWindow.h"

// Making the window and its controls, stacking and placing them.

#include <algorithm>
#include <map>

#include "win32/DpiAwareness.h"
#include "win32/FormWindowParts.h"
#include "win32/MenuBar.h"
#include "win32/WideText.h"

using namespace form_window;

namespace {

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

FormWindow::FormWindow(FormModel& form, EventSink sink, EventFilter handled)
    : form_(form),
      main_(dynamic_cast<Form*>(&form)),
      sink_(std::move(sink)),
      handled_(handled),
      menuItems_(form.MenuBar()),
      answerResultsTold_(main_ ? main_->AnswerResult.Count : 0) {}

void FormWindow::Create() {
    if (window_) {
        return;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance, Procedure);
    owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                             nullptr);
    window_ = CreateWindowExW(kFormExtendedStyle, kFormClass, Widen(form_.Caption).c_str(),
                              kFormStyle, 0, 0, 0, 0, owner_, nullptr, instance, this);
    dpi_ = WindowDpi(window_);
    picture_.dpi = dpi_;
    if (!menuItems_.empty()) {
        menu_ = CreateMenu();
        SetMenu(window_, menu_);
    }
    BuildControls();
    // The answer frame is where the result of each answer is said.
    if (const HWND frame = main_ ? ControlWindow(main_->Frame1.Name) : nullptr) {
        accessible_.MakeLive(frame);
    }
    Stack();
    focusRing_.Create(window_);
    Layout();
    Render();
    PlaceWindow(nullptr);
}

FormWindow::~FormWindow() {
    if (window_) {
        SetWindowLongPtrW(window_, 0, 0);
        DestroyWindow(window_);
    }
    if (owner_) {
        DestroyWindow(owner_);
    }
}

void FormWindow::BuildControls() {
    const std::vector<Control*> order = form_.AllControls();
    // Containers are made before what they hold, whatever the control order.
    std::vector<Control*> creation = order;
    std::stable_partition(creation.begin(), creation.end(),
                          [](const Control* control) { return control->Container.empty(); });
    for (Control* control : creation) {
        const Control* frame = HoldingFrame(*control, form_);
        const HWND container =
            control->Container.empty() || frame ? window_ : ControlWindow(control->Container);
        const int id = kFirstControlId + static_cast<int>(controls_.size());
        if (const HWND child = MakeControlWindow(*control, container, id, &picture_)) {
            controls_.push_back({control, child, {}, std::nullopt, frame, {}, {}});
        }
        if (control->Kind == ControlKind::PictureBox) {
            pictureBox_ = control;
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
    for (const bool behind : {false, true}) {
        for (const Entry& entry : controls_) {
            if (LiesBehind(*entry.control) != behind || entry.frame) {
                continue;
            }
            if (entry.control->Kind == ControlKind::Frame) {
                for (const Entry& held : controls_) {
                    if (held.frame == entry.control) {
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
        const HWND after = it == above.end() ? HWND_TOP : it->second;
        SetWindowPos(entry->window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above[container] = entry->window;
    }
}

void FormWindow::Layout() {
    for (const Entry& entry : controls_) {
        TwipsRect place = entry.control->Place;
        if (entry.frame) {
            place.left += entry.frame->Place.left;
            place.top += entry.frame->Place.top;
        }
        SetWindowPos(entry.window, nullptr, TwipsToPixels(place.left, dpi_),
                     TwipsToPixels(place.top, dpi_), TwipsToPixels(place.width, dpi_),
                     TwipsToPixels(place.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(entry.window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_.Get(entry.control->Font, dpi_)), FALSE);
        InvalidateRect(entry.window, nullptr, TRUE);
    }
}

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
    const int missing = client.cy - (shown.bottom - shown.top);
    if (missing != 0) {
        frame.bottom += missing;
        if (!suggested) {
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
    FollowFocus();
}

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
