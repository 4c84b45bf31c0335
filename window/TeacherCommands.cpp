#include "window/TeacherCommands.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "form/Messages.h"
#include "form/Window.h"
#include "host/TestShape.h"
#include "storage/AnswerKeyFile.h"
#include "storage/Cp1251.h"
#include "storage/PasswordFile.h"
#include "storage/TestReplacement.h"

namespace {

void WrongPassword(Window& window) {
    window.host.ShowMessage("Пароль неверен", Icon::Warning, std::string(kErrorCaption));
}

void Show(bool visible, std::initializer_list<Control*> controls) {
    for (Control* control : controls) {
        control->Visible = visible;
    }
}

// A password that could not be read cannot be checked: the prompt closes rather than compare
// with a password read earlier, or with none at all.
bool LoadPasswordOrClose(Window& window, std::initializer_list<Control*> prompt) {
    if (LoadPassword(window.storage, window.StoredPassword)) {
        return true;
    }
    ReportFileError(window);
    Show(false, prompt);
    return false;
}

std::string AnswerPrompt(int question) {
    return "В вопросе № " + std::to_string(question) + " правильный ответ: ";
}

// The ten answers, each stored before the next is asked for. False when one could not be
// stored: the key is then left as far as it got, and no more is asked.
bool TakeAnswers(Window& window) {
    for (window.LoopIndex = 1; window.LoopIndex <= kQuestionCount; ++window.LoopIndex) {
        const std::string answer =
            window.host.AskText(AnswerPrompt(window.LoopIndex), "Ввод правильных ответов", "");
        if (!StoreAnswer(window.storage, answer)) {
            return false;
        }
    }
    return true;
}

void WriteNewKey(Window& window) {
    Form& form = window.form;
    // A new test stopped while its files were put in place is completed first: a key typed now
    // must not be overtaken by the stopped test's key, nor stand beside its pictures.
    if (const std::optional<std::string> failure =
            FinishInterruptedTest(window.host.DataDirectory())) {
        static_cast<void>(window.storage.File.Fail(*failure));
        ReportFileError(window);
        return;
    }
    if (!StartAnswerKey(window.storage) || !TakeAnswers(window)) {
        ReportFileError(window);
        return;
    }
    Show(false, {&form.Label6, &form.Text5, &form.Command13});
    form.Command9.Enabled = true;
}

}  // namespace

void obuch_Click(Window& window) {
    Form& form = window.form;
    if (!LoadPasswordOrClose(window, {&form.Label7, &form.Text6, &form.Command18})) {
        return;
    }
    Show(true, {&form.Label7, &form.Text6});
    form.SetFocus(form.Text6);
}

void Text6_Change(Window& window) {
    window.form.Command18.Visible = true;
}

void Command18_Click(Window& window) {
    Form& form = window.form;
    const bool right = CheckPasswordBox(window.StoredPassword, form.Text6);
    if (!right) {
        WrongPassword(window);
    }
    form.TrainingHint.Visible = right;
    Show(false, {&form.Label7, &form.Text6, &form.Command18});
}

void Password_Click(Window& window) {
    Form& form = window.form;
    Show(true, {&form.Label3, &form.Text3});
    if (!LoadPasswordOrClose(window, {&form.Label3, &form.Text3, &form.Command14})) {
        return;
    }
    form.SetFocus(form.Text3);
}

void Text3_Change(Window& window) {
    window.form.Command14.Visible = true;
}

void Command14_Click(Window& window) {
    Form& form = window.form;
    if (!CheckPasswordBox(window.StoredPassword, form.Text3)) {
        WrongPassword(window);
        return;
    }
    Show(true, {&form.Label5, &form.Text4});
    Show(false, {&form.Label3, &form.Text3, &form.Command14});
}

void Text4_Change(Window& window) {
    window.form.Command15.Visible = true;
}

void Command15_Click(Window& window) {
    Form& form = window.form;
    // Not saved: the step stays open for another try.
    if (!SavePassword(window.storage, form.Text4.Text)) {
        ReportFileError(window);
        return;
    }
    form.Text4.Text.clear();
    Show(false, {&form.Label5, &form.Text4, &form.Command15});
}

void New_Click(Window& window) {
    Form& form = window.form;
    Show(true, {&form.Label6, &form.Text5});
    form.SetFocus(form.Text5);
}

void Text5_Change(Window& window) {
    window.form.Command13.Visible = true;
}

void Command13_Click(Window& window) {
    Form& form = window.form;
    // The prompt stays open: the teacher may try again.
    if (!LoadPassword(window.storage, window.StoredPassword)) {
        form.Text5.Text.clear();
        ReportFileError(window);
        return;
    }
    window.StudentName = "Конрольный тест";
    if (!CheckPasswordBox(window.StoredPassword, form.Text5)) {
        WrongPassword(window);
        form.SetFocus(form.Text5);
    } else {
        WriteNewKey(window);
    }
    FinishAnswerKey(window.storage);
}

// The file keeps "?" for what Windows-1251 cannot hold, so a password typed as it was set is
// compared in that form. The box is emptied once it has been checked, right or wrong: a
// password left in it would let the next user in with one keystroke.
bool CheckPasswordBox(const std::string& storedPassword, Control& box) {
    const bool right = AsStoredText(box.Text) == storedPassword;
    box.Text.clear();
    return right;
}

void UpdateTrainingHint(Window& window) {
    const bool questionOnScreen = window.QuestionNo >= 1 && window.QuestionNo <= kQuestionCount;
    const std::string& answer = window.CurrentAnswer;
    // Hidden, the hint holds no answer: a hidden control's text is still read by a screen reader
    // and by any program that asks the window for it.
    const bool told = window.form.TrainingHint.Visible && questionOnScreen && !answer.empty();
    window.form.TrainingHint.Caption = "Ответ: " + (told ? answer : std::string("—"));
}
