// The yardstick of the screen benchmark for the Windows program: a minimal Win32 program that
// shows the same sign-in prompt and then a window of the same size, menu bar and kinds of
// controls, and does on each click what the user sees the program do, with plain controls and
// no model of its own:
//   Command16  reads Pro.DAT whole and lists its first ENTRIES results into a plain list box,
//              each slot decoded, the name from Windows-1251, the date and time by the system;
//   Command17  hides and empties the list;
//   Command9   hides the list (keeping its lines), decodes the next ts<n>.jpg with WIC and
//              shows it, shows the answer buttons, steps the progress bar and the question number;
//   Command1-8 append the answer's record (of the program's fields and size) to the answer
//              journal Answers.DAT under its lock, synced and closed, then hide the answer
//              buttons, show Command9 again and turn the window red or green as the program
//              does for the first button on the bundled sample (the only answer that the
//              benchmark gives): right at question 5 alone; the window is drawn again only
//              when its colour changes.
//
//   reference-window.exe ENTRIES      (run in a folder that holds ts1.jpg … ts10.jpg, Pro.DAT)
#include "win32/WindowsApi.h"

#include <commctrl.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "form/Form.h"
#include "host/OleDate.h"
#include "storage/AnswerJournal.h"
#include "storage/PlatformFile.h"
#include "win32/Appearance.h"
#include "win32/TextPrompt.h"
#include "win32/WideText.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr int kFirstButtonRight = 5;
const char* const kAnswerButtons[] = {"Command1", "Command2", "Command3", "Command4",
                                      "Command5", "Command6", "Command7", "Command8"};

struct Reference {
    int entries = 0;
    int question = 0;
    Form form = DesignedForm();
    std::map<std::string, HWND, std::less<>> controls;
    std::map<HWND, std::string> names;
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH back = green;
    HBITMAP picture = nullptr;
    FontCache fonts;
    std::uint64_t exam = NewExamId();
    std::string computer;
};

Reference* reference = nullptr;

HWND Of(std::string_view name) {
    return reference->controls.find(name)->second;
}

void Show(std::string_view name, bool shown) {
    ShowWindow(Of(name), shown ? SW_SHOWNA : SW_HIDE);
}

// The picture, decoded by WIC into a bitmap of 32-bit pixels.
HBITMAP Decode(const std::wstring& file) {
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    HBITMAP bitmap = nullptr;
    UINT width = 0, height = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&width, &height))) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER),
                          static_cast<LONG>(width),
                          -static_cast<LONG>(height),
                          1,
                          32,
                          BI_RGB,
                          0,
                          0,
                          0,
                          0,
                          0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE*>(bits));
    }
    for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, factory}) {
        if (object) {
            object->Release();
        }
    }
    return bitmap;
}

// The fields of one protocol slot that a listing shows, read as the file lays them out.
struct Entry {
    std::string_view grade;
    std::string_view student;
    double stamp = 0;
};

bool ReadEntry(const unsigned char* at, size_t size, Entry& entry) {
    size_t offset = 0;
    const auto u16 = [&](uint16_t& value) {
        if (offset + 2 > size) {
            return false;
        }
        value = static_cast<uint16_t>(at[offset] | at[offset + 1] << 8);
        offset += 2;
        return true;
    };
    const auto text = [&](std::string_view& value) {
        uint16_t length = 0;
        if (!u16(length) || offset + length > size) {
            return false;
        }
        value = std::string_view(reinterpret_cast<const char*>(at + offset), length);
        offset += length;
        return true;
    };
    std::string_view answer;
    uint16_t tag = 0;
    if (!text(answer) || !text(entry.grade) || !u16(tag) || (tag == 8 && !text(entry.student)) ||
        offset + 8 > size) {
        return false;
    }
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = bits << 8 | at[offset + static_cast<size_t>(i)];
    }
    std::memcpy(&entry.stamp, &bits, sizeof(bits));
    return true;
}

std::wstring FromCp1251(std::string_view text) {
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(std::max(length, 0)));
    return wide;
}

