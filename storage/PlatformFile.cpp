#include "storage/PlatformFile.h"

#include <thread>

#include "storage/LockPolling.h"

// What every platform shares: owning the handle. Open, Close and the file calls themselves
// are in PlatformFilePosix.cpp and PlatformFileWin32.cpp.

PlatformFile::~PlatformFile() {
    Close();
}

PlatformFile::PlatformFile(PlatformFile&& other) noexcept
    : handle_(other.handle_), readOnly_(other.readOnly_), locked_(other.locked_) {
    other.handle_ = kNoHandle;
    other.locked_ = false;
}

PlatformFile& PlatformFile::operator=(PlatformFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        readOnly_ = other.readOnly_;
        locked_ = other.locked_;
        other.handle_ = kNoHandle;
        other.locked_ = false;
    }
    return *this;
}

bool PlatformFile::IsOpen() const {
    return handle_ != kNoHandle;
}

bool PollForLock(std::chrono::milliseconds patience, const std::function<LockTry()>& attempt) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const LockTry tried = attempt();
        if (tried != LockTry::Busy) {
            return tried == LockTry::Taken;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
