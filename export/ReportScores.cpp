#include "export/ReportScores.h"

#include <cmath>

namespace {

// n times the sum of squares of the deviations from the mean: n * sum(x^2) - (sum x)^2.
double Spread(double n, double sum, double sumSquares) {
    return n * sumSquares - sum * sum;
}

// The score halfway along the students ranked by score.
double MedianScore(const std::array<double, kReportQuestions + 1>& byScore, double students) {
    const auto at = [&](double place) {  // the score at a place counted from 0
        double passed = 0;
        for (std::size_t score = 0; score < byScore.size(); ++score) {
            passed += byScore[score];
            if (place < passed) {
                return static_cast<double>(score);
            }
        }
        return static_cast<double>(kReportQuestions);
    };
    return (at(std::floor((students - 1) / 2)) + at(std::ceil((students - 1) / 2))) / 2;
}

}  // namespace

void ScoreSums::Add(const StudentRow& row) {
    students_ += 1;
    sum_ += row.right;
    sumSquares_ += static_cast<double>(row.right) * row.right;
    byScore_[static_cast<std::size_t>(row.right)] += 1;
    for (std::size_t q = 0; q < kReportQuestions; ++q) {
        if (row.cells[q].outcome == Outcome::Right) {
            right_[q] += 1;
            rightScores_[q] += row.right;
        }
    }
}

std::optional<ScoreFigures> ScoreSums::Figures() const {
    if (students_ < kFewestForScores) {
        return std::nullopt;
    }
    const double n = students_;
    ScoreFigures figures;
    figures.mean = sum_ / n;
    figures.median = MedianScore(byScore_, n);
    const double variance = Spread(n, sum_, sumSquares_) / (n * n);
    figures.sd = std::sqrt(variance);
    if (variance > 0) {
        double itemVariances = 0;
        for (const double right : right_) {
            itemVariances += (right / n) * (1 - right / n);
        }
        constexpr double k = kReportQuestions;
        figures.reliability = k / (k - 1) * (1 - itemVariances / variance);
        figures.sem = figures.sd * std::sqrt(1 - *figures.reliability);
    }
    return figures;
}

void ScoreSums::AddQuestionFigures(std::size_t q, QuestionFigures& figures) const {
    if (students_ < kFewestForScores) {
        return;
    }
    const double n = students_;
    const double p = right_[q] / n;
    figures.sd = std::sqrt(p * (1 - p));
    // The rest of a student's test is the score less this question: its sums follow from the
    // scores' (a right answer squared is itself).
    const double item = right_[q];
    const double rest = sum_ - item;
    const double restSquares = sumSquares_ - 2 * rightScores_[q] + item;
    const double itemTimesRest = rightScores_[q] - item;
    const double itemSpread = Spread(n, item, item);
    const double restSpread = Spread(n, rest, restSquares);
    if (itemSpread > 0 && restSpread > 0) {
        figures.itemRest =
            (n * itemTimesRest - item * rest) / std::sqrt(itemSpread) / std::sqrt(restSpread);
    }
}