// The protocol as the program lists it: Pro.DAT read whole, each slot decoded, the name from
// Windows-1251, the date written by the system once a day and the time of every entry.
void List() {
    const HWND list = Of("List1");
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Протокол тестирования"));
    std::vector<unsigned char> bytes;
    const HANDLE file = CreateFileW(L"Pro.DAT", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size{};
    if (file != INVALID_HANDLE_VALUE && GetFileSizeEx(file, &size)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        bytes.resize(read);
    }
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    const std::wstring separator(45, L'_');
    constexpr size_t kSlot = 38;
    int writtenDay = -1;
    wchar_t date[64] = {};
    for (int i = 1; i <= reference->entries && static_cast<size_t>(i) * kSlot <= bytes.size();
         ++i) {
        Entry entry;
        if (!ReadEntry(bytes.data() + (static_cast<size_t>(i) - 1) * kSlot, kSlot, entry)) {
            continue;
        }
        const CivilDateTime when = FromOleDate(entry.stamp);
        SYSTEMTIME system{};
        system.wYear = static_cast<WORD>(when.year);
        system.wMonth = static_cast<WORD>(when.month);
        system.wDay = static_cast<WORD>(when.day);
        system.wHour = static_cast<WORD>(when.hour);
        system.wMinute = static_cast<WORD>(when.minute);
        system.wSecond = static_cast<WORD>(when.second);
        const int day = when.year * 400 + when.month * 32 + when.day;
        if (day != writtenDay) {
            writtenDay = day;
            GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &system, nullptr, date, 64,
                            nullptr);
        }
        wchar_t time[64] = {};
        GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &system, nullptr, time, 64);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(separator.c_str()));
        const std::wstring line = std::to_wstring(i) + L".  " + FromCp1251(entry.student) +
                                  L"   Оценка-" + FromCp1251(entry.grade) + L"    " + date + L" " +
                                  time;
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    Show("List1", true);
    InvalidateRect(list, nullptr, TRUE);
    Show("Command17", true);
    Show("Command16", false);
}

