#include "storage/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "host/FileNames.h"
#include "storage/SlotCodec.h"

// The file calls of this platform are the ones below; a port replaces them and nothing else.
namespace {

constexpr int kLastSlot = 32767;

int OpenWithFlags(const std::filesystem::path& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A teacher may write-protect a data file, the answer key above all: it is then opened for
// reading, so that the exam can go on, and only a write to it fails.
int OpenReadWrite(const std::filesystem::path& path, bool& readOnly) {
    int fd = OpenWithFlags(path, O_RDWR | O_CREAT);
    readOnly = false;
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = OpenWithFlags(path, O_RDONLY);
        readOnly = true;
    }
    if (fd < 0) {
        return -1;
    }
    // A folder cannot be opened for writing, but any other kind of entry could be: a data
    // file must be a regular file.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to `size` bytes at `offset`; fewer only at the end of the file. -1 on error.
long ReadAt(int fd, unsigned char* data, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, data + done, size - done, offset + done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<long>(done);
}

bool WriteAt(int fd, const unsigned char* data, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(fd, data + done, size - done, offset + done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

void CloseFile(int fd) {
    ::close(fd);
}

off_t OffsetOf(int k) {
    return static_cast<off_t>(k - 1) * SlotLength;
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

RecordFile::~RecordFile() {
    CloseSlots();
}

bool RecordFile::OpenSlots(const std::string& name) {
    if (IsOpen()) {
        const std::string open = name_;
        return Fail("Не удалось открыть файл " + name + ": уже открыт файл " + open + ".");
    }
    name_ = name;
    next_ = 1;
    if (IsBareName(name)) {
        fd_ = OpenReadWrite(ResolveNoCase(directory_, name), readOnly_);
    }
    if (fd_ < 0) {
        return Fail("Не удалось открыть файл " + name + " для записи.");
    }
    return true;
}

void RecordFile::ClearRecord(TestRecord& record) {
    record.Answer.clear();
    record.Grade.clear();
    record.Student.reset();
    record.PasswordText.clear();
}

bool RecordFile::GetSlot(int k, TestRecord& record) {
    if (!CheckSlot(k, "прочитать")) {
        return false;
    }
    ClearRecord(record);
    SlotBytes slot{};
    const long got = ReadAt(fd_, slot.data(), slot.size(), OffsetOf(k));
    if (got < 0) {
        return Fail("Не удалось прочитать файл " + name_ + ".");
    }
    record = DecodeSlot(std::span(slot).first(static_cast<size_t>(got)), &damaged_);
    // A slot beyond the end is the empty record, not a damaged one.
    damaged_ = damaged_ && got > 0;
    next_ = k + 1;
    return true;
}

bool RecordFile::PutSlot(int k, const TestRecord& record, Meaning meaningful) {
    if (!CheckSlot(k, "записать")) {
        return false;
    }
    if (readOnly_) {
        return Fail("Не удалось записать данные в файл " + name_ + ": файл защищён от записи.");
    }
    const SlotBytes slot = EncodeSlot(record, meaningful);
    if (!WriteAt(fd_, slot.data(), slot.size(), OffsetOf(k))) {
        return Fail("Не удалось записать данные в файл " + name_ + ".");
    }
    next_ = k + 1;
    return true;
}

bool RecordFile::PutNextSlot(const TestRecord& record, Meaning meaningful) {
    return PutSlot(next_, record, meaningful);
}

void RecordFile::CloseSlots() {
    if (IsOpen()) {
        CloseFile(fd_);
        fd_ = -1;
    }
}

int RecordFile::SlotCount() const {
    struct stat info {};
    if (!IsOpen() || ::fstat(fd_, &info) != 0) {
        return 0;
    }
    const auto slots = (static_cast<long long>(info.st_size) + SlotLength - 1) / SlotLength;
    return static_cast<int>(std::min<long long>(slots, kLastSlot + 1));
}

bool RecordFile::IsOpen() const {
    return fd_ >= 0;
}

bool RecordFile::CheckSlot(int k, const std::string& verb) {
    if (!IsOpen()) {
        return Fail("Не удалось " + verb + " запись " + std::to_string(k) +
                    ": файл данных не открыт.");
    }
    if (k < 1 || k > kLastSlot) {
        return Fail("Не удалось " + verb + " запись " + std::to_string(k) + " файла " + name_ +
                    ": номер записи вне пределов 1-32767.");
    }
    return true;
}

bool RecordFile::Fail(std::string message) {
    CloseSlots();
    error_ = std::move(message);
    return false;
}
