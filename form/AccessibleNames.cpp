/*
 * Gives screen readers a name, and for the picture a description, for the form's controls. The
 * tests run in order and the first match wins: single controls by their address, the answer
 * buttons by their container, and then the boxes through a table that pairs each with its label.
 * Names are built from the form's current texts on each call, so nothing has to be kept in step.
 */
#include "form/AccessibleNames.h"

#include <cmath>
#include <iterator>

namespace {

// The boxes and the label beside each.
struct Labelled {
    // Pointers to members, not to controls, so that one constant table serves whichever form is
    // passed in.
    Control Form::*box;
    Control Form::*label;
};
constexpr Labelled kLabels[] = {
    {&Form::Text2, &Form::Label4}, {&Form::Text3, &Form::Label3}, {&Form::Text4, &Form::Label5},
    {&Form::Text5, &Form::Label6}, {&Form::Text6, &Form::Label7},
};

// "Вопрос 3" once a question is on screen, the bare word before.
std::string QuestionName(const Form& form, std::string word) {
    if (!form.Text1.Text.empty()) {
        word += " " + form.Text1.Text;
    }
    return word;
}

}  // namespace

std::string AccessibleName(const Form& form, const Control& control) {
    // Compared by address: `control` must be the form's own member, as a copy would not match.
    if (&control == &form.Text1) {
        return QuestionName(form, "Вопрос");
    }
    if (&control == &form.Picture1) {
        return QuestionName(form, "Рисунок вопроса");
    }
    if (&control == &form.ProgressBar1) {
        // The value is rounded to a whole number, so the name reads like "3 из 15" after the
        // caption.
        return form.Label2.Caption + " " + std::to_string(std::lround(control.Value)) + " из " +
               std::to_string(control.Max);
    }
    if (&control == &form.List1) {
        return "Протокол тестирования";
    }
    // Takes in every button inside the frame, with no list of them to keep.
    if (control.Container == form.Frame1.Name && control.Kind == ControlKind::Button) {
        return "Ответ " + control.Caption;
    }
    if (&control == &form.Frame1) {
        // The frame speaks the answer's result once there is one, and its own caption until then.
        return form.AnswerResult.Text.empty() ? control.Caption : form.AnswerResult.Text;
    }
    for (const Labelled& pair : kLabels) {
        if (&control == &(form.*pair.box)) {
            return (form.*pair.label).Caption;
        }
    }
    // An empty name means that nothing here applies to the control.
    return "";
}

std::string Form::AccessibleNameOf(const Control& control) const {
    return AccessibleName(*this, control);
}

std::string AccessibleDescription(const Form& form, const Control& control) {
    return &control == &form.Picture1 ? form.QuestionSaid : "";
}

std::string Form::AccessibleDescriptionOf(const Control& control) const {
    return AccessibleDescription(*this, control);
}
