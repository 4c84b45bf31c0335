#include "storage/AnswerJournal.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <random>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "storage/ClassFiles.h"
#include "storage/PlatformFile.h"

namespace {

constexpr std::string_view kMark = "CTJ\x01";
constexpr size_t kFrameBytes = kMark.size() + 4 + 4;  // mark, length, CRC
constexpr std::uint32_t kLongestBody = 1 << 20;
constexpr unsigned char kAnswerKind = 1;
constexpr unsigned char kMarkingKind = 2;
constexpr unsigned char kRightFlag = 1;
constexpr unsigned char kTimedOutFlag = 2;

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// The body of a record, written field by field, little-endian on every platform.
class Writer {
  public:
    void Byte(unsigned char value) { bytes_.push_back(static_cast<char>(value)); }
    void Unsigned(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            Byte(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    void Signed(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    void Date(double value) { Unsigned(std::bit_cast<std::uint64_t>(value), 8); }
    // A text longer than a count holds is cut to what it holds, on a character's start.
    void Text(std::string_view text) {
        size_t size = std::min<size_t>(text.size(), 0xFFFF);
        while (size < text.size() && size > 0 && (text[size] & 0xC0) == 0x80) {
            --size;
        }
        Unsigned(size, 2);
        bytes_.append(text.substr(0, size));
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::uint64_t> Unsigned(size_t size) {
        if (bytes_.size() - at_ < size) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) {
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        }
        at_ += size;
        return value;
    }
    std::optional<std::int32_t> Signed() {
        const auto value = Unsigned(4);
        return value ? std::optional(static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)))
                     : std::nullopt;
    }
    std::optional<double> Date() {
        const auto value = Unsigned(8);
        return value ? std::optional(std::bit_cast<double>(*value)) : std::nullopt;
    }
    std::optional<std::string> Text() {
        const auto size = Unsigned(2);
        if (!size || bytes_.size() - at_ < *size) {
            return std::nullopt;
        }
        std::string text(bytes_.substr(at_, *size));
        at_ += *size;
        return text;
    }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

std::string Framed(const std::string& body) {
    std::string record(kMark);
    for (int i = 0; i < 4; ++i) {
        record.push_back(static_cast<char>(body.size() >> (8 * i)));
    }
    record += body;
    const std::uint32_t crc = Crc32(record);
    for (int i = 0; i < 4; ++i) {
        record.push_back(static_cast<char>(crc >> (8 * i)));
    }
    return record;
}

std::uint32_t Little32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return value;
}

// The length of the whole record that starts at `at` when it checks; nothing otherwise.
std::optional<size_t> CheckedRecordAt(std::string_view bytes, size_t at) {
    if (bytes.size() - at < kFrameBytes || bytes.substr(at, kMark.size()) != kMark) {
        return std::nullopt;
    }
    const std::uint32_t length = Little32(bytes.substr(at + kMark.size()));
    if (length > kLongestBody || bytes.size() - at < kFrameBytes + length) {
        return std::nullopt;
    }
    const size_t checked = kMark.size() + 4 + length;
    if (Crc32(bytes.substr(at, checked)) != Little32(bytes.substr(at + checked))) {
        return std::nullopt;
    }
    return kFrameBytes + length;
}

struct Decoded {
    std::uint64_t exam = 0;
    std::vector<JournalEntry> answers;       // in the order of the file
    std::vector<std::uint64_t> answerExams;  // the exam of each
    std::map<std::uint64_t, int> slots;      // the slot that each exam's last marking named
};

// One record's body; false when its fields do not read although it checked.
bool DecodeBody(std::string_view body, Decoded& decoded) {
    Reader in(body);
    const auto kind = in.Unsigned(1);
    const auto exam = in.Unsigned(8);
    if (!kind || !exam) {
        return false;
    }
    if (*kind == kMarkingKind) {
        const auto slot = in.Signed();
        if (!slot || !in.Date()) {
            return false;
        }
        decoded.slots[*exam] = *slot;
        return true;
    }
    if (*kind != kAnswerKind) {
        return true;  // a kind of a later version
    }
    JournalEntry entry;
    const auto question = in.Unsigned(1);
    auto student = in.Text();
    auto answer = in.Text();
    auto right = in.Text();
    const auto flags = in.Unsigned(1);
    const auto seconds = in.Signed();
    const auto limit = in.Signed();
    const auto stamp = in.Date();
    auto computer = in.Text();
    auto key = in.Text();
    if (!question || !student || !answer || !right || !flags || !seconds || !limit || !stamp ||
        !computer || !key) {
        return false;
    }
    entry.question = static_cast<int>(*question);
    entry.student = std::move(*student);
    entry.answer = std::move(*answer);
    entry.rightAnswer = std::move(*right);
    entry.right = (*flags & kRightFlag) != 0;
    entry.timedOut = (*flags & kTimedOutFlag) != 0;
    entry.seconds = *seconds;
    entry.limitSeconds = *limit;
    entry.stamp = *stamp;
    entry.computer = std::move(*computer);
    entry.keyId = std::move(*key);
    decoded.answers.push_back(std::move(entry));
    decoded.answerExams.push_back(*exam);
    return true;
}

std::string JournalPlace() {
    return "Не удалось записать ответ в журнал ответов, файл " + std::string(kJournalFileName);
}

}  // namespace

std::uint64_t NewExamId() {
    std::random_device random;
    std::uint64_t id = (std::uint64_t{random()} << 32) ^ random();
    // Where the platform's random device repeats itself, the clock still tells runs apart.
    id ^= static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return id == 0 ? 1 : id;
}

std::string KeyIdOf(const AnswerList& answers) {
    // FNV-1a over the ten answers, each with its length: the same on every platform.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (size_t i = 1; i < answers.size(); ++i) {
        add(static_cast<unsigned char>(answers[i].size()));
        add(static_cast<unsigned char>(answers[i].size() >> 8));
        for (const char c : answers[i]) {
            add(static_cast<unsigned char>(c));
        }
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) {
        id[static_cast<size_t>(i)] = kDigits[hash & 0xF];
    }
    return id;
}

