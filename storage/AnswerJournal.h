#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/JournalEntry.h"
#include "storage/Storage.h"

// The answer journal Answers.DAT of the class folder: every answer given, appended at the
// moment it is given, by every copy of the program that works in the folder. The three data
// files of slots know nothing of it, and earlier versions of the program leave it alone.
//
// The file is a sequence of records, each self-delimiting and checked:
//
//   "CTJ\x01"         4 bytes, the mark of a record's start
//   length n          4 bytes, unsigned little-endian: the bytes of the body
//   body              n bytes
//   CRC-32            4 bytes, little-endian, of the mark, the length and the body
//
// Body: a kind byte and the exam's id (8 bytes), then for an answer (kind 1): the question (1
// byte), the student, the answer, the right answer (texts: a 2-byte count, then UTF-8), a byte
// of flags (1: right, 2: the time ran out), the seconds and the limit (4 bytes each, signed),
// the date-time (an 8-byte OLE date), the computer and the key's id (texts); for a marking
// (kind 2): the protocol slot of the exam's result (4 bytes) and the date-time; for a coming
// mark (kind 3): the student and the mark (texts) and the completion time that the protocol's
// slot is given (an 8-byte OLE date). Numbers are little-endian. A reader skips bytes after the
// fields it knows and records of kinds it does not know. A record torn by a kill or a full disk
// does not check and is skipped: the reader finds the next record's mark after it.
//
// An exam's answers are written before its result has a slot. The mark goes in three steps:
// the coming mark, then the protocol, then the marking record that names the slot. An exam
// stopped after the first step is tied to the slot that holds its student, mark and time, when
// the protocol does; otherwise its mark was shown but never recorded. Answers of an exam never
// marked have slot 0.

inline constexpr std::string_view kJournalFileName = "Answers.DAT";

// A new exam's id: no two copies of the program pick the same one.
std::uint64_t NewExamId();

// The id of an answer key: the same for every answer judged by the same ten stored answers.
std::string KeyIdOf(const AnswerList& answers);

// What the record of a coming mark tells: what the protocol's slot is about to hold.
struct MarkIntent {
    std::string student;
    std::string grade;
    double stamp = 0;  // the completion time of the result (OLE date)
};

// The bytes of one record.
std::string EncodeAnswerRecord(std::uint64_t exam, const JournalEntry& entry);
std::string EncodeMarkingRecord(std::uint64_t exam, int slot, double stamp);
std::string EncodeMarkIntentRecord(std::uint64_t exam, const MarkIntent& intent);

// Appends one record to the journal of `folder`, made when missing, under the file's exclusive
// lock, synced before it is told done. The file is opened as the data files are: a link, a FIFO,
// a device or a folder in its place is refused. On false `error` says why, and no piece of the
// record stays where the disk did not take it all.
[[nodiscard]] bool AppendToJournal(const std::filesystem::path& folder, std::string_view record,
                                   std::string& error,
                                   std::chrono::milliseconds patience = std::chrono::seconds(10));

// The journal's path in `folder`: its entry as listed, in whatever letter case, or where it is
// to be made. An exam looks it up once (under Wine the lookup costs half as much as the synced
// append itself) and appends at it with AppendToJournalAt, which checks the file at every
// append all the same.
std::filesystem::path JournalPath(const std::filesystem::path& folder);
// AppendToJournal, into the journal at `journal` (JournalPath).
[[nodiscard]] bool AppendToJournalAt(const std::filesystem::path& journal, std::string_view record,
                                     std::string& error,
                                     std::chrono::milliseconds patience = std::chrono::seconds(10));

struct JournalContents {
    std::vector<JournalEntry> entries;  // every answer, in the order written
    int skipped = 0;                    // torn or damaged records that were left out
    bool noJournalFile = false;         // the folder holds no journal: no answers yet
};

// The protocol slot that holds the result a coming mark announced; 0 when none does.
using ResultSlotFinder = std::function<int(const MarkIntent&)>;
// Takes each answer of the journal in turn.
using JournalEntryVisitor = std::function<void(const JournalEntry&)>;

// The largest journal a reader takes: far beyond the answers of any school's years.
inline constexpr std::uint64_t kLargestJournal = std::uint64_t{1} << 30;

// The entries of the journal's bytes, each with the slot that its exam's last marking named,
// or that `findSlot` finds for its coming mark.
JournalContents DecodeAnswerJournal(std::string_view bytes, const ResultSlotFinder& findSlot = {});

// Reads the journal of `folder` under its shared lock; a folder without one is an empty journal,
// and no file is made there. False, with the user's message in `error`, when it cannot be read
// or is larger than kLargestJournal.
[[nodiscard]] bool ReadAnswerJournal(const std::filesystem::path& folder, JournalContents& journal,
                                     std::string& error, const ResultSlotFinder& findSlot = {});

// The same, handing each entry to `visit` as it is read instead of keeping it, so that a
// journal of any length takes little memory; `journal.entries` stays empty.
[[nodiscard]] bool ReadAnswerJournal(const std::filesystem::path& folder,
                                     const ResultSlotFinder& findSlot,
                                     const JournalEntryVisitor& visit, JournalContents& journal,
                                     std::string& error);