void Next() {
    Show("List1", false);
    Show("Command17", false);
    Show("Command16", true);
    ++reference->question;
    const HBITMAP old = reference->picture;
    reference->picture = Decode(L"ts" + std::to_wstring(reference->question) + L".jpg");
    InvalidateRect(Of("Picture1"), nullptr, TRUE);
    if (old) {
        DeleteObject(old);
    }
    for (const char* button : kAnswerButtons) {
        Show(button, true);
    }
    Show("Command9", false);
    SetWindowTextW(Of("Command9"), L"Далее");
    Show("Label1", true);
    Show("Text1", true);
    Show("Text2", false);
    Show("Label4", false);
    SetWindowTextW(Of("Text1"), std::to_wstring(reference->question).c_str());
    SendMessageW(Of("ProgressBar1"), PBM_SETPOS, static_cast<WPARAM>(reference->question), 0);
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

// The answer as the program journals it: a record of the same fields (the sample's buttons are
// lettered А to З), appended at the journal's end under the lock that the program takes,
// synced and closed.
void Journal() {
    JournalEntry entry;
    entry.student = "Иванов Петр";
    entry.question = reference->question;
    entry.answer = "А";
    entry.right = reference->question == kFirstButtonRight;
    entry.rightAnswer = entry.right ? "А" : "Б";
    entry.seconds = 1;
    entry.computer = reference->computer;
    entry.keyId = std::string(16, '0');
    SYSTEMTIME now{};
    GetLocalTime(&now);
    entry.stamp = ToOleDate({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
    const std::string record = EncodeAnswerRecord(reference->exam, entry);
    const HANDLE file = CreateFileW(L"Answers.DAT", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    OVERLAPPED lock = At(PlatformFile::kLockOffset);
    LARGE_INTEGER size{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lock) && GetFileSizeEx(file, &size)) {
        OVERLAPPED end = At(static_cast<std::uint64_t>(size.QuadPart));
        DWORD written = 0;
        WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, &end);
        FlushFileBuffers(file);
        UnlockFileEx(file, 0, 1, 0, &lock);
    }
    CloseHandle(file);
}

void Answer(HWND window) {
    Journal();
    for (const char* button : kAnswerButtons) {
        Show(button, false);
    }
    Show(reference->question == 10 ? "Command10" : "Command9", true);
    // The window and the controls that take its colour are drawn again only when it changes:
    // what the hidden buttons uncover is drawn again anyway.
    const HBRUSH back =
        reference->question == kFirstButtonRight ? reference->green : reference->red;
    if (back != reference->back) {
        reference->back = back;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT inside{};
        GetClientRect(window, &inside);
        FillRect(dc, &inside, GetSysColorBrush(COLOR_INACTIVECAPTIONTEXT));
        if (reference->picture) {
            BITMAP size{};
            GetObjectW(reference->picture, sizeof(size), &size);
            const HDC source = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(source, reference->picture);
            BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT all{};
            GetClientRect(window, &all);
            FillRect(reinterpret_cast<HDC>(wParam), &all, reference->back);
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_HIGHLIGHTTEXT));
            return reinterpret_cast<LRESULT>(reference->back);
        case WM_COMMAND: {
            const auto found = reference->names.find(reinterpret_cast<HWND>(lParam));
            if (found == reference->names.end() || HIWORD(wParam) != BN_CLICKED) {
                break;
            }
            const std::string& name = found->second;
            if (name == "Command16") {
                List();
            } else if (name == "Command17") {
                Show("Command17", false);
                Show("Command16", true);
                Show("List1", false);
                SendMessageW(Of("List1"), LB_RESETCONTENT, 0, 0);
            } else if (name == "Command9") {
                Next();
            } else if (name.size() == 8 && name.starts_with("Command")) {
                Answer(window);
            }
            return 0;
        }
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The control's window class, style and extended style, as the kind of control asks.
void Make(HWND window, const Control& control) {
    const wchar_t* kind = L"STATIC";
    DWORD style = 0;
    DWORD extended = 0;
    switch (control.Kind) {
        case ControlKind::Button:
            kind = L"BUTTON";
            style = BS_PUSHBUTTON;
            break;
        case ControlKind::TextBox:
            kind = L"EDIT";
            style = ES_LEFT | ES_AUTOHSCROLL | (control.PasswordChar.empty() ? 0 : ES_PASSWORD);
            extended = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::Label:
            style = SS_LEFT | SS_NOPREFIX;
            break;
        case ControlKind::ListBox:
            kind = L"LISTBOX";
            style = WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
            extended = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::PictureBox:
            kind = L"ReferencePicture";
            extended = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::Frame:
            kind = L"BUTTON";
            style = BS_GROUPBOX;
            break;
        case ControlKind::Shape:
            style = SS_BLACKFRAME;
            break;
        case ControlKind::ProgressBar:
            kind = PROGRESS_CLASSW;
            break;
        case ControlKind::OptionButton:  // the test editor's; the main window has none
        case ControlKind::Timer:
            return;
    }
    TwipsRect place = control.Place;
    HWND parent = window;
    if (control.Container == "Frame1") {
        place.left += reference->form.Frame1.Place.left;
        place.top += reference->form.Frame1.Place.top;
    } else if (control.Container == "Picture1") {
        parent = Of("Picture1");
    }
    const std::wstring text =
        Widen(control.Kind == ControlKind::TextBox ? control.Text : control.Caption);
    const HWND child = CreateWindowExW(
        extended, kind, text.c_str(),
        style | WS_CHILD | WS_CLIPSIBLINGS | (control.Visible ? WS_VISIBLE : 0),
        place.left / kTwipsPerPixel, place.top / kTwipsPerPixel, place.width / kTwipsPerPixel,
        place.height / kTwipsPerPixel, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT,
                 reinterpret_cast<WPARAM>(reference->fonts.Get(control.Font, 96)), FALSE);
    if (control.Kind == ControlKind::ProgressBar) {
        SendMessageW(child, PBM_SETRANGE, 0, MAKELPARAM(0, 10));
    }
    reference->controls[std::string(control.Name)] = child;
    reference->names[child] = std::string(control.Name);
}

HWND MakeWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"ReferenceWindow";
    RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = PictureProcedure;
    windowClass.lpszClassName = L"ReferencePicture";
    RegisterClassExW(&windowClass);

    const Form& form = reference->form;
    const HMENU menu = CreateMenu();
    UINT id = 1;
    for (const MenuItem* item : form.Menu()) {
        AppendMenuW(menu, MF_STRING, id++, Widen(item->Caption).c_str());
    }
    const TwipsRect& place = form.ClientPlace;
    RECT frame{place.left / kTwipsPerPixel, place.top / kTwipsPerPixel,
               (place.left + place.width) / kTwipsPerPixel,
               (place.top + place.height) / kTwipsPerPixel};
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    const HWND window = CreateWindowExW(0, L"ReferenceWindow", Widen(form.Caption).c_str(), kStyle,
                                        frame.left, frame.top, frame.right - frame.left,
                                        frame.bottom - frame.top, nullptr, menu, instance, nullptr);
    // Front to back as the program stacks them: the frame's buttons just in front of it,
    // labels and shapes behind all; what the picture box holds after it.
    std::vector<const Control*> order;
    std::vector<const Control*> behind;
    for (const Control* control : form.Controls()) {
        if (control->Kind == ControlKind::Label || control->Kind == ControlKind::Shape) {
            behind.push_back(control);
        } else if (control == &form.Frame1) {
            for (const Control* held : form.Controls()) {
                if (held->Container == "Frame1") {
                    order.push_back(held);
                }
            }
            order.push_back(control);
        } else if (control->Container != "Frame1") {
            order.push_back(control);
        }
    }
    order.insert(order.end(), behind.begin(), behind.end());
    // A new child goes behind its siblings: made front to back, they stack with no more calls.
    for (const bool inPicture : {false, true}) {
        for (const Control* control : order) {
            if ((control->Container == "Picture1") == inPicture) {
                Make(window, *control);
            }
        }
    }
    Show("Command10", false);
    Show("Command11", false);
    return window;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Reference state;
    reference = &state;
    state.entries = __argc > 1 ? _wtoi(__wargv[1]) : 0;
    wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    GetComputerNameW(computer, &length);
    state.computer = Narrow(computer);

    AskTextBox(nullptr, L"Введите фамилию и имя", L"Вход в тестирующую программу", L"Иванов Петр");

    const HWND window = MakeWindow(instance);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
