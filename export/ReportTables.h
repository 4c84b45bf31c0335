#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "export/ClassReport.h"

// The pieces of a test's section of the class report's page (export/ReportHtml.h): its
// figures, the table of its questions, the grid of its students and the sittings apart.

// The page as it is made, handed on in pieces: a class of any size is never held whole.
class ReportPage {
  public:
    explicit ReportPage(const std::function<void(std::string_view)>& put) : put_(put) {}
    ~ReportPage() { put_(text_); }
    ReportPage(const ReportPage&) = delete;
    ReportPage& operator=(const ReportPage&) = delete;

    ReportPage& operator+=(std::string_view text) {
        text_ += text;
        if (text_.size() >= kPieceBytes) {
            put_(text_);
            text_.clear();
        }
        return *this;
    }

  private:
    static constexpr size_t kPieceBytes = 1 << 16;
    const std::function<void(std::string_view)>& put_;
    std::string text_;
};

std::string Dash();
// "1 ученик", "3 ученика", "7 учеников".
std::string Students(int n);
std::string DateOf(double stamp);
std::string OrDash(const std::optional<double>& value, int decimals);
// "ответы от 31.12.2026", "ответы с 30.12.2026 по 31.12.2026".
std::string Period(const TestReport& test);

// The right answers of a sitting by `key` (the answers pressed that are its answers), and the
// mark that they make.
int RightBy(const ReportData& report, const StudentRow& row,
            const std::array<std::string, kReportQuestions>& key);
int MarkBy(const ReportData& report, const StudentRow& row,
           const std::array<std::string, kReportQuestions>& key);

// The test's figures of the students' scores, or why they are left out.
std::string ScoreStats(const TestReport& test);
std::string QuestionsTable(const TestReport& test);
// What the key's correction after the test changed, and how the report shows it; empty when
// it was not corrected.
std::string CorrectedKeyNote(const TestReport& test);
void Grid(const ReportData& report, const TestReport& test, ReportPage& page);
// The marks that students were shown but that never reached the protocol, and why.
std::string UnrecordedMarks(const TestReport& test);
// The sittings ended before their mark, which enter no figure.
void UnfinishedSittings(const TestReport& test, ReportPage& page);
