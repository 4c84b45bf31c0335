/*
 * Builds the class report from journal entries and protocol results. Entries are gathered into one
 * row per exam; Make then counts right answers, settles sittings, matches rows to protocol marks,
 * groups them by answer key and computes each test's figures. The steps refer to exams by row
 * index, so the rows are rearranged only once the last figure is made. The report's spans point
 * into rows that it shares with the maker. Make empties its working data on the way, so a maker
 * serves one report.
 */
#include "export/ClassReport.h"

#include "export/ReportExams.h"
#include "export/ReportScores.h"
#include "export/ReportSittings.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace {

// Weighted counts are sums of thirds: compared with room for rounding.
constexpr double kEpsilon = 1e-9;

// Gives each exam the mark of its protocol slot, when that slot holds its student's result;
// gives back the results that no exam took.
std::vector<ProtocolResult> FindMarks(std::vector<StudentRow>& rows, ReportTexts& texts,
                                      const std::vector<ProtocolResult>& protocol) {
    // Points into `protocol`, so that the distance from its start gives back a result's index
    // below. If two results had one slot, the later would win.
    std::map<int, const ProtocolResult*> bySlot;
    for (const ProtocolResult& result : protocol) {
        bySlot[result.slot] = &result;
    }
    std::vector<bool> taken(protocol.size(), false);
    for (StudentRow& row : rows) {
        const auto found = bySlot.find(row.slot);
        // The slot alone is not enough: the result there must be undamaged and carry the same
        // student. Otherwise the row's slot becomes 0, which Make later sorts behind the exams
        // with results.
        if (row.slot <= 0 || found == bySlot.end() || found->second->damaged ||
            !SameStudent(std::string(row.student), found->second->record.Student.value_or(""))) {
            row.slot = 0;
            continue;
        }
        const std::string& grade = found->second->record.Grade;
        row.grade = texts.Text(texts.Id(grade));
        // Only a single digit from 1 to 5 becomes a number. A grade such as "4+" is kept as text
        // but enters neither the mean nor the counts of marks.
        if (grade.size() == 1 && grade[0] >= '1' && grade[0] <= '5') {
            row.mark = grade[0] - '0';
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

// Works on its own copy, since it sorts. An even count takes the mean of the middle two: 3, 5, 8,
// 10 gives 6.5.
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

// With four students scoring 9, 7, 7, 2 a third is 1.33 places. The first has weight 1 in the
// strongest third, and the tied pair share the remaining 0.33, about 0.17 each; the weakest third
// mirrors this. Each third's weights thus add up to its size, whatever the ties.
Thirds ThirdsOf(const ReportExams& all, const Exams& exams) {
    const std::vector<StudentRow>& rows = *all.rows;
    const size_t n = exams.size();
    Thirds thirds{std::vector<double>(n, 0), std::vector<double>(n, 0), n / 3.0};
    // Holds positions within `exams`, not row indices, so the weights run parallel to `exams` and
    // callers read both with the same i.
    std::vector<size_t> ranked(n);
    std::iota(ranked.begin(), ranked.end(), 0);
    std::stable_sort(ranked.begin(), ranked.end(), [&](size_t a, size_t b) {
        return rows[exams[a]].right > rows[exams[b]].right;
    });
    const double weakStart = static_cast<double>(n) - thirds.size;
    for (size_t begin = 0; begin < n;) {
        size_t end = begin;
        while (end < n && rows[exams[ranked[end]]].right == rows[exams[ranked[begin]]].right) {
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
std::string KeyOf(const ReportExams& all, const Exams& exams, size_t q) {
    std::map<TextId, int> counts;
    TextId key = 0;
    int most = 0;
    for (const std::uint32_t exam : exams) {
        if ((*all.rows)[exam].cells[q].outcome == Outcome::NotShown) {
            continue;
        }
        const TextId judged = all.Key(exam, q);
        const int count = ++counts[judged];
        // Strictly greater, so in a tie the key that reached the count first stays: judged by A,
        // B, B, A, the answer is B. If no one was shown the question, the id stays 0.
        if (count > most) {
            most = count;
            key = judged;
        }
    }
    return std::string(all.texts->Text(key));
}

// Sums the strongest third's weights for the key and for each wrong answer, and flags the question
// when a wrong one outweighs the key. If the two strongest of six students split between key and
// wrong answer, it is 1 against 1 and no flag. Time-outs count for neither side.
void StrongestChoice(const ReportExams& all, const Exams& exams, const Thirds& thirds, size_t q,
                     QuestionFigures& figures) {
    if (exams.size() < static_cast<size_t>(kFewestForKeyFlag)) {
        return;
    }
    double keyWeight = 0;
    std::map<TextId, double> weightsById;
    for (size_t i = 0; i < exams.size(); ++i) {
        const QuestionCell& cell = (*all.rows)[exams[i]].cells[q];
        if (cell.outcome == Outcome::Right) {
            keyWeight += thirds.strongest[i];
        } else if (cell.outcome == Outcome::Wrong) {
            weightsById[cell.answer] += thirds.strongest[i];
        }
    }
    // In the order of the answers' texts, so that a tie goes the same way whatever was read first.
    std::map<std::string, double> wrongWeights;
    for (const auto& [answer, weight] : weightsById) {
        wrongWeights[std::string(all.texts->Text(answer))] = weight;
    }
    for (const auto& [answer, weight] : wrongWeights) {
        // The margin keeps rounding in the fractional weights from turning a tie with the key into
        // a flag. The strongChoice looked up is already in the map, so the lookup inserts nothing
        // during the loop.
        if (weight > keyWeight + kEpsilon &&
            (figures.strongChoice.empty() || weight > wrongWeights[figures.strongChoice])) {
            figures.strongChoice = answer;
        }
    }
    if (!figures.strongChoice.empty()) {
        figures.flags.push_back(Flag::KeyMayBeWrong);
    }
}

// Counts are taken over the students who got to the question, but shareRight divides by all
// counted students: with 10 students, 8 shown and 6 right it is 0.6, not 0.75.
QuestionFigures FiguresOf(const ReportExams& all, const Exams& exams, const Thirds& thirds,
                          const ScoreSums& scores, size_t q) {
    QuestionFigures figures;
    figures.key = KeyOf(all, exams, q);
    std::map<TextId, int> chosenById;
    std::vector<double> seconds;
    std::vector<double> limits;
    double strongRight = 0;
    double weakRight = 0;
    for (size_t i = 0; i < exams.size(); ++i) {
        const QuestionCell& cell = (*all.rows)[exams[i]].cells[q];
        if (cell.outcome == Outcome::NotShown) {
            continue;
        }
        ++figures.shown;
        // Taken from the flag and not from the outcome, because a question that ran out of time
        // may still hold a later right or wrong answer.
        figures.timedOut += cell.timedOut ? 1 : 0;
        if (cell.outcome == Outcome::Right) {
            ++figures.right;
            strongRight += thirds.strongest[i];
            weakRight += thirds.weakest[i];
        }
        if (cell.outcome == Outcome::Right || cell.outcome == Outcome::Wrong) {
            ++chosenById[cell.answer];
        }
        // The limit is gathered only together with a time taken, so both medians cover the same
        // sittings.
        if (const std::optional<int> taken = all.Seconds(exams[i], q)) {
            seconds.push_back(*taken);
            limits.push_back(all.Limit(exams[i], q));
        }
    }
    // Keyed by text before the stable sort by count, so equally chosen answers stand in text
    // order: А 3, Б 5, В 3 becomes Б, А, В.
    std::map<std::string, int> chosen;
    for (const auto& [answer, count] : chosenById) {
        chosen[std::string(all.texts->Text(answer))] = count;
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
    // With nine students a third is 3; if 3 of the strongest and 1 of the weakest were right, the
    // index is (3 - 1) / 3, about 0.67. The minimum count also keeps the divisor at 1 or more.
    if (students >= kFewestForDiscrimination && figures.right > 0 && figures.right < students) {
        figures.discrimination = (strongRight - weakRight) / thirds.size;
    }
    scores.AddQuestionFigures(q, figures);
    StrongestChoice(all, exams, thirds, q, figures);
    // Exactly half is not enough: 2 of 4 raises no flag, 3 of 5 does.
    if (figures.shown >= kFewestForFlags && figures.timedOut * 2 > figures.shown) {
        figures.flags.push_back(Flag::MostRanOutOfTime);
    }
    if (students >= kFewestForFlags && figures.right == students) {
        figures.flags.push_back(Flag::EveryoneRight);
    }
    // Compared with all students and not with those shown, so a question that no one reached is
    // flagged too.
    if (students >= kFewestForFlags && figures.right == 0) {
        figures.flags.push_back(Flag::NoOneRight);
    }
    return figures;
}

// `exams` holds every sitting under the key and sets only the key and the time span; marks and
// figures come from `counted` alone. `exams` must not be empty, which Make ensures by creating a
// group only when it has an exam to add.
TestReport TestOf(const ReportExams& all, const Exams& exams, const Exams& counted) {
    TestReport test;
    test.keyId = std::string(all.texts->Text(all.extras[exams.front()].keyId));
    for (const std::uint32_t exam : exams) {
        const StudentRow& row = (*all.rows)[exam];
        // A stamp of 0 means no time known, so it must not win the minimum.
        if (row.firstStamp > 0) {
            test.firstStamp =
                test.firstStamp > 0 ? std::min(test.firstStamp, row.firstStamp) : row.firstStamp;
        }
        test.lastStamp = std::max(test.lastStamp, all.extras[exam].lastStamp);
    }
    std::vector<double> marks;
    ScoreSums scores;
    for (const std::uint32_t exam : counted) {
        const StudentRow& row = (*all.rows)[exam];
        if (row.mark) {
            // FindMarks sets marks from 1 to 5 only, which keeps the index inside the array of
            // six.
            ++test.marks[static_cast<size_t>(*row.mark)];
            marks.push_back(*row.mark);
        }
        scores.Add(row);
    }
    test.marked = static_cast<int>(marks.size());
    if (!marks.empty()) {
        test.meanMark = std::accumulate(marks.begin(), marks.end(), 0.0) / marks.size();
        test.medianMark = Median(marks);
    }
    test.scores = scores.Figures();
    // Needs each row's `right`, which Make fills before calling here. All counted rows are in
    // `scores` by now, so the question figures draw on the whole test.
    const Thirds thirds = ThirdsOf(all, counted);
    for (size_t q = 0; q < kReportQuestions; ++q) {
        test.questions[q] = FiguresOf(all, counted, thirds, scores, q);
    }
    return test;
}

// Puts the rows in the order `order` names (order[i]: the row that goes to place i), each
// moved once, no second copy of them made.
void Arrange(std::vector<StudentRow>& rows, const std::vector<std::uint32_t>& order) {
    std::vector<bool> placed(rows.size(), false);
    for (size_t start = 0; start < rows.size(); ++start) {
        if (placed[start]) {
            continue;
        }
        StudentRow first = std::move(rows[start]);
        size_t to = start;
        for (size_t from = order[to]; from != start; from = order[to]) {
            rows[to] = std::move(rows[from]);
            placed[to] = true;
            to = from;
        }
        rows[to] = std::move(first);
        placed[to] = true;
    }
}

}  // namespace

// Constructor and destructor are defined here because the header only declares ReportExams, and
// unique_ptr needs the complete type to delete it.
ClassReportMaker::ClassReportMaker() : exams_(std::make_unique<ReportExams>()) {}
ClassReportMaker::~ClassReportMaker() = default;

void ClassReportMaker::Take(const JournalEntry& entry) {
    exams_->Take(entry);
}

ReportData ClassReportMaker::Make(const std::vector<ProtocolResult>& protocol) {
    ReportExams& all = *exams_;
    std::vector<StudentRow>& rows = *all.rows;
    ReportData report;
    report.entriesIgnored = all.ignored;
    report.journalSince = all.since;
    report.texts = all.texts;
    all.open = {};
    for (StudentRow& row : rows) {
        row.right = static_cast<int>(
            std::count_if(row.cells.begin(), row.cells.end(),
                          [](const QuestionCell& cell) { return cell.outcome == Outcome::Right; }));
        report.unrecordedMarks += row.unrecordedMark.empty() ? 0 : 1;
    }
    // An exam is finished once it was marked: the journal names the slot of its result, or the
    // mark was shown though the protocol never took it.
    for (StudentRow& row : rows) {
        row.sitting =
            row.slot > 0 || !row.unrecordedMark.empty() ? Sitting::Counted : Sitting::Unfinished;
    }
    // Must follow the loop that settles sittings, since it clears slots that do not match. An exam
    // the journal shows as marked thus stays finished even when the protocol has no result for it.
    report.withoutAnswers = FindMarks(rows, *all.texts, protocol);
    // The order of the protocol; exams without a result after them, as the journal has them.
    std::vector<std::uint32_t> ordered(rows.size());
    std::iota(ordered.begin(), ordered.end(), 0);
    // Slot 0 would sort first, so it is replaced by the largest int; the stable sort then keeps
    // those exams in journal order.
    const auto place = [&rows](std::uint32_t exam) {
        return rows[exam].slot > 0 ? rows[exam].slot : std::numeric_limits<int>::max();
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return place(a) < place(b); });
    // The map is ordered by text id, so this list keeps the keys in the order their first exams
    // appear, which becomes the order of the tests.
    std::vector<TextId> keyOrder;
    std::map<TextId, Exams> byKey;
    for (const std::uint32_t exam : ordered) {
        const TextId key = all.extras[exam].keyId;
        if (byKey.find(key) == byKey.end()) {
            keyOrder.push_back(key);
        }
        byKey[key].push_back(exam);
    }
    // Reused for the final arrangement. The three parts of each key's sittings must together hold
    // each of its exams once, as Arrange relies on a full permutation.
    ordered.clear();
    // Only counts are kept for now: spans taken before the rows are moved would show the wrong
    // students.
    std::vector<std::array<size_t, 3>> sizes;
    for (const TextId key : keyOrder) {
        Exams& exams = byKey[key];
        Sittings sittings = SittingsOf(all, exams);
        report.tests.push_back(TestOf(all, exams, sittings.counted));
        sizes.push_back(
            {sittings.counted.size(), sittings.later.size(), sittings.unfinished.size()});
        for (Exams* part : {&sittings.counted, &sittings.later, &sittings.unfinished}) {
            ordered.insert(ordered.end(), part->begin(), part->end());
        }
        exams = {};
    }
    // The figures are made: what they needed beside the rows goes, and the rows stand test
    // after test, each test's counted, later and unfinished sittings in turn.
    all.extras = {};
    all.large = {};
    Arrange(rows, ordered);
    const std::span<const StudentRow> arranged(rows);
    size_t from = 0;
    // Cuts the next `count` rows off the arranged whole. Sizes 3, 1, 0 and 2, 0, 1 give the first
    // test rows 0 to 2 and 3, and the second rows 4 to 5 and 6; the empty parts take nothing.
    const auto next = [&](size_t count) {
        const std::span<const StudentRow> part = arranged.subspan(from, count);
        from += count;
        return part;
    };
    for (size_t t = 0; t < report.tests.size(); ++t) {
        report.tests[t].students = next(sizes[t][0]);
        report.tests[t].later = next(sizes[t][1]);
        report.tests[t].unfinished = next(sizes[t][2]);
    }
    // Shared ownership keeps the spans valid after the maker is gone.
    report.rows = all.rows;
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
