/*
 * Converts a record between its UTF-8 form in memory and the byte layout of one slot. Writing
 * converts the texts to Windows-1251, fits them and fills a zeroed slot; reading takes the fields
 * in the same order, checking bounds, and converts back. Lengths are measured and cut only in the
 * disk form, where one character is one byte. EncodeSlot and ReadFields must keep the same field
 * order, or slots already on disk are misread.
 */
#include "storage/SlotCodec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/Cp1251.h"

namespace {

// The tag before Student: 0 says that no name follows, 8 that a counted text does; ReadFields
// takes any other value as damage.
constexpr uint16_t kEmptyTag = 0;
constexpr uint16_t kTextTag = 8;

// The fields as the disk holds them: texts in Windows-1251.
struct DiskRecord {
    std::string Answer;
    std::string Grade;
    std::optional<std::string> Student;
    double Stamp = 0;
    std::string PasswordText;
    int16_t Counter = 0;
};

// Two bytes of count or tag for each text and for Student, 8 for Stamp, 2 for Counter.
constexpr size_t kFixedBytes = 18;

// A present Student costs two more bytes for its count, even when empty: a one-byte Answer and a
// 20-byte name need 18 + 1 + 2 + 20 = 41.
size_t Needed(const DiskRecord& disk) {
    return kFixedBytes + disk.Answer.size() + disk.Grade.size() + disk.PasswordText.size() +
           (disk.Student ? 2 + disk.Student->size() : 0);
}

// The same fields with every text converted: from UTF-8 to the disk's form or back.
template <typename To, typename From, typename Convert>
To Converted(const From& from, Convert convert) {
    // Filled by position, so DiskRecord and TestRecord must declare the same fields in the same
    // order.
    To to{convert(from.Answer), convert(from.Grade),        std::nullopt,
          from.Stamp,           convert(from.PasswordText), from.Counter};
    if (from.Student) {
        to.Student = convert(*from.Student);
    }
    return to;
}

DiskRecord ToDisk(const TestRecord& record) {
    return Converted<DiskRecord>(record, Utf8ToCp1251);
}

TestRecord FromDisk(const DiskRecord& disk) {
    return Converted<TestRecord>(disk, Cp1251ToUtf8);
}

// The meaningful texts, Student first: of texts equally long, the name gives way first.
std::vector<std::string*> MeaningfulTexts(DiskRecord& disk, Meaning meaningful) {
    // The pointers lead into `disk`, so they hold only while it stays in place and its Student is
    // not reset.
    std::vector<std::string*> texts;
    if (Has(meaningful, Meaning::Student) && disk.Student) {
        texts.push_back(&*disk.Student);
    }
    if (Has(meaningful, Meaning::Answer)) {
        texts.push_back(&disk.Answer);
    }
    if (Has(meaningful, Meaning::Grade)) {
        texts.push_back(&disk.Grade);
    }
    if (Has(meaningful, Meaning::PasswordText)) {
        texts.push_back(&disk.PasswordText);
    }
    return texts;
}

void ShortenLongest(DiskRecord& disk, Meaning meaningful) {
    std::vector<std::string*> texts = MeaningfulTexts(disk, meaningful);
    // Fit has emptied the other texts, so with no meaningful text the need is 18 and the loop is
    // not entered: max_element always has a text to find.
    while (Needed(disk) > SlotLength) {
        // A text stays in `texts` however short it gets; with every text empty the record
        // takes at most 22 bytes, so the loop ends.
        auto longest = std::max_element(texts.begin(), texts.end(),
                                        [](auto* a, auto* b) { return a->size() < b->size(); });
        size_t next = 0;
        for (auto* text : texts) {
            if (text != *longest) {
                next = std::max(next, text->size());
            }
        }
        const size_t excess = Needed(disk) - SlotLength;
        // Cuts the longest down to the next longest at once, then byte by byte among equals, where
        // max_element takes the first. A name of 15 and an Answer of 10 need 45: the name loses 5,
        // then each loses 1, which leaves 9 and 9 in 38 bytes.
        const size_t cut = std::max<size_t>(1, std::min(excess, (*longest)->size() - next));
        (*longest)->resize((*longest)->size() - cut);
    }
}

DiskRecord Fit(DiskRecord disk, Meaning meaningful) {
    // A record that fits keeps even the texts outside `meaningful`; one that does not loses all of
    // them, even if dropping one would do.
    if (Needed(disk) <= SlotLength) {
        return disk;
    }
    if (!Has(meaningful, Meaning::Answer)) {
        disk.Answer.clear();
    }
    if (!Has(meaningful, Meaning::Grade)) {
        disk.Grade.clear();
    }
    if (!Has(meaningful, Meaning::Student)) {
        disk.Student.reset();
    }
    if (!Has(meaningful, Meaning::PasswordText)) {
        disk.PasswordText.clear();
    }
    ShortenLongest(disk, meaningful);
    return disk;
}

class SlotWriter {
  public:
    void U16(uint16_t value) {
        Byte(value & 0xFF);
        Byte(value >> 8);
    }
    void U64(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            Byte(static_cast<unsigned char>(value >> (8 * i)));
        }
    }
    void Text(const std::string& bytes) {
        U16(static_cast<uint16_t>(bytes.size()));
        for (const char c : bytes) {
            Byte(static_cast<unsigned char>(c));
        }
    }
    const SlotBytes& Slot() const { return slot_; }

