/*
 * Checks that journal records keep a fixed byte layout and that whole entries are still found
 * around damage. Encoded records are compared first with bytes written out by hand, then joined,
 * cut and altered to feed the decoder, and then appended to and read from a file in a test folder.
 * The last tests read oversized or crafted files in a child process under a memory limit and
 * compare its result as text. The shared records are built from the entries defined just above
 * them, so that order has to stay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/Utf8Path.h"
#include "storage/AnswerJournal.h"
#include "tests/support/DataFolder.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/SlotBuilder.h"

namespace {

// Derives the dependent fields so that they agree: `right` compares the two texts, and an empty
// answer counts as timed out. The slot keeps its default, as only a marking gives one.
JournalEntry Answer(const char* student, int question, const char* answer, const char* right,
                    int seconds) {
    JournalEntry entry;
    entry.student = student;
    entry.question = question;
    entry.answer = answer;
    entry.rightAnswer = right;
    entry.right = std::string(answer) == right;
    entry.seconds = seconds;
    entry.limitSeconds = 600;
    entry.timedOut = std::string(answer).empty();
    // A day is 1 and a minute 1/1440, so question 3 is stamped three minutes past noon.
    entry.stamp = 46387.5 + question / 1440.0;
    entry.computer = "КАБИНЕТ-12";
    entry.keyId = "0123456789abcdef";
    return entry;
}

// Reads two hex digits at a time. Spaces may stand between pairs but not inside one: "5f" gives
// one byte, while "5 f" gives 05 and 0f.
std::string Unhex(const std::string& hex) {
    std::string bytes;
    for (size_t at = 0; at < hex.size();) {
        if (hex[at] == ' ') {
            ++at;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
        at += 2;
    }
    return bytes;
}

// A record framed as the journal frames it, its CRC-32 reckoned bit by bit.
std::string Framed(const std::string& body) {
    std::string record = "CTJ\x01";
    for (int i = 0; i < 4; ++i) {
        record.push_back(static_cast<char>(body.size() >> (8 * i)));
    }
    record += body;
    // The checksum runs over the mark and the length as well as the body, so a damaged header
    // shows too. It is appended after the loop because the loop walks the record itself.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : record) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        record.push_back(static_cast<char>(crc >> (8 * i)));
    }
    return record;
}

}  // namespace

// GoogleTest finds this through the namespace of JournalEntry, so it cannot move into the unnamed
// one. The stamp and unrecordedMark are not printed: entries that differ just there look alike in
// a failure message.
void PrintTo(const JournalEntry& e, std::ostream* out) {
    *out << "{slot " << e.slot << ", " << e.student << ", q" << e.question << " «" << e.answer
         << "»/«" << e.rightAnswer << "»" << (e.right ? " right" : "") << ", " << e.seconds << "/"
         << e.limitSeconds << " s" << (e.timedOut ? ", timed out" : "") << ", " << e.computer
         << ", key " << e.keyId << "}";
}

namespace {

// The bytes of the journal are the same whichever build wrote them: these are the records of
// one answer and of its exam's marking, field by field.
TEST(AnswerJournalRecords, AreTheSameBytesOnEveryBuild) {
    // The eight bytes of the id all differ, so its low-byte-first order shows as 01 to 08 and a
    // build that wrote them otherwise would fail.
    const std::string answer =
        EncodeAnswerRecord(0x0807060504030201ull, Answer("Иванов Петр", 3, "б", "а", 42));
    const std::string marking = EncodeMarkingRecord(0x0807060504030201ull, 7, 46387.5);
    // Text lengths count UTF-8 bytes, not letters: «Иванов Петр» has 11 characters but 21 bytes,
    // 15 in hex. The body of 95 is 10 for kind, id and question, 23 for the name, 8 for the two
    // answers, 9 for the verdict and times, 8 for the stamp, 19 for the computer and 18 for the
    // key id.
    EXPECT_EQ(ToHex(answer),
              ToHex(Unhex("43544a01 5f000000"       // mark, body length 95
                          "01 0102030405060708 03"  // answer, exam id, question 3
                          "1500 d098d0b2d0b0d0bdd0bed0b220d09fd0b5d182d180"  // Иванов Петр
                          "0200 d0b1 0200 d0b0"   // answer «б», right answer «а»
                          "00 2a000000 58020000"  // wrong, 42 s of 600 s
                          "1111111170a6e640"      // 31.12.2026 12:03
                          "1100 d09ad090d091d098d09dd095d0a22d3132"  // КАБИНЕТ-12
                          "1000 30313233343536373839616263646566"    // the key's id
                          "44884940")));                             // CRC-32
    // Takes off 8 bytes of mark and length and 4 of checksum and frames the body anew, so the
    // encoder's CRC is held against a separate reckoning.
    EXPECT_EQ(answer, Framed(answer.substr(8, answer.size() - 12)));
    EXPECT_EQ(ToHex(marking), ToHex(Unhex("43544a01 15000000"
                                          "02 0102030405060708 07000000"  // marking, slot 7
                                          "0000000070a6e640"              // 31.12.2026 12:00
                                          "7d294143")));
    AnswerList key;
    for (size_t k = 1; k <= 10; ++k) {
        key[k] = k % 2 != 0 ? "а" : "Щ#[1]#Щщ";
    }
    EXPECT_EQ(KeyIdOf(key), "7eed200fd4c9c5e5");
}

TEST(AnswerJournalRecords, KeyIdsTellKeysApart) {
    AnswerList one;
    one.fill("а");
    AnswerList other = one;
    other[10] = "б";
    AnswerList shifted = one;  // the same letters, split differently between two answers
    // Joined together, both lists give the same ten letters, so an id reckoned from the joined
    // text alone would not tell them apart; the bounds between answers have to count.
    shifted[1] = "аа";
    shifted[2] = "";
    EXPECT_EQ(KeyIdOf(one), KeyIdOf(AnswerList(one)));
    EXPECT_NE(KeyIdOf(one), KeyIdOf(other));
    EXPECT_NE(KeyIdOf(one), KeyIdOf(shifted));
    EXPECT_NE(NewExamId(), NewExamId());
}

// A journal's bytes as copies of the program leave them, and the entries that every reader
// takes from them.
struct JournalCase {
    const char* name;
    std::string bytes;
    std::vector<JournalEntry> entries;
    // Counts stretches of damage, not bytes or lost records: 4096 zeros between two whole records
    // count as 1.
    int skipped;
};
void PrintTo(const JournalCase& row, std::ostream* out) {
    *out << row.name;
}

JournalEntry InSlot(JournalEntry entry, int slot) {
    entry.slot = slot;
    return entry;
}

const JournalEntry kFirst = Answer("Иванов Петр", 1, "а", "а", 12);
const JournalEntry kSecond = Answer("Иванов Петр", 2, "", "б", 600);
const JournalEntry kOther = Answer("Сидорова; Анна", 1, "в", "а", 3);
// Exam 11 has two answers and exam 22 has one, so a marking of 11 must reach both of its answers
// and pass kOther by.
const std::string kFirstRecord = EncodeAnswerRecord(11, kFirst);
const std::string kSecondRecord = EncodeAnswerRecord(11, kSecond);
const std::string kOtherRecord = EncodeAnswerRecord(22, kOther);

// Flipping one bit changes the byte whatever it held and keeps the record's size. `at` must lie
// inside the record.
std::string Damaged(std::string record, size_t at) {
    record[at] = static_cast<char>(record[at] ^ 0x40);
    return record;
}

class Journals : public testing::TestWithParam<JournalCase> {};

// Entries are expected in file order, not in the order of the markings: in TwoExamsInterleaved
// exam 22 is marked first, yet kFirst of exam 11 still leads.
TEST_P(Journals, GiveEveryWholeEntryInOrderWithItsSlot) {
    const JournalCase& row = GetParam();
    const JournalContents contents = DecodeAnswerJournal(row.bytes);
    EXPECT_EQ(contents.entries, row.entries);
    EXPECT_EQ(contents.skipped, row.skipped);
}

// Some rows rest on exact offsets. The name starts at byte 20 of an answer record, so byte 30 lies
// inside it. Byte 5 is the second byte of the length: flipping 0x40 there turns 95 into 16479,
// past the end of the file, and the next record must still be found. MarkingCutShort keeps 13 of
// 21 body bytes, which are kind, id and slot without the stamp, under a checksum that fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Journals,
    testing::Values(
        JournalCase{"Empty", "", {}, 0},
        JournalCase{"NeverMarked", kFirstRecord + kSecondRecord, {kFirst, kSecond}, 0},
        JournalCase{"MarkedAfterItsAnswers",
                    kFirstRecord + kSecondRecord + EncodeMarkingRecord(11, 4, 46387.6),
                    {InSlot(kFirst, 4), InSlot(kSecond, 4)},
                    0},
        // Two copies answering at once: each answer goes to its own exam's slot.
        JournalCase{"TwoExamsInterleaved",
                    kFirstRecord + kOtherRecord + EncodeMarkingRecord(22, 5, 46387.6) +
                        kSecondRecord + EncodeMarkingRecord(11, 6, 46387.7),
                    {InSlot(kFirst, 6), InSlot(kOther, 5), InSlot(kSecond, 6)},
                    0},
        // A second marking after a time-out writes the same slot again.
        JournalCase{"MarkedTwice",
                    kFirstRecord + EncodeMarkingRecord(11, 4, 46387.6) +
                        EncodeMarkingRecord(11, 4, 46387.7),
                    {InSlot(kFirst, 4)},
                    0},
        JournalCase{"TornLastEntry",
                    kFirstRecord + kSecondRecord.substr(0, kSecondRecord.size() - 1),
                    {kFirst},
                    1},
        JournalCase{"TornInsideItsMark", kFirstRecord + kSecondRecord.substr(0, 2), {kFirst}, 1},
        // A copy killed in the middle of its write, and the next copy's answer after it.
        JournalCase{"TornEntryFollowedByOthers",
                    kFirstRecord + kSecondRecord.substr(0, 30) + kOtherRecord,
                    {kFirst, kOther},
                    1},
        JournalCase{"ByteChangedInAText", Damaged(kFirstRecord, 30) + kSecondRecord, {kSecond}, 1},
        JournalCase{"LengthChanged", Damaged(kFirstRecord, 5) + kOtherRecord, {kOther}, 1},
        JournalCase{"ZerosOfAFullDisk",
                    kFirstRecord + std::string(4096, '\0') + kOtherRecord,
                    {kFirst, kOther},
                    1},
        // A marking whose fields do not read although it checks names no slot.
        JournalCase{"MarkingCutShort",
                    kFirstRecord + Framed(EncodeMarkingRecord(11, 4, 1).substr(8, 13)),
                    {kFirst},
                    1},
        // A record of a later version is no damage.
        JournalCase{
            "UnknownKind",
            kFirstRecord + Framed(std::string("\x07", 1) + "12345678" + "more") + kOtherRecord,
            {kFirst, kOther},
            0}),
    [](const testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.name); });

// The journal opened as the data files are.
class JournalFile : public testing::Test {
  protected:
    ScriptedHost host;
    std::string error;

    // For journals expected to be whole: a skipped record fails the test here, though the entries
    // are still returned. Tests with damage call ReadAnswerJournal themselves.
    std::vector<JournalEntry> Read() {
        JournalContents contents;
        EXPECT_TRUE(ReadAnswerJournal(host.dir, contents, error)) << error;
        EXPECT_EQ(contents.skipped, 0);
        return contents.entries;
    }
};

TEST_F(JournalFile, AppendsEachRecordAfterTheLast) {
    JournalContents contents;
    ASSERT_TRUE(ReadAnswerJournal(host.dir, contents, error)) << error;
    EXPECT_TRUE(contents.noJournalFile);
    EXPECT_TRUE(EntryNames(host.dir).empty()) << "reading made a file";

    ASSERT_TRUE(AppendToJournal(host.dir, kFirstRecord, error)) << error;
    ASSERT_TRUE(AppendToJournal(host.dir, kOtherRecord, error)) << error;
    ASSERT_TRUE(AppendToJournal(host.dir, kSecondRecord, error)) << error;
    // The file is the plain join of its records, with no header or index of its own, so an append
    // leaves the earlier bytes as they were.
    EXPECT_EQ(host.ReadFile(std::string(kJournalFileName)),
              kFirstRecord + kOtherRecord + kSecondRecord);
    EXPECT_EQ(Read(), (std::vector<JournalEntry>{kFirst, kOther, kSecond}));
}

TEST_F(JournalFile, IsFoundWhateverTheLetterCaseOfItsName) {
    host.WriteFile("answers.dat", kFirstRecord);
    ASSERT_TRUE(AppendToJournal(host.dir, kOtherRecord, error)) << error;
    EXPECT_EQ(EntryNames(host.dir), std::vector<std::string>{"answers.dat"});
    EXPECT_EQ(Read(), (std::vector<JournalEntry>{kFirst, kOther}));
}

TEST_F(JournalFile, AfterATornEntryTakesTheNextWhole) {
    // The cut record keeps 8 bytes of header and 32 of body, while its header claims a body of 93.
    // What is appended next falls inside that claimed stretch, so the reader cannot simply skip by
    // the length.
    host.WriteFile(std::string(kJournalFileName), kFirstRecord + kSecondRecord.substr(0, 40));
    ASSERT_TRUE(AppendToJournal(host.dir, kOtherRecord, error)) << error;
    JournalContents contents;
    ASSERT_TRUE(ReadAnswerJournal(host.dir, contents, error)) << error;
    EXPECT_EQ(contents.entries, (std::vector<JournalEntry>{kFirst, kOther}));
    // The torn part is still counted after the append, so appending does not clear it away.
    EXPECT_EQ(contents.skipped, 1);
}

}  // namespace

namespace {

// A coming mark, read with the protocol in view: the exam is tied to the slot that holds what
// it announced, and where none does its mark is told as shown but never recorded.
TEST(ComingMark, TiesTheExamToTheSlotThatHoldsItsResult) {
    const MarkIntent intent{"Иванов Петр", "4", 46387.6};
    // The announcement stands between two answers of exam 11, so the slot has to reach the one
    // after it as well as the one before.
    const std::string bytes =
        kFirstRecord + kOtherRecord + EncodeMarkIntentRecord(11, intent) + kSecondRecord;
    int asked = 0;
    // The callback looks the announced mark up and returns its slot, or 0 when no slot holds it.
    // It is asked once for the exam, not once for each of its two answers.
    const JournalContents tied = DecodeAnswerJournal(bytes, [&](const MarkIntent& announced) {
        ++asked;
        EXPECT_EQ(announced.student, intent.student);
        EXPECT_EQ(announced.grade, intent.grade);
        EXPECT_EQ(announced.stamp, intent.stamp);
        return 9;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tied.entries,
              (std::vector<JournalEntry>{InSlot(kFirst, 9), kOther, InSlot(kSecond, 9)}));

    JournalEntry unrecorded = kFirst;
    unrecorded.unrecordedMark = "4";
    const JournalContents untied = DecodeAnswerJournal(bytes, [](const MarkIntent&) { return 0; });
    ASSERT_EQ(untied.entries.size(), 3u);
    EXPECT_EQ(untied.entries[0], unrecorded);
    EXPECT_EQ(untied.entries[1], kOther);
    EXPECT_EQ(untied.entries[2].unrecordedMark, "4");
}

TEST(ComingMark, GivesWayToTheMarkingRecordAndReadsAsAKindOfItsOwn) {
    const std::string intent = EncodeMarkIntentRecord(0x0807060504030201ull, {"Аня", "5", 46387.5});
    EXPECT_EQ(ToHex(intent), ToHex(Framed(Unhex("03 0102030405060708"    // coming mark, exam id
                                                "0600 d090d0bdd18f"      // Аня
                                                "0100 35"                // «5»
                                                "0000000070a6e640"))));  // 31.12.2026 12:00
    // The first announcement comes before the marking, so the reader cannot ask as soon as it
    // meets one; it has to read on to learn that the exam is marked. The second comes after the
    // marking and still does not displace slot 3.
    const std::string bytes = kFirstRecord + EncodeMarkIntentRecord(11, {"Иванов Петр", "4", 1}) +
                              EncodeMarkingRecord(11, 3, 1) +
                              EncodeMarkIntentRecord(11, {"Иванов Петр", "5", 2});
    const JournalContents contents = DecodeAnswerJournal(bytes, [](const MarkIntent&) {
        ADD_FAILURE() << "a marked exam is looked for in the protocol";
        return 0;
    });
    EXPECT_EQ(contents.entries, std::vector<JournalEntry>{InSlot(kFirst, 3)});
    EXPECT_EQ(contents.skipped, 0);
}

// Journals no copy of the program writes: each is read in one pass over the file, within a
// memory limit, and every whole record after the damage is found.
struct HostileJournal {
    const char* name;
    // A function rather than a string, so that files of megabytes are built when their test runs
    // and not when the cases are registered.
    std::function<std::string()> bytes;
    std::string told;  // the entries' students and the records skipped
};
void PrintTo(const HostileJournal& row, std::ostream* out) {
    *out << row.name;
}

// `count` copies of a record's start that claims `length` bytes, and nothing more.
std::string Headers(size_t count, std::uint32_t length) {
    // Each header is 8 bytes, so 2^18 of them fill 2 MiB. With 1 MiB claimed, about 131,000 have
    // their whole claim inside the file, and a checksum over each claim in turn would go through
    // some 128 GiB.
    std::string header = "CTJ\x01";
    for (int i = 0; i < 4; ++i) {
        header.push_back(static_cast<char>(length >> (8 * i)));
    }
    std::string bytes;
    bytes.reserve(count * header.size());
    for (size_t i = 0; i < count; ++i) {
        bytes += header;
    }
    return bytes;
}

constexpr std::size_t kReaderMemory = std::size_t{128} << 20;

std::string Told(const JournalContents& contents) {
    std::string told;
    for (const JournalEntry& entry : contents.entries) {
        told += entry.student + " q" + std::to_string(entry.question) + "; ";
    }
    return told + "skipped " + std::to_string(contents.skipped);
}

class HostileJournals : public testing::TestWithParam<HostileJournal> {};

TEST_P(HostileJournals, AreReadInOnePassWithinBoundedMemory) {
    if (!kCanLimitMemory) {
        GTEST_SKIP() << "this build cannot hold a child process to a memory limit";
    }
    ScriptedHost host;
    host.WriteFile(std::string(kJournalFileName), GetParam().bytes());
    const LimitedRun run = RunWithMemoryLimit(kReaderMemory, [&] {
        JournalContents contents;
        std::string error;
        // A failed read returns its message, so the comparison below shows the reason.
        return ReadAnswerJournal(host.dir, contents, error) ? Told(contents) : error;
    });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.told, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileJournals,
    testing::Values(
        // Each header claims a megabyte that the headers after it fill.
        HostileJournal{"RepeatedHeadersOfAMegabyte",
                       [] { return kFirstRecord + Headers(1 << 18, 0x100000) + kOtherRecord; },
                       "Иванов Петр q1; Сидорова; Анна q1; skipped 1"},
        HostileJournal{"RepeatedHeadersToTheEnd", [] { return Headers(1 << 18, 0x100000); },
                       "skipped 1"},
        HostileJournal{"HugeLengths",
                       [] {
                           // With 12 bytes of mark, length and checksum added, 0xFFFFFFFF wraps to
                           // 11 in 32 bits and would pass for a tiny record; 0x7FFFFFFF is the
                           // largest signed 32-bit value and overflows there. Each run of 1000
                           // headers counts as one skipped stretch.
                           return Headers(1000, 0xFFFFFFFF) + kFirstRecord +
                                  Headers(1000, 0x7FFFFFFF) + kSecondRecord;
                       },
                       "Иванов Петр q1; Иванов Петр q2; skipped 2"},
        // Records inside the stretch a torn one claims are still found.
        HostileJournal{"WholeRecordsInsideAClaimedMegabyte",
                       [] {
                           // The lone header claims 1048576 bytes, but the file has about 560,000,
                           // so the claim covers the records that follow and runs past the end.
                           std::string bytes = Headers(1, 0x100000) + kFirstRecord;
                           for (int i = 0; i < 5000; ++i) {
                               bytes += kOtherRecord;
                           }
                           // Losing 3 bytes spoils the checksum of the last record, which leaves
                           // 4999 whole ones. The two skipped stretches are the lone header and
                           // this tail.
                           return bytes.substr(0, bytes.size() - 3);
                       },
                       [] {
                           std::string told = "Иванов Петр q1; ";
                           for (int i = 0; i < 4999; ++i) {
                               told += "Сидорова; Анна q1; ";
                           }
                           return told + "skipped 2";
                       }()}),
    [](const testing::TestParamInfo<HostileJournal>& info) {
        return std::string(info.param.name);
    });

TEST(LargeJournal, IsRefusedWithAMessageAndNeverRead) {
    if (!kCanLimitMemory) {
        GTEST_SKIP() << "this build cannot hold a child process to a memory limit";
    }
    ScriptedHost host;
    const std::filesystem::path file = host.dir / std::string(kJournalFileName);
    // A whole record stands at the start, so a reader that took the file in spite of its size
    // would have an entry to tell.
    host.WriteFile(std::string(kJournalFileName), kFirstRecord);
    std::error_code error;
    // 2^40 is the 1099511627776 that the message repeats. The form with an error code lets a file
    // system that refuses the size lead to a skip instead of an exception.
    std::filesystem::resize_file(file, std::uintmax_t{1} << 40, error);  // sparse: a terabyte
    if (error) {
        GTEST_SKIP() << "this folder takes no sparse file of a terabyte: " << error.message();
    }
    const LimitedRun run = RunWithMemoryLimit(kReaderMemory, [&] {
        JournalContents contents;
        std::string message;
        return ReadAnswerJournal(host.dir, contents, message) ? Told(contents) : message;
    });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.told, "Не удалось прочитать журнал ответов " + Utf8FromPath(file) +
                            ": файл больше 1 ГБ (1099511627776 байт), а журнал ответов таким не "
                            "бывает. Это не журнал программы или он испорчен; уберите его из "
                            "папки класса, и программа начнёт новый.");
}

}  // namespace
