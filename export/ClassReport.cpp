#include "export/ClassReport.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

namespace {

// Weighted counts are sums of thirds: compared with room for rounding.
constexpr double kEpsilon = 1e-9;

// An exam being read from the journal, with what its entries tell beyond the row.
struct Exam {
    StudentRow row;
    std::string keyId;
    int lastQuestion = 0;
    size_t order = 0;  // where its first entry stands in the journal
    std::array<std::string, kReportQuestions> keys;
    std::array<std::optional<int>, kReportQuestions> seconds;
    std::array<int, kReportQuestions> limits{};
    double lastStamp = 0;
};

void TakeEntry(Exam& exam, const JournalEntry& entry) {
    const size_t q = static_cast<size_t>(entry.question - 1);
    QuestionCell& cell = exam.row.cells[q];
    if (entry.timedOut) {
        cell.timedOut = true;
        if (cell.outcome == Outcome::NotShown) {
            cell.outcome = Outcome::TimedOut;
        }
    } else {
        cell.outcome = entry.right ? Outcome::Right : Outcome::Wrong;
        cell.answer = entry.answer;
    }
    if (!entry.timedOut || !exam.seconds[q]) {
        exam.seconds[q] = entry.seconds;
        exam.limits[q] = entry.limitSeconds;
    }
    if (!entry.rightAnswer.empty()) {
        exam.keys[q] = entry.rightAnswer;
    }
    exam.lastQuestion = entry.question;
    if (entry.stamp > 0) {
        exam.row.firstStamp = exam.row.firstStamp > 0 ? exam.row.firstStamp : entry.stamp;
        exam.lastStamp = std::max(exam.lastStamp, entry.stamp);
    }
}

}  // namespace

struct ClassReportMaker::Exams {
    using ExamKey = std::tuple<std::string, int, std::string, std::string>;
    std::vector<Exam> exams;
    std::map<ExamKey, size_t> open;
    int ignored = 0;
    double since = 0;
};

ClassReportMaker::ClassReportMaker() : exams_(std::make_unique<Exams>()) {}
ClassReportMaker::~ClassReportMaker() = default;

void ClassReportMaker::Take(const JournalEntry& entry) {
    Exams& all = *exams_;
    if (entry.question < 1 || entry.question > kReportQuestions) {
        ++all.ignored;
        return;
    }
    if (entry.stamp > 0 && (all.since == 0 || entry.stamp < all.since)) {
        all.since = entry.stamp;
    }
    const Exams::ExamKey key{entry.keyId, entry.slot, entry.student, entry.computer};
    const auto found = all.open.find(key);
    // Questions come in order: one before the last seen starts the next exam.
    if (found == all.open.end() || entry.question < all.exams[found->second].lastQuestion) {
        Exam exam;
        exam.row.slot = entry.slot;
        exam.row.student = entry.student;
        exam.row.computer = entry.computer;
        exam.keyId = entry.keyId;
        exam.order = all.exams.size();
        all.open[key] = all.exams.size();
        all.exams.push_back(std::move(exam));
    }
    Exam& exam = all.exams[all.open[key]];
    if (!entry.unrecordedMark.empty()) {
        exam.row.unrecordedMark = entry.unrecordedMark;
    }
    TakeEntry(exam, entry);
}