  private:
    // Does not check for the end of the slot: the record must have passed Fit first, which also
    // keeps each count within 16 bits.
    void Byte(unsigned char value) { slot_[at_++] = value; }

    SlotBytes slot_{};
    size_t at_ = 0;
};

class SlotReader {
  public:
    explicit SlotReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    bool U16(uint16_t& value) {
        // `at_` never passes the end, so the subtraction cannot wrap around.
        if (bytes_.size() - at_ < 2) {
            return false;
        }
        value = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool U64(uint64_t& value) {
        if (bytes_.size() - at_ < 8) {
            return false;
        }
        value = 0;
        for (int i = 7; i >= 0; --i) {
            value = (value << 8) | bytes_[at_ + i];
        }
        at_ += 8;
        return true;
    }
    bool Text(std::string& text) {
        uint16_t count = 0;
        if (!U16(count) || bytes_.size() - at_ < count) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), count);
        at_ += count;
        return true;
    }

  private:
    std::span<const unsigned char> bytes_;
    size_t at_ = 0;
};

// Fills `disk` field by field and stops at the first field that does not decode; the
// fields from there on keep their empty values. False when it stopped.
bool ReadFields(SlotReader& in, DiskRecord& disk) {
    if (!in.Text(disk.Answer) || !in.Text(disk.Grade)) {
        return false;
    }
    uint16_t tag = 0;
    if (!in.U16(tag)) {
        return false;
    }
    if (tag == kTextTag) {
        // Read aside, so that a name cut short leaves Student absent rather than present and
        // empty.
        std::string student;
        if (!in.Text(student)) {
            return false;
        }
        disk.Student = std::move(student);
    } else if (tag != kEmptyTag) {
        return false;
    }
    uint64_t stamp = 0;
    if (!in.U64(stamp)) {
        return false;
    }
    disk.Stamp = std::bit_cast<double>(stamp);
    uint16_t counter = 0;
    if (!in.Text(disk.PasswordText) || !in.U16(counter)) {
        return false;
    }
    disk.Counter = static_cast<int16_t>(counter);
    return true;
}

}  // namespace

size_t NeededBytes(const TestRecord& record) {
    return Needed(ToDisk(record));
}

TestRecord FitToSlot(const TestRecord& record, Meaning meaningful) {
    return FromDisk(Fit(ToDisk(record), meaningful));
}

SlotBytes EncodeSlot(const TestRecord& record, Meaning meaningful) {
    const DiskRecord disk = Fit(ToDisk(record), meaningful);
    SlotWriter out;
    out.Text(disk.Answer);
    out.Text(disk.Grade);
    if (disk.Student) {
        // A present but empty name is written as tag 8 and count 0, so it reads back as present.
        out.U16(kTextTag);
        out.Text(*disk.Student);
    } else {
        out.U16(kEmptyTag);
    }
    out.U64(std::bit_cast<uint64_t>(disk.Stamp));
    out.Text(disk.PasswordText);
    out.U16(static_cast<uint16_t>(disk.Counter));
    return out.Slot();
}

TestRecord DecodeSlot(std::span<const unsigned char> bytes, bool* damaged) {
    // Bytes beyond one slot are ignored; an empty span fails at the first count and gives the
    // empty record, reported as damaged.
    SlotReader in(bytes.first(std::min(bytes.size(), size_t{SlotLength})));
    DiskRecord disk;
    const bool whole = ReadFields(in, disk);
    if (damaged != nullptr) {
        *damaged = !whole;
    }
    return FromDisk(disk);
}
