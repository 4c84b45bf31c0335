#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/ProtocolResults.h"
#include "export/ReportTexts.h"
#include "export/ReportWords.h"
#include "storage/JournalEntry.h"

// The figures of the class report, made from the answer journal and the testing protocol of a
// class folder: one part per answer key (a new key is a new test, never mixed with the one
// before), each with the marks, the figures of every question and the students' answers.
//
// A student's exam is the run of journal entries with one key, one protocol slot, one name
// and one computer, its questions in order; a question that comes again (an answer given by
// the keyboard after the time ran out) counts with its last answer. A question that the time
// ran out on counts as not right, and so does one the student never got to.

inline constexpr int kReportQuestions = 10;

// The figures of a question need this many students of the test before a flag is raised.
inline constexpr int kFewestForFlags = 2;
// The discrimination index needs thirds of at least one student each.
inline constexpr int kFewestForDiscrimination = 3;
// The test's score figures and the questions' SD and item-rest correlation: five students.
inline constexpr int kFewestForScores = 5;
// "The key may be wrong" compares what the strongest third chose: at least two students.
inline constexpr int kFewestForKeyFlag = 6;

enum class Outcome : std::uint8_t { NotShown, Right, Wrong, TimedOut };

// What a sitting is to its student's test: the one that counts (the first finished, by the
// time of its last answer), a later finished one, or one ended before its mark.
enum class Sitting : std::uint8_t { Counted, Later, Unfinished };

struct QuestionCell {
    Outcome outcome = Outcome::NotShown;
    bool timedOut = false;  // the time ran out on it, even if the keyboard answered it later
    // The caption pressed (ReportData::Text); the empty text when the time ran out or never shown.
    TextId answer = 0;
};

// One exam of one student. Its texts are kept by the report (ReportData::texts).
// Its fields stand so that it has no room between them: a class report holds a row per exam.
struct StudentRow {
    int slot = 0;  // the protocol slot of its result; 0: none
    Sitting sitting = Sitting::Counted;
    std::string_view student;  // as the journal holds it
    std::string_view computer;
    std::string_view grade;  // the protocol's mark as it stands; empty: no result found
    // The mark shown to the student that the protocol never took (the program was stopped, or
    // the disk failed, while recording it); empty otherwise.
    std::string_view unrecordedMark;
    std::optional<int> mark;  // that mark when it is one of 1 to 5
    int right = 0;            // right answers in the journal
    int laterSittings = 0;  // of a counted sitting: the finished ones after it (TestReport::later)
    double firstStamp = 0;  // the time of its first answer
    std::array<QuestionCell, kReportQuestions> cells;
};

struct AnswerCount {
    std::string answer;
    int count = 0;
};

enum class Flag {
    KeyMayBeWrong,     // the strongest third chose one wrong answer more often than the key
    MostRanOutOfTime,  // the time ran out for more than half of those who got to it
    EveryoneRight,
    NoOneRight,
};

struct QuestionFigures {
    std::string key;  // the right answer that the answers were judged by
    int shown = 0;    // students who got to it
    int right = 0;
    double shareRight = 0;             // right / the students of the test
    std::vector<AnswerCount> answers;  // each caption chosen, the most chosen first
    int timedOut = 0;
    std::optional<double> medianSeconds;  // of those who got to it, to the answer or time-out
    std::optional<double> medianLimit;    // the time limit, seconds
    // Share right of the strongest third minus share right of the weakest third, the thirds
    // taken by right answers in the whole test; students tied at a third's edge belong to it
    // in equal parts. From -1 to 1; none when the test has fewer than three students.
    // None too when everyone or no one got it right: it then tells no one apart.
    std::optional<double> discrimination;
    // From kFewestForScores students: the standard deviation of its right (1) and not right
    // (0), sqrt(p(1 - p)) over the students, and the correlation (Pearson's) of it with the
    // rest of the test, the right answers to the other nine questions; none for a question
    // that all or none got right.
    std::optional<double> sd;
    std::optional<double> itemRest;
    std::vector<Flag> flags;
    std::string strongChoice;  // with KeyMayBeWrong: the wrong answer the strongest chose
};

// The raw scores of a test's students (right answers, 0 to 10), over the students (population
// variances, as KR-20 takes them).
struct ScoreFigures {
    double mean = 0;
    double median = 0;
    double sd = 0;
    // KR-20 (Cronbach's alpha of right and wrong answers) and the standard error of measurement,
    // sd * sqrt(1 - KR-20); none when every student has the same score.
    std::optional<double> reliability;
    std::optional<double> sem;
};

// One test: the students judged by one answer key, one sitting of each counted; the sittings'
// rows are ReportData::rows.
struct TestReport {
    std::string keyId;
    std::span<const StudentRow> students;  // the counted sittings, in the order of the protocol
    // The later finished sittings, student after student as `students` has them, each
    // student's in the order taken.
    std::span<const StudentRow> later;
    std::span<const StudentRow> unfinished;  // ended before their mark: in no figure
    std::optional<ScoreFigures> scores;      // from kFewestForScores students
    std::array<int, 6> marks{};              // marks[m]: students with the mark m, 1 to 5
    int marked = 0;                          // students whose mark the protocol holds
    std::optional<double> meanMark;
    std::optional<double> medianMark;
    std::array<QuestionFigures, kReportQuestions> questions;
    double firstStamp = 0;
    double lastStamp = 0;
    // The questions and their answers as the students saw them; none for a test of pictures
    // alone, or one whose key the class folder's question file is not.
    std::shared_ptr<const TestWords> words;
    // The key as the teacher corrected it after the test (--remark, storage/KeyCorrections.h):
    // the report gives each student's mark by it beside the mark given. None: not corrected.
    std::optional<std::array<std::string, kReportQuestions>> correctedKey;
};

struct ReportData {
    std::vector<TestReport> tests;  // in the order of the protocol
    // Protocol results that no exam of the journal belongs to (taken before the journal was
    // kept, or while it could not be written).
    std::vector<ProtocolResult> withoutAnswers;
    int entriesIgnored = 0;   // journal entries of no question 1 to 10
    double journalSince = 0;  // the time of the journal's first answer; 0: it has none
    int unrecordedMarks = 0;  // exams whose mark was shown but never reached the protocol
    // What the tests' rows are and what their texts point into; shared by every copy.
    std::shared_ptr<const std::vector<StudentRow>> rows;
    std::shared_ptr<ReportTexts> texts;

    std::string_view Text(TextId id) const { return texts->Text(id); }
};

// The report made from the journal's entries as they are read, one at a time, so that the
// journal itself is never held whole.
class ClassReportMaker {
  public:
    ClassReportMaker();
    ~ClassReportMaker();
    ClassReportMaker(const ClassReportMaker&) = delete;
    ClassReportMaker& operator=(const ClassReportMaker&) = delete;

    void Take(const JournalEntry& entry);
    // `protocol` in slot order, as ReadProtocolResults gives it.
    ReportData Make(const std::vector<ProtocolResult>& protocol);

  private:
    std::unique_ptr<struct ReportExams> exams_;
};

// The same for a journal read whole.
ReportData MakeClassReport(const std::vector<JournalEntry>& journal,
                           const std::vector<ProtocolResult>& protocol);