namespace {

// Gives each exam the mark of its protocol slot, when that slot holds its student's result;
// gives back the results that no exam took.
std::vector<ProtocolResult> FindMarks(std::vector<Exam>& exams,
                                      const std::vector<ProtocolResult>& protocol) {
    std::map<int, const ProtocolResult*> bySlot;
    for (const ProtocolResult& result : protocol) {
        bySlot[result.slot] = &result;
    }
    std::vector<bool> taken(protocol.size(), false);
    for (Exam& exam : exams) {
        const auto found = bySlot.find(exam.row.slot);
        if (exam.row.slot <= 0 || found == bySlot.end() || found->second->damaged ||
            !SameStudent(exam.row.student, found->second->record.Student.value_or(""))) {
            exam.row.slot = 0;
            continue;
        }
        const std::string& grade = found->second->record.Grade;
        exam.row.grade = grade;
        if (grade.size() == 1 && grade[0] >= '1' && grade[0] <= '5') {
            exam.row.mark = grade[0] - '0';
        }
        taken[static_cast<size_t>(found->second - protocol.data())] = true;
    }
    std::vector<ProtocolResult> left;
    for (size_t i = 0; i < protocol.size(); ++i) {
        if (!taken[i]) {
            left.push_back(protocol[i]);
        }
    }
    return left;
}

std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The share of each student in the strongest and the weakest third, by right answers: the
// first n/3 and the last n/3 places of the ranking, a run of equal counts sharing its places.
struct Thirds {
    std::vector<double> strongest;
    std::vector<double> weakest;
    double size = 0;
};

Thirds ThirdsOf(const std::vector<Exam*>& exams) {
    const size_t n = exams.size();
    Thirds thirds{std::vector<double>(n, 0), std::vector<double>(n, 0), n / 3.0};
    std::vector<size_t> ranked(n);
    std::iota(ranked.begin(), ranked.end(), 0);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](size_t a, size_t b) { return exams[a]->row.right > exams[b]->row.right; });
    const double weakStart = static_cast<double>(n) - thirds.size;
    for (size_t begin = 0; begin < n;) {
        size_t end = begin;
        while (end < n && exams[ranked[end]]->row.right == exams[ranked[begin]]->row.right) {
            ++end;
        }
        const double a = static_cast<double>(begin);
        const double b = static_cast<double>(end);
        const double run = b - a;
        const double strong = std::max(0.0, std::min(b, thirds.size) - a) / run;
        const double weak = std::max(0.0, b - std::max(a, weakStart)) / run;
        for (size_t i = begin; i < end; ++i) {
            thirds.strongest[ranked[i]] = strong;
            thirds.weakest[ranked[i]] = weak;
        }
        begin = end;
    }
    return thirds;
}

// The answer of the question that most of the test's entries were judged by.
std::string KeyOf(const std::vector<Exam*>& exams, size_t q) {
    std::map<std::string, int> counts;
    std::string key;
    int most = 0;
    for (const Exam* exam : exams) {
        if (exam->row.cells[q].outcome == Outcome::NotShown) {
            continue;
        }
        const int count = ++counts[exam->keys[q]];
        if (count > most) {
            most = count;
            key = exam->keys[q];
        }
    }
    return key;
}

void StrongestChoice(const std::vector<Exam*>& exams, const Thirds& thirds, size_t q,
                     QuestionFigures& figures) {
    if (exams.size() < static_cast<size_t>(kFewestForKeyFlag)) {
        return;
    }
    double keyWeight = 0;
    std::map<std::string, double> wrongWeights;
    for (size_t i = 0; i < exams.size(); ++i) {
        const QuestionCell& cell = exams[i]->row.cells[q];
        if (cell.outcome == Outcome::Right) {
            keyWeight += thirds.strongest[i];
        } else if (cell.outcome == Outcome::Wrong) {
            wrongWeights[cell.answer] += thirds.strongest[i];
        }
    }
    for (const auto& [answer, weight] : wrongWeights) {
        if (weight > keyWeight + kEpsilon &&
            (figures.strongChoice.empty() || weight > wrongWeights[figures.strongChoice])) {
            figures.strongChoice = answer;
        }
    }
    if (!figures.strongChoice.empty()) {
        figures.flags.push_back(Flag::KeyMayBeWrong);
    }
}

