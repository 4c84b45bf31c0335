#include "exam/ExamJournal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "form/Messages.h"
#include "form/Window.h"
#include "host/TestShape.h"
#include "storage/AnswerJournal.h"

namespace {

constexpr int kLastQuestion = kQuestionCount;

void Append(Window& window, const std::string& record) {
    ExamJournal& journal = window.journal;
    // The journal's name is looked up once an exam, so that an answer costs the append alone;
    // what stands at that name is checked at every append (a link or a FIFO laid there since
    // is refused).
    if (journal.place.empty()) {
        journal.place = JournalPath(window.host.DataDirectory());
    }
    std::string failure;
    if (!AppendToJournalAt(journal.place, record, failure) && journal.failure.empty()) {
        journal.failure = failure;
    }
}

bool QuestionOnScreen(const Window& window) {
    return window.journal.exam != 0 && window.QuestionNo >= 1 &&
           window.QuestionNo <= kLastQuestion && window.form.Command1.Visible;
}

// Whole seconds from the question shown to `now`; a clock set back gives 0.
int SecondsSince(double shownAt, double now) {
    const double seconds = std::round((now - shownAt) * 86400.0);
    return static_cast<int>(std::clamp(seconds, 0.0, double{std::numeric_limits<int>::max()}));
}

void AppendEntry(Window& window, const std::string& answer, bool right, bool timedOut) {
    const double now = window.host.CurrentTime();
    JournalEntry entry;
    entry.student = window.StudentName;
    entry.question = window.QuestionNo;
    entry.answer = answer;
    entry.rightAnswer = window.CurrentAnswer;
    entry.right = right;
    entry.seconds = SecondsSince(window.journal.shownAt, now);
    entry.limitSeconds = window.journal.limitSeconds;
    entry.timedOut = timedOut;
    entry.stamp = now;
    entry.computer = window.host.ComputerName();
    entry.keyId = window.journal.keyId;
    Append(window, EncodeAnswerRecord(window.journal.exam, entry));
}

}  // namespace

void JournalQuestionShown(Window& window, double shownAt) {
    ExamJournal& journal = window.journal;
    if (window.QuestionNo == 1) {
        journal.exam = NewExamId();
        journal.failure.clear();
        journal.place.clear();
    }
    journal.shownAt = shownAt;
    // A limit of no minutes or fewer ends the question at the first tick.
    journal.limitSeconds = std::max(0, window.Minutes * 60);
    journal.keyId = KeyIdOf(window.Answers);
}

void JournalAnswer(Window& window, const std::string& caption, bool right) {
    // A press that the keyboard still reaches after the restart belongs to no question shown.
    if (window.journal.exam == 0 || window.QuestionNo < 1 || window.QuestionNo > kLastQuestion) {
        return;
    }
    AppendEntry(window, caption, right, /*timedOut=*/false);
}

void JournalTimeOut(Window& window) {
    if (QuestionOnScreen(window)) {
        AppendEntry(window, "", /*right=*/false, /*timedOut=*/true);
    }
}

void JournalComingMark(Window& window, const std::string& grade, double stamp) {
    if (window.journal.exam != 0) {
        Append(window,
               EncodeMarkIntentRecord(window.journal.exam, {window.StudentName, grade, stamp}));
    }
}

void JournalMarking(Window& window) {
    ExamJournal& journal = window.journal;
    if (journal.exam == 0) {
        return;
    }
    Append(window, EncodeMarkingRecord(journal.exam, window.SlotNo, window.host.CurrentTime()));
    if (!journal.failure.empty()) {
        const std::string failure = journal.failure;
        journal.failure.clear();
        ReportJournalFailure(window, failure);
    }
}
