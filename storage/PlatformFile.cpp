#include "storage/PlatformFile.h"

#include <thread>

#include "storage/LockPolling.h"

// What every platform shares: owning the handle, closing it, making a file afresh. Open and
// the file calls themselves are in PlatformFilePosix.cpp and, on Windows, in
// PlatformFileWin32.cpp (the open file) and PlatformFileNamesWin32.cpp (the names).

namespace {

// How often CreateAfresh looks again when another copy makes or removes the file meanwhile.
constexpr int kAfreshTries = 5;
// How long a reader stays away once it finds a copy waiting to replace the file.
constexpr std::chrono::milliseconds kYieldTime{200};

}  // namespace

PlatformFile::~PlatformFile() {
    Close();
}

PlatformFile::PlatformFile(PlatformFile&& other) noexcept
    : handle_(other.handle_),
      readOnly_(other.readOnly_),
      locked_(other.locked_),
      written_(other.written_),
      gated_(other.gated_) {
    other.handle_ = kNoHandle;
    other.locked_ = false;
    other.written_ = false;
    other.gated_ = false;
}

PlatformFile& PlatformFile::operator=(PlatformFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        readOnly_ = other.readOnly_;
        locked_ = other.locked_;
        written_ = other.written_;
        gated_ = other.gated_;
        other.handle_ = kNoHandle;
        other.locked_ = false;
        other.written_ = false;
        other.gated_ = false;
    }
    return *this;
}

bool PlatformFile::IsOpen() const {
    return handle_ != kNoHandle;
}

void PlatformFile::Close() {
    if (IsOpen()) {
        ReleaseHandle();
    }
}

bool PlatformFile::Finish() {
    if (!IsOpen()) {
        return false;
    }
    const bool synced = !written_ || Sync();
    const bool closed = ReleaseHandle();
    return synced && closed;
}

LockTry PlatformFile::TryLock(LockKind kind) {
    const LockTry tried = TryLockAt(kLockOffset, kind);
    locked_ = tried == LockTry::Taken || (locked_ && tried == LockTry::Busy);
    return tried;
}

bool PlatformFile::Lock(LockKind kind, std::chrono::milliseconds patience) {
    return PollForLock(patience, [&] { return TryLock(kind); });
}

void PlatformFile::Unlock() {
    if (IsOpen() && locked_) {
        UnlockAt(kLockOffset);
    }
    locked_ = false;
}

bool PlatformFile::HoldOffReaders(std::chrono::milliseconds patience) {
    const bool gated = PollForLock(patience, [&] {
        return gated_ ? LockTry::Taken : TryLockAt(kGateOffset, LockKind::Exclusive);
    });
    gated_ = gated;
    return gated && Lock(LockKind::Exclusive, patience);
}

bool PlatformFile::ReaderMayBegin() {
    const LockTry tried = TryLockAt(kGateOffset, LockKind::Shared);
    if (tried == LockTry::Taken) {
        UnlockAt(kGateOffset);
    }
    // Where the share takes no locks at all, the lock's own try tells.
    return tried != LockTry::Busy;
}

PlatformFile::Opened PlatformFile::OpenLocked(const std::filesystem::path& path, bool create,
                                              LockKind kind, std::chrono::milliseconds patience,
                                              bool yielding) {
    Opened opened = Opened::Failed;
    const bool taken = PollForLock(patience, [&] {
        opened = Open(path, create);
        if (!IsOpen()) {
            return LockTry::Failed;
        }
        if (yielding && !ReaderMayBegin()) {
            // Longer than the replacement takes once the reads under way have ended.
            Close();
            std::this_thread::sleep_for(kYieldTime);
            return LockTry::Busy;
        }
        const LockTry tried = TryLock(kind);
        if (tried == LockTry::Taken && IsAt(path)) {
            return LockTry::Taken;
        }
        Close();
        return tried == LockTry::Failed ? LockTry::Failed : LockTry::Busy;
    });
    if (taken) {
        return opened;
    }
    return opened == Opened::ReadWrite || opened == Opened::ReadOnly ? Opened::Busy : opened;
}

PlatformFile::Opened PlatformFile::CreateAfresh(const std::filesystem::path& path,
                                                std::chrono::milliseconds patience) {
    Close();
    for (int tries = 0; tries < kAfreshTries; ++tries) {
        const Opened found = Open(path, /*create=*/false);
        if (IsOpen()) {
            // The old file may still be another copy's, in the middle of its step: it is
            // removed once that copy has let go of it, and only while it still has the name.
            if (!Lock(LockKind::Exclusive, patience)) {
                Close();
                return Opened::Busy;
            }
            const bool named = IsAt(path);
            const bool removed = named && RemovePlatformFile(path);
            Close();
            if (named && !removed) {
                return Opened::Failed;
            }
        } else if (found != Opened::Missing) {
            return found;
        }
        const Opened made = CreateNew(path);
        if (made == Opened::Exists) {
            continue;  // another copy made it in between: its file, looked at again
        }
        if (made != Opened::ReadWrite) {
            return made;
        }
        // Another copy that found the new file before its lock was taken may have removed it.
        if (Lock(LockKind::Exclusive, patience) && IsAt(path)) {
            return Opened::ReadWrite;
        }
        Close();
    }
    return Opened::Busy;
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