std::string EncodeAnswerRecord(std::uint64_t exam, const JournalEntry& entry) {
    Writer out;
    out.Byte(kAnswerKind);
    out.Unsigned(exam, 8);
    out.Byte(static_cast<unsigned char>(entry.question));
    out.Text(entry.student);
    out.Text(entry.answer);
    out.Text(entry.rightAnswer);
    out.Byte(static_cast<unsigned char>((entry.right ? kRightFlag : 0) |
                                        (entry.timedOut ? kTimedOutFlag : 0)));
    out.Signed(entry.seconds);
    out.Signed(entry.limitSeconds);
    out.Date(entry.stamp);
    out.Text(entry.computer);
    out.Text(entry.keyId);
    return Framed(out.Bytes());
}

std::string EncodeMarkingRecord(std::uint64_t exam, int slot, double stamp) {
    Writer out;
    out.Byte(kMarkingKind);
    out.Unsigned(exam, 8);
    out.Signed(slot);
    out.Date(stamp);
    return Framed(out.Bytes());
}

JournalContents DecodeAnswerJournal(std::string_view bytes) {
    JournalContents contents;
    Decoded decoded;
    size_t at = 0;
    while (at < bytes.size()) {
        const std::optional<size_t> length = CheckedRecordAt(bytes, at);
        if (length &&
            DecodeBody(bytes.substr(at + kMark.size() + 4, *length - kFrameBytes), decoded)) {
            at += *length;
            continue;
        }
        // Torn or damaged: everything up to the next record that checks is one lost record.
        ++contents.skipped;
        do {
            at = bytes.find(kMark, at + 1);
        } while (at != std::string_view::npos && !CheckedRecordAt(bytes, at));
        if (at == std::string_view::npos) {
            break;
        }
    }
    contents.entries = std::move(decoded.answers);
    for (size_t i = 0; i < contents.entries.size(); ++i) {
        const auto slot = decoded.slots.find(decoded.answerExams[i]);
        contents.entries[i].slot = slot == decoded.slots.end() ? 0 : slot->second;
    }
    return contents;
}

bool AppendToJournal(const std::filesystem::path& folder, std::string_view record,
                     std::string& error, std::chrono::milliseconds patience) {
    const FileStep step =
        AppendSynced(ResolveNoCase(folder, std::string(kJournalFileName)), record, patience);
    if (step != FileStep::Done) {
        const std::string_view why = FileStepPhrase(step, /*reading=*/false);
        error = JournalPlace() + (why.empty() ? "." : ": " + std::string(why) + ".");
        return false;
    }
    return true;
}

bool ReadAnswerJournal(const std::filesystem::path& folder, JournalContents& journal,
                       std::string& error) {
    journal = JournalContents{};
    const std::string name(kJournalFileName);
    const std::optional<std::filesystem::path> path = FindNoCase(folder, name);
    if (!path) {
        journal.noJournalFile = true;
        return true;
    }
    const std::string failure = "Не удалось прочитать журнал ответов " + Utf8FromPath(*path);
    PlatformFile file;
    const PlatformFile::Opened opened = file.Open(*path, /*create=*/false);
    if (opened == PlatformFile::Opened::NotRegular) {
        error = failure + ": на его месте не обычный файл, а папка, канал, устройство или ссылка.";
        return false;
    }
    if (!file.IsOpen()) {
        error = failure + ".";
        return false;
    }
    if (!file.Lock(PlatformFile::LockKind::Shared, std::chrono::seconds(10))) {
        error = failure + ": файл занят другой копией программы; повторите через несколько секунд.";
        return false;
    }
    const std::optional<std::uint64_t> size = file.Size();
    std::string bytes(size.value_or(0), '\0');
    if (!size || file.ReadAt(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0) !=
                     static_cast<std::int64_t>(bytes.size())) {
        error = failure + ".";
        return false;
    }
    file.Close();
    journal = DecodeAnswerJournal(bytes);
    return true;
}
