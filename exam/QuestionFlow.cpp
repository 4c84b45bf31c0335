#include "exam/QuestionFlow.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "exam/AnswerAlphabet.h"
#include "exam/AnswerKeyCheck.h"
#include "exam/ExamJournal.h"
#include "form/Messages.h"
#include "form/Window.h"
#include "host/Numbers.h"
#include "host/OleDate.h"
#include "host/TestShape.h"
#include "storage/AnswerKeyFile.h"

namespace {

constexpr int kLastQuestion = kQuestionCount;
constexpr int kTickMilliseconds = 500;

void ShowAnswerButtons(Form& form, bool visible) {
    for (Control* button : form.AnswerButtons()) {
        button->Visible = visible;
    }
}

// The captions hold for the whole test; a first answer of no set leaves them as they are.
void ChooseCaptions(Window& window) {
    const CaptionSet* set = AnswerAlphabet(JudgedAnswer(window.Answers[1]));
    if (set == nullptr) {
        return;
    }
    const auto buttons = window.form.AnswerButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->Caption = std::string((*set)[i]);
    }
}

std::string PictureFile(int question) {
    return "ts" + std::to_string(question) + ".jpg";
}

// The key, and the picture of the question about to be shown, read as one: under the key's
// lock, and read again while a new test is being put in place (a matter of milliseconds; a
// make that was stopped dead leaves its list, and then the reading goes on after a second).
bool ReadKeyAndPicture(Window& window, int question, AnswerList& answers, int& damagedSlot,
                       PictureHandle& picture) {
    constexpr int kTries = 50;
    constexpr auto kPause = std::chrono::milliseconds(20);
    const std::filesystem::path folder = window.host.DataDirectory();
    for (int tries = 1;; ++tries) {
        {
            const AnswerKeyReadLock keyLock(folder);
            if (!ReadAnswerKey(window.storage, answers, &damagedSlot)) {
                return false;
            }
            picture = question >= 1 && question <= kLastQuestion
                          ? window.host.LoadPictureFile(PictureFile(question))
                          : nullptr;
            if (tries == kTries || keyLock.ReadWhole()) {
                return true;
            }
        }
        std::this_thread::sleep_for(kPause);
    }
}

// The key is read, and checked, before anything of the screen changes: a key that cannot be
// judged against leaves the exam where it stood, not begun or between two questions, with the
// clock stopped, so that the student is neither judged against it nor timed out meanwhile.
bool ReadGoodKey(Window& window, PictureHandle& picture) {
    AnswerList answers;
    int damagedSlot = 0;
    if (!ReadKeyAndPicture(window, window.QuestionNo + 1, answers, damagedSlot, picture)) {
        window.form.Timer1.Enabled = false;
        ReportFileError(window);
        return false;
    }
    if (const std::optional<std::string> fault = AnswerKeyFault(answers, damagedSlot)) {
        window.form.Timer1.Enabled = false;
        window.host.ShowMessage(BadAnswerKeyMessage(*fault, window.QuestionNo > 0), Icon::Warning,
                                std::string(kErrorCaption));
        return false;
    }
    window.Answers = answers;
    return true;
}

void ReportMissingPicture(Window& window, int question) {
    window.host.ShowMessage("Не удалось открыть рисунок " + PictureFile(question) + ".",
                            Icon::Warning, std::string(kErrorCaption));
}

}  // namespace

void HideProtocolView(Form& form) {
    form.List1.Visible = false;
    form.Command17.Visible = false;
    form.Command16.Visible = true;
}

void StartOrNext(Window& window) {
    Form& form = window.form;
    const double clicked = window.host.CurrentTime();
    PictureHandle picture;
    if (!ReadGoodKey(window, picture)) {
        return;
    }
    form.Frame1.Caption = "Выберите правильный ответ";
    form.AnswerResult.Text.clear();
    form.Label1.Visible = true;
    form.Text1.Visible = true;
    HideProtocolView(form);
    form.Text2.Visible = false;
    form.Label4.Visible = false;
    form.Frame1.Enabled = true;
    form.Timer1.Interval = kTickMilliseconds;
    form.Timer1.Enabled = true;

    window.Minutes = TextToInteger(form.Text2.Text);
    window.Deadline = AddMinutes(clicked, window.Minutes);

    ChooseCaptions(window);
    ShowAnswerButtons(form, true);

    ++window.QuestionNo;
    form.ProgressBar1.Value = static_cast<double>(window.QuestionNo);
    form.Text1.Text = std::to_string(window.QuestionNo);

    const int question = window.QuestionNo;
    if (question < 1 || question > kLastQuestion) {
        return;
    }
    window.CurrentAnswer = JudgedAnswer(window.Answers[question]);
    JournalQuestionShown(window, clicked);
    if (question == 1) {
        form.Command9.Caption = "Далее";
    }
    form.Command9.Visible = false;
    // Back to the answers, which the keyboard's Tab, Space and Enter reach from the first.
    form.SetFocus(*form.AnswerButtons().front());
    // A picture removed or damaged since the start: the question goes on without it, so a
    // stale picture of the previous question is never judged against.
    form.Picture1.Picture = picture;
    // Last, so that the screen behind the message already shows the question.
    if (picture == nullptr) {
        ReportMissingPicture(window, question);
    }
}

void AnswerPressed(Window& window, const Control& button) {
    const bool right = button.Caption == window.CurrentAnswer;
    if (right) {
        ++window.RightCount;
        ShowRightColour(window);
    } else {
        window.form.BackColor = kRed;
    }
    // The colour alone is missed by a colour-blind student and never said by a screen reader.
    window.form.AnswerResult.Text = std::string(right ? kRightAnswerSaid : kWrongAnswerSaid);
    ++window.form.AnswerResult.Count;
    JournalAnswer(window, button.Caption, right);
    CloseQuestion(window);
}

void CloseQuestion(Window& window) {
    Form& form = window.form;
    ShowAnswerButtons(form, false);
    form.Command9.Visible = true;
    if (window.QuestionNo == kLastQuestion) {
        form.Command10.Visible = true;
        form.SetFocus(form.Command10);
        form.Command9.Visible = false;
    } else {
        // "Далее" takes the focus from the hidden answer, so that Enter or Space goes on.
        form.SetFocus(form.Command9);
    }
}

void ShowRightColour(Window& window) {
    window.form.BackColor = kGreen;
}
