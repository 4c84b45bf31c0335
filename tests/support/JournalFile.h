#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "storage/AnswerJournal.h"

// The answer journal's bytes that copies of the program leave for these entries: each exam
// (one student in one protocol slot) its answers in order, and, for a slot above 0, the
// marking that names it after its exam's last answer.
inline std::string JournalBytes(const std::vector<JournalEntry>& entries) {
    std::map<std::pair<int, std::string>, std::uint64_t> exams;
    std::map<std::uint64_t, size_t> lastAnswer;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto key = std::make_pair(entries[i].slot, entries[i].student);
        const std::uint64_t exam = exams.emplace(key, exams.size() + 1).first->second;
        lastAnswer[exam] = i;
    }
    std::string bytes;
    for (size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& entry = entries[i];
        const std::uint64_t exam = exams.at({entry.slot, entry.student});
        bytes += EncodeAnswerRecord(exam, entry);
        if (entry.slot > 0 && lastAnswer.at(exam) == i) {
            bytes += EncodeMarkingRecord(exam, entry.slot, entry.stamp);
        }
    }
    return bytes;
}
