#include "win32/Win32Host.h"

#include <string_view>
#include <vector>

#include "host/FileNames.h"
#include "host/ModalScope.h"
#include "host/OleDate.h"
#include "win32/BoxCaption.h"
#include "win32/TextPrompt.h"
#include "win32/WicPicture.h"
#include "win32/WideText.h"

namespace {

UINT BoxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return MB_ICONINFORMATION;
        case Icon::Warning:
            return MB_ICONWARNING;
        case Icon::Critical:
            return MB_ICONERROR;
    }
    return 0;
}

// Folders, hidden and system files do not count as present.
bool CountsAsFile(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_DEVICE)) == 0;
}

SYSTEMTIME ToSystemTime(const CivilDateTime& when) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(when.year);
    time.wMonth = static_cast<WORD>(when.month);
    time.wDay = static_cast<WORD>(when.day);
    time.wHour = static_cast<WORD>(when.hour);
    time.wMinute = static_cast<WORD>(when.minute);
    time.wSecond = static_cast<WORD>(when.second);
    return time;
}

std::wstring LocaleDate(const SYSTEMTIME& time) {
    wchar_t text[128] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, 128, nullptr);
    return text;
}

// Into a buffer of the caller's: a listing writes 32 766 of them.
std::wstring_view LocaleTime(const SYSTEMTIME& time, std::array<wchar_t, 128>& text) {
    const int written = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text.data(),
                                        static_cast<int>(text.size()));
    return std::wstring_view(text.data(), written > 0 ? static_cast<size_t>(written - 1) : 0);
}

}  // namespace

Win32Host::Win32Host(std::filesystem::path dataDirectory) : directory_(std::move(dataDirectory)) {}

std::filesystem::path Win32Host::Locate(const std::string& name) const {
    const std::filesystem::path path(std::u8string(name.begin(), name.end()));
    return IsBareName(name) ? directory_ / path : path;
}

HWND Win32Host::Owner() const {
    return owner_ && IsWindowVisible(owner_) ? owner_ : nullptr;
}

namespace {

// The work of SetWhileBoxWaits, run by the box's own message loop once the box has been painted.
// A box is shown the first time its loop finds no message waiting, and a timer's message comes
// after every other, the painting of a shown box included: the timer runs the work at its
// first message after the box is shown. One that comes due earlier (the box slow to be made)
// finds no box on the screen and waits for the next.
thread_local std::function<void()> boxWaitWork;
thread_local UINT_PTR boxWaitTimer = 0;

void StopBoxWait() {
    if (boxWaitTimer) {
        KillTimer(nullptr, boxWaitTimer);
        boxWaitTimer = 0;
    }
}

void CALLBACK RunWhileBoxWaits(HWND, UINT, UINT_PTR, DWORD) {
    if (!ShownBox()) {
        return;
    }
    // The box's painting goes to the screen before the work begins. Windows batches drawing
    // per thread, and Wine hands a window's painting to the X server only when its thread
    // waits for messages: the timer's message came without a wait. A wait of no time does it,
    // and takes in what the screen has said meanwhile (the box's activation, its focus): the
    // work waits until the box has nothing more to do.
    GdiFlush();
    if (MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0) != WAIT_TIMEOUT ||
        GetQueueStatus(QS_ALLINPUT) != 0) {
        return;
    }
    StopBoxWait();
    const std::function<void()> work = std::move(boxWaitWork);
    boxWaitWork = nullptr;
    if (work) {
        work();
    }
}

// A box closed before its work ran takes the work with it: what it would have prepared is
// made when it is needed.
class BoxWait {
  public:
    BoxWait() = default;
    ~BoxWait() {
        StopBoxWait();
        boxWaitWork = nullptr;
    }
    BoxWait(const BoxWait&) = delete;
    BoxWait& operator=(const BoxWait&) = delete;
};

}  // namespace

void Win32Host::OpeningModal() {
    if (beforeModal_) {
        beforeModal_();
    }
    if (whileBoxWaits_) {
        boxWaitWork = std::move(whileBoxWaits_);
        whileBoxWaits_ = nullptr;
        StopBoxWait();
        boxWaitTimer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunWhileBoxWaits);
    }
}

int Win32Host::SystemBox(const std::string& text, const std::string& caption, UINT style) {
    OpeningModal();
    ModalScope scope(modalDepth_);
    // Without a shown window the box is the program's only window: it comes to the front.
    const HWND owner = Owner();
    const CaptionFittedBoxes fitted;
    const BoxWait wait;
    return MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(),
                       style | (owner ? MB_APPLMODAL : MB_SETFOREGROUND));
}

void Win32Host::ShowMessage(const std::string& text, Icon icon, const std::string& caption) {
    SystemBox(text, caption, MB_OK | BoxIcon(icon));
}

bool Win32Host::AskYesNo(const std::string& question, const std::string& caption) {
    return SystemBox(question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::string Win32Host::AskText(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) {
    OpeningModal();
    ModalScope scope(modalDepth_);
    const BoxWait wait;
    const auto text = AskTextBox(Owner(), Widen(prompt), Widen(title), Widen(defaultText));
    return text ? Narrow(*text) : std::string();
}

bool Win32Host::FileExists(const std::string& name) {
    return CountsAsFile(Locate(name));
}

bool Win32Host::DeleteFile(const std::string& name) {
    return DeleteFileW(Locate(name).c_str()) != 0;
}

bool Win32Host::StartProgram(const std::string& path, ShowStyle style) {
    const std::wstring program = Widen(path);
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = style == ShowStyle::MinimizedFocus ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

double Win32Host::CurrentTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return ToOleDate({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
}

std::string Win32Host::ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(name, &size) ? Narrow(std::wstring_view(name, size)) : std::string();
}

std::string Win32Host::DateToText(double time) {
    const CivilDateTime when = FromOleDate(time);
    const SYSTEMTIME system = ToSystemTime(when);
    const DateParts parts = PartsToWrite(when);
    std::array<wchar_t, 128> buffer;
    if (parts == DateParts::TimeOnly) {
        return Narrow(LocaleTime(system, buffer));
    }
    // A listing writes the dates of one day many times over: the day is written once.
    const std::array<int, 3> day = {when.year, when.month, when.day};
    if (day != writtenDay_) {
        writtenDay_ = day;
        writtenDate_ = Narrow(LocaleDate(system));
    }
    if (parts == DateParts::DateOnly) {
        return writtenDate_;
    }
    const std::string clock = Narrow(LocaleTime(system, buffer));
    std::string text;
    text.reserve(writtenDate_.size() + 1 + clock.size());
    text.append(writtenDate_).append(1, ' ').append(clock);
    return text;
}

PictureHandle Win32Host::LoadPictureFile(const std::string& name) {
    const std::filesystem::path path = Locate(name);
    if (!CountsAsFile(path)) {
        return nullptr;
    }
    return DecodePicture(path);
}

PictureHandle Win32Host::LoadPictureBytes(const std::vector<uint8_t>& bytes) {
    return DecodePictureBytes(bytes);
}

void Win32Host::EndProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    PostQuitMessage(0);
}
