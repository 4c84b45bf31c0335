/*
 * Turns answers, marks and coming marks into framed journal records, appends them to the class
 * folder's journal, and reads them back as entries tied to a protocol slot. The Encode functions
 * build a body with Writer, and AppendToJournal puts the framed bytes on disk. Reading scans the
 * same bytes twice: TakeMark gathers the marks by exam id, TieIntents settles the exams stopped
 * halfway, then TakeAnswer hands each answer to the visitor. The tables in Marks carry what the
 * first scan learned into the second. The order of fields in an Encode function and in its Take
 * function must stay the same.
 */
#include "storage/AnswerJournal.h"

#include <bit>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <unordered_map>

#include "host/FileNames.h"
#include "host/Utf8Path.h"
#include "storage/ClassFiles.h"
#include "storage/JournalScan.h"
#include "storage/PlatformFile.h"

namespace {

// These values are stored in journals already on disk, so a changed number would make old records
// read as another kind.
constexpr unsigned char kAnswerKind = 1;
constexpr unsigned char kMarkingKind = 2;
constexpr unsigned char kIntentKind = 3;
// The flags are separate bits of one byte: an answer with both set stores 3.
constexpr unsigned char kRightFlag = 1;
constexpr unsigned char kTimedOutFlag = 2;

// The body of a record, written field by field, little-endian on every platform.
class Writer {
  public:
    void Byte(unsigned char value) { bytes_.push_back(static_cast<char>(value)); }
    void Unsigned(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            // The cast keeps the lowest byte of what is left after the shift, so 0x0102 in two
            // bytes is written as 02, then 01.
            Byte(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    void Signed(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    // The double's own bits are stored, so a date reads back exactly and can be compared with the
    // one written.
    void Date(double value) { Unsigned(std::bit_cast<std::uint64_t>(value), 8); }
    // A text longer than a count holds is cut to what it holds, on a character's start.
    void Text(std::string_view text) {
        // The count takes two bytes, so 65535 is the most it can tell. For 40000 two-byte Cyrillic
        // letters the cut falls at 65535, in the middle of a letter; the byte there is a
        // continuation byte, so the loop steps back to 65534, which is 32767 whole letters.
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

// Takes the fields in the order Writer put them. A field that runs past the end gives nullopt
// instead of reading beyond the body. It only views the bytes, so the body must outlive it.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::uint64_t> Unsigned(size_t size) {
        // at_ never passes the end, so this subtraction cannot wrap around, while a sum of at_ and
        // a size taken from the file might.
        if (bytes_.size() - at_ < size) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) {
            // Without the cast to unsigned char, a byte of 0x80 or more would be sign-extended
            // where char is signed, and would fill the higher bytes with ones.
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
        // A count larger than the bytes left means that the body is not what it claims, so no
        // shortened text is returned.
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

// What the first reading of the journal learns of each exam's mark.
struct Marks {
    std::unordered_map<std::uint64_t, int> slots;  // the slot that each exam's last marking named
    // The coming marks of exams that no marking followed (yet), in the order written.
    std::unordered_map<std::uint64_t, std::vector<MarkIntent>> intents;
    std::unordered_map<std::uint64_t, std::string> unrecorded;  // the mark the protocol never took
};

// The first reading: the marks; false when the fields of a record that checked do not read.
bool TakeMark(std::string_view body, Marks& marks) {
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
        // A later marking overwrites an earlier one, so the last one in the journal wins.
        marks.slots[*exam] = *slot;
        // The marking record completes the coming marks before it. Only exams stopped before this
        // step keep an intent for TieIntents.
        marks.intents.erase(*exam);
        return true;
    }
    if (*kind == kIntentKind) {
        auto student = in.Text();
        auto grade = in.Text();
        const auto stamp = in.Date();
        if (!student || !grade || !stamp) {
            return false;
        }
        // A second marking of a marked exam goes into the slot that it has already.
        if (!marks.slots.contains(*exam)) {
            marks.intents[*exam].push_back({std::move(*student), std::move(*grade), *stamp});
        }
        return true;
    }
    return true;  // an answer, read the second time, or a kind of a later version
}

// The slot of each exam stopped between its coming mark and its marking record: the one that
// holds the result it announced, the last try first; its mark unrecorded where none does.
void TieIntents(Marks& marks, const ResultSlotFinder& findSlot) {
    for (auto& [exam, intents] : marks.intents) {
        int slot = 0;
        // An empty findSlot ends the loop at once, so every exam still waiting then goes to
        // `unrecorded`.
        for (auto intent = intents.rbegin(); findSlot && slot <= 0 && intent != intents.rend();
             ++intent) {
            slot = findSlot(*intent);
        }
        if (slot > 0) {
            marks.slots[exam] = slot;
        } else {
            // The list is never empty here, because an exam enters `intents` only together with
            // its first coming mark. The last grade is the one kept.
            marks.unrecorded[exam] = intents.back().grade;
        }
    }
    // From here an exam is in `slots` or in `unrecorded`, never in both, and TakeAnswer looks in
    // these two only.
    marks.intents.clear();
}

// The second reading: an answer's record handed to `visit` with the slot of its exam; false
// when its fields do not read although it checked.
bool TakeAnswer(std::string_view body, const Marks& marks, const JournalEntryVisitor& visit) {
    Reader in(body);
    const auto kind = in.Unsigned(1);
    const auto exam = in.Unsigned(8);
    if (!kind || !exam) {
        return false;
    }
    if (*kind == kMarkingKind || *kind == kIntentKind) {
        Marks ignored;  // read the first time: here only whether its fields read
        return TakeMark(body, ignored);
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
    // The fields are checked together only after the last one. A read after a failed one may
    // succeed on the wrong bytes, but one missing field rejects the whole record, so none of it
    // reaches the visitor.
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
    // An exam found in neither table was never marked, and its entry keeps the defaults of
    // JournalEntry.
    if (const auto slot = marks.slots.find(*exam); slot != marks.slots.end()) {
        entry.slot = slot->second;
    } else if (const auto mark = marks.unrecorded.find(*exam); mark != marks.unrecorded.end()) {
        entry.unrecordedMark = mark->second;
    }
    visit(entry);
    return true;
}

// Both readings of the journal's bytes.
bool DecodeJournal(const JournalSource& source, std::uint64_t size,
                   const ResultSlotFinder& findSlot, const JournalEntryVisitor& visit,
                   JournalContents& contents) {
    // One reading would not do: an exam's answers stand before its marking, so their slot is
    // unknown when they go by. The tables grow with the number of exams, not of answers, and the
    // entries need not be kept.
    Marks marks;
    // The first scan's count is dropped and only the second's is reported, so a damaged record is
    // not counted twice.
    int ignored = 0;
    if (!ScanJournal(
            source, size, [&](std::string_view body) { return TakeMark(body, marks); }, ignored)) {
        return false;
    }
    TieIntents(marks, findSlot);
    return ScanJournal(
        source, size, [&](std::string_view body) { return TakeAnswer(body, marks, visit); },
        contents.skipped);
}

// Ends without punctuation, since AppendToJournalAt adds either a full stop or a colon and the
// reason.
std::string JournalPlace() {
    return "Не удалось записать ответ в журнал ответов, файл " + std::string(kJournalFileName);
}

}  // namespace

std::uint64_t NewExamId() {
    std::random_device random;
    // Two 32-bit draws fill the upper and the lower half of the id.
    std::uint64_t id = (std::uint64_t{random()} << 32) ^ random();
    // Where the platform's random device repeats itself, the clock still tells runs apart.
    id ^= static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Zero is never given out as an id; it becomes 1.
    return id == 0 ? 1 : id;
}

std::string KeyIdOf(const AnswerList& answers) {
    // FNV-1a over the ten answers, each with its length: the same on every platform.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // One FNV-1a step: first the XOR, then the multiplication, which wraps modulo 2^64 by the
    // rules of unsigned arithmetic.
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    // Element 0 is left out, as the answers are numbered from 1. The length goes in before the
    // text, so that "12" followed by "3" does not hash the same bytes as "1" followed by "23".
    for (size_t i = 1; i < answers.size(); ++i) {
        add(static_cast<unsigned char>(answers[i].size()));
        add(static_cast<unsigned char>(answers[i].size() >> 8));
        for (const char c : answers[i]) {
            add(static_cast<unsigned char>(c));
        }
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(16, '0');
    // Filled from the right, the lowest four bits last in the text, with leading zeros kept: 0x1f
    // gives fourteen zeros and "1f". The id therefore has 16 characters for every key.
    for (int i = 15; i >= 0; --i, hash >>= 4) {
        id[static_cast<size_t>(i)] = kDigits[hash & 0xF];
    }
    return id;
}

std::string EncodeAnswerRecord(std::uint64_t exam, const JournalEntry& entry) {
    Writer out;
    out.Byte(kAnswerKind);
    out.Unsigned(exam, 8);
    // The question takes one byte, so only numbers from 0 to 255 come back unchanged.
    out.Byte(static_cast<unsigned char>(entry.question));
    out.Text(entry.student);
    out.Text(entry.answer);
    out.Text(entry.rightAnswer);
    // TakeAnswer tests the same two bits one by one.
    out.Byte(static_cast<unsigned char>((entry.right ? kRightFlag : 0) |
                                        (entry.timedOut ? kTimedOutFlag : 0)));
    out.Signed(entry.seconds);
    out.Signed(entry.limitSeconds);
    out.Date(entry.stamp);
    out.Text(entry.computer);
    out.Text(entry.keyId);
    return FramedJournalRecord(out.Bytes());
}

std::string EncodeMarkingRecord(std::uint64_t exam, int slot, double stamp) {
    Writer out;
    out.Byte(kMarkingKind);
    out.Unsigned(exam, 8);
    out.Signed(slot);
    out.Date(stamp);
    return FramedJournalRecord(out.Bytes());
}

// The three fields must be those given to the protocol's slot, since a ResultSlotFinder gets only
// them to recognise the result after a stop.
std::string EncodeMarkIntentRecord(std::uint64_t exam, const MarkIntent& intent) {
    Writer out;
    out.Byte(kIntentKind);
    out.Unsigned(exam, 8);
    out.Text(intent.student);
    out.Text(intent.grade);
    out.Date(intent.stamp);
    return FramedJournalRecord(out.Bytes());
}

JournalContents DecodeAnswerJournal(std::string_view bytes, const ResultSlotFinder& findSlot) {
    JournalContents contents;
    // Copies from memory and always reports success. The lambda holds only a view, so the caller's
    // bytes must stay alive during the decoding.
    const JournalSource source = [bytes](std::uint64_t offset, char* buffer, std::size_t size) {
        bytes.copy(buffer, size, static_cast<std::size_t>(offset));
        return true;
    };
    (void)DecodeJournal(
        source, bytes.size(), findSlot,
        [&](const JournalEntry& entry) { contents.entries.push_back(entry); }, contents);
    return contents;
}

std::filesystem::path JournalPath(const std::filesystem::path& folder) {
    return ResolveNoCase(folder, std::string(kJournalFileName));
}

bool AppendToJournal(const std::filesystem::path& folder, std::string_view record,
                     std::string& error, std::chrono::milliseconds patience) {
    return AppendToJournalAt(JournalPath(folder), record, error, patience);
}

bool AppendToJournalAt(const std::filesystem::path& journal, std::string_view record,
                       std::string& error, std::chrono::milliseconds patience) {
    const FileStep step = AppendSynced(journal, record, patience);
    if (step != FileStep::Done) {
        // Some steps may have no phrase; the message then ends after the file's name instead of
        // with an empty reason.
        const std::string_view why = FileStepPhrase(step, /*reading=*/false);
        error = JournalPlace() + (why.empty() ? "." : ": " + std::string(why) + ".");
        return false;
    }
    return true;
}

bool ReadAnswerJournal(const std::filesystem::path& folder, const ResultSlotFinder& findSlot,
                       const JournalEntryVisitor& visit, JournalContents& journal,
                       std::string& error) {
    // Clears what a reused object holds from an earlier reading, such as its count of skipped
    // records.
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
        error = failure + ": " + std::string(FileStepPhrase(FileStep::NotRegular, true)) + ".";
        return false;
    }
    if (!file.IsOpen()) {
        error = failure + ".";
        return false;
    }
    // The shared lock is held through both scans, so an append under the exclusive lock cannot
    // come between them. `findSlot` and `visit` are also called while it is held, so neither may
    // wait for an append to this journal.
    if (!file.Lock(PlatformFile::LockKind::Shared, std::chrono::seconds(10))) {
        error = failure + ": " + std::string(FileStepPhrase(FileStep::Busy, true)) + ".";
        return false;
    }
    const std::optional<std::uint64_t> size = file.Size();
    // A size that could not be learned passes this test and is reported as a plain failure below.
    if (size && *size > kLargestJournal) {
        error = failure + ": файл больше 1 ГБ (" + std::to_string(*size) +
                " байт), а журнал ответов таким не бывает. Это не журнал программы или он "
                "испорчен; уберите его из папки класса, и программа начнёт новый.";
        return false;
    }
    const JournalSource source = [&file](std::uint64_t offset, char* buffer, std::size_t count) {
        // A short read counts as a failure, so the scan does not work on a partly filled buffer.
        return file.ReadAt(reinterpret_cast<unsigned char*>(buffer), count, offset) ==
               static_cast<std::int64_t>(count);
    };
    // The second scan can fail after `visit` has already taken some entries, so on false a caller
    // must not treat them as the whole journal.
    if (!size || !DecodeJournal(source, *size, findSlot, visit, journal)) {
        error = failure + ".";
        return false;
    }
    file.Close();
    return true;
}

bool ReadAnswerJournal(const std::filesystem::path& folder, JournalContents& journal,
                       std::string& error, const ResultSlotFinder& findSlot) {
    std::vector<JournalEntry> entries;
    const bool read = ReadAnswerJournal(
        folder, findSlot, [&](const JournalEntry& entry) { entries.push_back(entry); }, journal,
        error);
    // Moved over whether or not the reading succeeded: on false the list may hold the answers that
    // came before the failure.
    journal.entries = std::move(entries);
    return read;
}
