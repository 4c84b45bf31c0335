#include "exam/Marking.h"

#include <string>

#include "exam/ExamJournal.h"
#include "exam/QuestionFlow.h"
#include "exam/SignIn.h"
#include "form/Messages.h"
#include "form/Window.h"
#include "storage/ProtocolFile.h"

namespace {

// The result could not be recorded: the student is told, and the mark button stays in front
// so that the result can be recorded once the teacher has put the protocol right.
void KeepResultForAnotherTry(Window& window, ProtocolOutcome outcome) {
    if (outcome == ProtocolOutcome::Full) {
        window.host.ShowMessage(std::string(kProtocolFullMessage), Icon::Warning,
                                std::string(kErrorCaption));
    } else {
        ReportFileError(window);
    }
    window.form.Command10.Visible = true;
}

}  // namespace

void FinishTest(Window& window) {
    Form& form = window.form;
    window.Mark = MarkScale(window.RightCount, window.Mark);
    const std::string grade = std::to_string(window.Mark);
    window.host.ShowMessage("Ваша оценка-" + grade, Icon::Information, "Результат тестирования");
    form.Timer1.Enabled = false;

    // The journal hears of the mark before the protocol takes it, so that a kill between the
    // two writes still leaves the exam's answers tied to the result.
    const double stamp = window.host.CurrentTime();
    JournalComingMark(window, grade, stamp);
    const ProtocolOutcome outcome =
        RecordResult(window.storage, grade, window.StudentName, window.SlotNo, stamp);
    if (outcome != ProtocolOutcome::Done) {
        KeepResultForAnotherTry(window, outcome);
        return;
    }
    form.Command11.Visible = true;
    form.Command10.Visible = false;
    // The keyboard goes on to the next student from the restart button.
    form.SetFocus(form.Command11);
    form.List1.Items.clear();
    JournalMarking(window);
}

void TimeCheck(Window& window) {
    Form& form = window.form;
    // A tick that was already on its way when marking stopped the timer is no tick.
    if (!form.Timer1.Enabled || form.Timer1.Interval <= 0) {
        return;
    }
    if (window.host.CurrentTime() < window.Deadline) {
        return;
    }
    form.Timer1.Enabled = false;
    JournalTimeOut(window);
    window.host.ShowMessage("К сожаленью вы не справились с заданием.Ваше время истекло.",
                            Icon::Information, "Таймер времени");
    FinishTest(window);
}

void RestartTest(Window& window) {
    Form& form = window.form;
    HideProtocolView(form);
    form.Command9.Caption = "Начать экзамен";
    if (!AdvanceCounter(window.storage, window.SlotNo)) {
        ReportFileError(window);
        return;
    }
    window.QuestionNo = 0;
    window.RightCount = 0;
    form.Command10.Visible = false;
    form.Command11.Visible = false;
    form.Command9.Visible = true;
    form.SetFocus(form.Command9);
    AskStudentName(window);
}