QuestionFigures FiguresOf(const std::vector<Exam*>& exams, const Thirds& thirds, size_t q) {
    QuestionFigures figures;
    figures.key = KeyOf(exams, q);
    std::map<std::string, int> chosen;
    std::vector<double> seconds;
    std::vector<double> limits;
    double strongRight = 0;
    double weakRight = 0;
    for (size_t i = 0; i < exams.size(); ++i) {
        const QuestionCell& cell = exams[i]->row.cells[q];
        if (cell.outcome == Outcome::NotShown) {
            continue;
        }
        ++figures.shown;
        figures.timedOut += cell.timedOut ? 1 : 0;
        if (cell.outcome == Outcome::Right) {
            ++figures.right;
            strongRight += thirds.strongest[i];
            weakRight += thirds.weakest[i];
        }
        if (cell.outcome == Outcome::Right || cell.outcome == Outcome::Wrong) {
            ++chosen[cell.answer];
        }
        if (exams[i]->seconds[q]) {
            seconds.push_back(*exams[i]->seconds[q]);
            limits.push_back(exams[i]->limits[q]);
        }
    }
    const int students = static_cast<int>(exams.size());
    figures.shareRight = students > 0 ? static_cast<double>(figures.right) / students : 0;
    for (const auto& [answer, count] : chosen) {
        figures.answers.push_back({answer, count});
    }
    std::stable_sort(figures.answers.begin(), figures.answers.end(),
                     [](const AnswerCount& a, const AnswerCount& b) { return a.count > b.count; });
    figures.medianSeconds = Median(seconds);
    figures.medianLimit = Median(limits);
    if (students >= kFewestForDiscrimination) {
        figures.discrimination = (strongRight - weakRight) / thirds.size;
    }
    StrongestChoice(exams, thirds, q, figures);
    if (figures.shown >= kFewestForFlags && figures.timedOut * 2 > figures.shown) {
        figures.flags.push_back(Flag::MostRanOutOfTime);
    }
    if (students >= kFewestForFlags && figures.right == students) {
        figures.flags.push_back(Flag::EveryoneRight);
    }
    if (students >= kFewestForFlags && figures.right == 0) {
        figures.flags.push_back(Flag::NoOneRight);
    }
    return figures;
}

TestReport TestOf(const std::vector<Exam*>& exams) {
    TestReport test;
    test.keyId = exams.front()->keyId;
    std::vector<double> marks;
    for (const Exam* exam : exams) {
        if (exam->row.mark) {
            ++test.marks[static_cast<size_t>(*exam->row.mark)];
            marks.push_back(*exam->row.mark);
        }
        if (exam->row.firstStamp > 0) {
            test.firstStamp = test.firstStamp > 0 ? std::min(test.firstStamp, exam->row.firstStamp)
                                                  : exam->row.firstStamp;
        }
        test.lastStamp = std::max(test.lastStamp, exam->lastStamp);
    }
    test.marked = static_cast<int>(marks.size());
    if (!marks.empty()) {
        test.meanMark = std::accumulate(marks.begin(), marks.end(), 0.0) / marks.size();
        test.medianMark = Median(marks);
    }
    const Thirds thirds = ThirdsOf(exams);
    for (size_t q = 0; q < kReportQuestions; ++q) {
        test.questions[q] = FiguresOf(exams, thirds, q);
    }
    // The figures are made: the rows move into the report rather than stand there twice.
    test.students.reserve(exams.size());
    for (Exam* exam : exams) {
        test.students.push_back(std::move(exam->row));
    }
    return test;
}

}  // namespace

ReportData ClassReportMaker::Make(const std::vector<ProtocolResult>& protocol) {
    ReportData report;
    std::vector<Exam>& exams = exams_->exams;
    report.entriesIgnored = exams_->ignored;
    report.journalSince = exams_->since;
    exams_->open.clear();
    for (Exam& exam : exams) {
        exam.row.right = static_cast<int>(
            std::count_if(exam.row.cells.begin(), exam.row.cells.end(),
                          [](const QuestionCell& cell) { return cell.outcome == Outcome::Right; }));
        report.unrecordedMarks += exam.row.unrecordedMark.empty() ? 0 : 1;
    }
    report.withoutAnswers = FindMarks(exams, protocol);
    // The order of the protocol; exams without a result after them, as the journal has them.
    std::vector<Exam*> ordered;
    for (Exam& exam : exams) {
        ordered.push_back(&exam);
    }
    const auto place = [](const Exam* exam) {
        return exam->row.slot > 0 ? exam->row.slot : std::numeric_limits<int>::max();
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Exam* a, const Exam* b) { return place(a) < place(b); });
    std::vector<std::string> keyOrder;
    std::map<std::string, std::vector<Exam*>> byKey;
    for (Exam* exam : ordered) {
        if (byKey.find(exam->keyId) == byKey.end()) {
            keyOrder.push_back(exam->keyId);
        }
        byKey[exam->keyId].push_back(exam);
    }
    for (const std::string& keyId : keyOrder) {
        report.tests.push_back(TestOf(byKey[keyId]));
    }
    return report;
}

ReportData MakeClassReport(const std::vector<JournalEntry>& journal,
                           const std::vector<ProtocolResult>& protocol) {
    ClassReportMaker maker;
    for (const JournalEntry& entry : journal) {
        maker.Take(entry);
    }
    return maker.Make(protocol);
}
