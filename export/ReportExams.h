#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "export/ClassReport.h"

// The exams of a class report as the journal's entries are read (export/ClassReport.h): each
// exam a row of the report and a few small numbers beside it, its texts kept once, so that a
// journal of millions of answers fits in little memory. Only the class report uses it.

// What an exam's entries tell beyond its row.
struct ExamExtras {
    TextId keyId = 0;
    TextId computer = 0;
    std::uint32_t keys = 0;  // the right answers it was judged by: ReportExams::keyRows
    std::uint8_t lastQuestion = 0;
    // Per question, from the question shown to the answer or time-out, and its time limit:
    // kNoSeconds while none is known, kLargeSeconds when ReportExams::large holds them.
    std::array<std::uint16_t, kReportQuestions> seconds;
    std::array<std::uint16_t, kReportQuestions> limits;
    double lastStamp = 0;
};

inline constexpr std::uint16_t kNoSeconds = 0xFFFF;
inline constexpr std::uint16_t kLargeSeconds = 0xFFFE;

using KeyRow = std::array<TextId, kReportQuestions>;

struct ReportExams {
    std::shared_ptr<ReportTexts> texts = std::make_shared<ReportTexts>();
    std::shared_ptr<std::vector<StudentRow>> rows = std::make_shared<std::vector<StudentRow>>();
    std::vector<ExamExtras> extras;  // one for each row
    std::vector<KeyRow> keyRows{KeyRow{}};
    std::map<KeyRow, std::uint32_t> keyRowIds{{KeyRow{}, 0}};
    // The seconds and limit of (exam * 10 + question) where they do not fit 16 bits.
    std::unordered_map<std::uint64_t, std::pair<int, int>> large;
    // Open addressing over the rows: the exam that each key's entries go to, plus one; 0: none.
    std::vector<std::uint32_t> open;
    std::size_t opened = 0;
    int ignored = 0;
    double since = 0;

    void Take(const JournalEntry& entry);

    std::optional<int> Seconds(std::size_t exam, std::size_t q) const;
    int Limit(std::size_t exam, std::size_t q) const;
    TextId Key(std::size_t exam, std::size_t q) const { return keyRows[extras[exam].keys][q]; }
};
