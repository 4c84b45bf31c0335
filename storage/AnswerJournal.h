#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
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
// (kind 2): the protocol slot of the exam's result (4 bytes) and the date-time. Numbers are
// little-endian. A reader skips bytes after the fields it knows and records of kinds it does
// not know. A record torn by a kill or a full disk does not check and is skipped: the reader
// finds the next record's mark after it.
//
// An exam's answers are written before its result has a slot: the marking record names the
// slot once the protocol holds the result. Answers of an exam never marked have slot 0.

inline constexpr std::string_view kJournalFileName = "Answers.DAT";

// What the exam keeps for the journal between its handlers.
struct ExamJournal {
    std::uint64_t exam = 0;  // the id of the exam on screen; 0 before the first question
    double shownAt = 0;      // when the question on screen was shown (OLE date)
    int limitSeconds = 0;    // its time limit
    std::string keyId;       // the answer key it is judged by
    std::string failure;     // why an entry of this exam could not be written; empty: none
};

// A new exam's id: no two copies of the program pick the same one.
std::uint64_t NewExamId();

// The id of an answer key: the same for every answer judged by the same ten stored answers.
std::string KeyIdOf(const AnswerList& answers);

// The bytes of one record.
std::string EncodeAnswerRecord(std::uint64_t exam, const JournalEntry& entry);
std::string EncodeMarkingRecord(std::uint64_t exam, int slot, double stamp);

// Appends one record to the journal of `folder`, made when missing, under the file's exclusive
// lock, synced before it is told done. The file is opened as the data files are: a link, a FIFO,
// a device or a folder in its place is refused. On false `error` says why, and no piece of the
// record stays where the disk did not take it all.
[[nodiscard]] bool AppendToJournal(const std::filesystem::path& folder, std::string_view record,
                                   std::string& error,
                                   std::chrono::milliseconds patience = std::chrono::seconds(10));

struct JournalContents {
    std::vector<JournalEntry> entries;  // every answer, in the order written
    int skipped = 0;                    // torn or damaged records that were left out
    bool noJournalFile = false;         // the folder holds no journal: no answers yet
};

// The entries of the journal's bytes, each with the slot that its exam's last marking named.
JournalContents DecodeAnswerJournal(std::string_view bytes);

// Reads the journal of `folder` under its shared lock; a folder without one is an empty journal,
// and no file is made there. False, with the user's message in `error`, when it cannot be read.
[[nodiscard]] bool ReadAnswerJournal(const std::filesystem::path& folder, JournalContents& journal,
                                     std::string& error);
