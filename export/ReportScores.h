#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "export/ClassReport.h"

// The figures of a test's raw scores and of its questions as item analysis gives them
// (export/ClassReport.h: ScoreFigures, QuestionFigures::sd and itemRest), made from a few sums
// over the counted sittings, so that a class of any size takes no more room.
class ScoreSums {
  public:
    void Add(const StudentRow& row);

    // From kFewestForScores students.
    std::optional<ScoreFigures> Figures() const;
    // Sets the question's SD and item-rest correlation, from kFewestForScores students.
    void AddQuestionFigures(std::size_t q, QuestionFigures& figures) const;

  private:
    double students_ = 0;
    double sum_ = 0;         // of the scores
    double sumSquares_ = 0;  // of the scores squared
    std::array<double, kReportQuestions + 1> byScore_{};
    std::array<double, kReportQuestions> right_{};
    std::array<double, kReportQuestions> rightScores_{};  // the scores of those right on it
};
