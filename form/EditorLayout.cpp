/*
 * Builds the test editor's window from one table, kLayout, whose rows each tie a member of
 * EditorForm to its place and look. DesignedEditorForm copies the rows into the members, then adds
 * what the table has no column for and hides the editing controls. AllControls walks the same
 * table, so a control without a row is missing from that list, from Find and from EditingControls.
 * The answer accessors and AccessibleNameOf rely on boxes and round buttons being listed in the
 * same order.
 */
#include <iterator>

#include "form/EditorForm.h"

namespace {

using K = ControlKind;

constexpr FontSpec kWindowFont{};
constexpr FontSpec kEditing{10, false};
constexpr FontSpec kPassword{12, false};
constexpr FontSpec kSave{12, true};
constexpr std::optional<VbColor> kDefault{};

// Has no container and no visibility column, so Designed leaves both at their defaults: each
// control lies directly in the window and starts visible.
struct Row {
    Control EditorForm::*member;
    std::string_view name;
    ControlKind kind;
    TwipsRect place;
    const char* caption;  // caption, or the text of a text box
    FontSpec font;
    std::optional<VbColor> back;
    std::optional<VbColor> fore;
    // The answers' numbers alternate, Option1 4, Text2 5, Option2 6, so that Tab goes from a round
    // button to its own box and then to the next answer.
    int tab;
};

// The answers stand in two columns of four: a round button captioned with the answer's label,
// and its box beside it.
constexpr int kAnswerTop = 7350;
// Leaves 90 twips between boxes 360 high. The fourth row ends at 7350 + 3 * 450 + 360 = 9060, just
// above Command1 and Label4 at 9150.
constexpr int kAnswerStep = 450;
constexpr int kFirstColumn = 120;
// The boxes of the first column end at 120 + 660 + 5700 = 6480, which leaves a gap of 120. Those
// of the second end at 12960, in line with the right edge of Text1.
constexpr int kSecondColumn = 6600;

// Answers count from 0 and fill the first column downwards, then the second: answer 5 is in the
// second column, row 5 % 4 = 1, at top 7350 + 450 + 15 = 7815. The extra 15 centres a button 330
// high on its box of 360.
constexpr TwipsRect OptionPlace(int answer) {
    return {answer < 4 ? kFirstColumn : kSecondColumn, kAnswerTop + (answer % 4) * kAnswerStep + 15,
            600, 330};
}
// The offset of 660 is the round button's width of 600 and a gap of 60, so it must grow with that
// width.
constexpr TwipsRect AnswerPlace(int answer) {
    return {(answer < 4 ? kFirstColumn : kSecondColumn) + 660,
            kAnswerTop + (answer % 4) * kAnswerStep, 5700, 360};
}

// The designed window, in control order (first in front). The picture box is the main
// window's Picture1 to the twip, so that the picture shows as it does there.
// clang-format off
const Row kLayout[] = {
    {&EditorForm::Text10, "Text10", K::TextBox, {1560, 30, 1935, 285}, "", kPassword, kDefault, kDefault, 0},
    {&EditorForm::Command2, "Command2", K::Button, {3600, 45, 375, 255}, "Ok", kWindowFont, kDefault, kDefault, 1},
    {&EditorForm::Command1, "Command1", K::Button, {11160, 9150, 1800, 450}, "Сохранить", kSave, kDefault, kDefault, 20},
    {&EditorForm::Command3, "Command3", K::Button, {3720, 5745, 2280, 315}, "Выбрать рисунок…", kWindowFont, kDefault, kDefault, 21},
    {&EditorForm::Command4, "Command4", K::Button, {6120, 5745, 2040, 315}, "Убрать рисунок", kWindowFont, kDefault, kDefault, 22},
    {&EditorForm::List1, "List1", K::ListBox, {120, 660, 3480, 5040}, "", kEditing, kDefault, kDefault, 2},
    {&EditorForm::Text1, "Text1", K::TextBox, {120, 6090, 12840, 900}, "", kEditing, kDefault, kDefault, 3},
    {&EditorForm::Option1, "Option1", K::OptionButton, OptionPlace(0), "А", kSave, kGreen, kHighlightText, 4},
    {&EditorForm::Option2, "Option2", K::OptionButton, OptionPlace(1), "Б", kSave, kGreen, kHighlightText, 6},
    {&EditorForm::Option3, "Option3", K::OptionButton, OptionPlace(2), "В", kSave, kGreen, kHighlightText, 8},
    {&EditorForm::Option4, "Option4", K::OptionButton, OptionPlace(3), "Г", kSave, kGreen, kHighlightText, 10},
    {&EditorForm::Option5, "Option5", K::OptionButton, OptionPlace(4), "Д", kSave, kGreen, kHighlightText, 12},
    {&EditorForm::Option6, "Option6", K::OptionButton, OptionPlace(5), "Е", kSave, kGreen, kHighlightText, 14},
    {&EditorForm::Option7, "Option7", K::OptionButton, OptionPlace(6), "Ж", kSave, kGreen, kHighlightText, 16},
    {&EditorForm::Option8, "Option8", K::OptionButton, OptionPlace(7), "З", kSave, kGreen, kHighlightText, 18},
    {&EditorForm::Text2, "Text2", K::TextBox, AnswerPlace(0), "", kEditing, kDefault, kDefault, 5},
    {&EditorForm::Text3, "Text3", K::TextBox, AnswerPlace(1), "", kEditing, kDefault, kDefault, 7},
    {&EditorForm::Text4, "Text4", K::TextBox, AnswerPlace(2), "", kEditing, kDefault, kDefault, 9},
    {&EditorForm::Text5, "Text5", K::TextBox, AnswerPlace(3), "", kEditing, kDefault, kDefault, 11},
    {&EditorForm::Text6, "Text6", K::TextBox, AnswerPlace(4), "", kEditing, kDefault, kDefault, 13},
    {&EditorForm::Text7, "Text7", K::TextBox, AnswerPlace(5), "", kEditing, kDefault, kDefault, 15},
    {&EditorForm::Text8, "Text8", K::TextBox, AnswerPlace(6), "", kEditing, kDefault, kDefault, 17},
    {&EditorForm::Text9, "Text9", K::TextBox, AnswerPlace(7), "", kEditing, kDefault, kDefault, 19},
    {&EditorForm::Picture1, "Picture1", K::PictureBox, {3720, 660, 9240, 5040}, "", kWindowFont, kInactiveCaptionText, kDefault, -1},
    {&EditorForm::Label5, "Label5", K::Label, {120, 60, 1395, 255}, "Введите пароль", kWindowFont, kGreen, kHighlightText, -1},
    {&EditorForm::Label1, "Label1", K::Label, {120, 390, 3480, 255}, "Вопросы", kWindowFont, kGreen, kHighlightText, -1},
    {&EditorForm::Label2, "Label2", K::Label, {120, 5820, 3480, 255}, "Текст вопроса", kWindowFont, kGreen, kHighlightText, -1},
    {&EditorForm::Label3, "Label3", K::Label, {120, 7080, 9000, 255}, "Ответы: отметьте правильный", kWindowFont, kGreen, kHighlightText, -1},
    {&EditorForm::Label6, "Label6", K::Label, {3720, 390, 9240, 255}, "Рисунок вопроса — так его увидит ученик", kWindowFont, kGreen, kHighlightText, -1},
    {&EditorForm::Label7, "Label7", K::Label, {8280, 5790, 4680, 255}, "", kWindowFont, kGreen, kHighlightText, -1},
    {&EditorForm::Label4, "Label4", K::Label, {120, 9150, 10860, 450}, "", kWindowFont, kGreen, kHighlightText, -1},
};
// clang-format on

}  // namespace

EditorForm DesignedEditorForm() {
    EditorForm form;
    form.Caption = std::string(kEditorTitle);
    form.BackColor = kGreen;
    form.ClientPlace = {45, 735, 13080, 9750};
    for (const Row& row : kLayout) {
        // Replaces the whole control, so a property set on it before this loop would be lost.
        form.*row.member = Designed(row);
    }
    form.Text10.PasswordChar = "*";
    form.Command2.Visible = false;  // shown once the box has been edited
    form.Text1.MultiLine = true;
    // Must follow the loop, which leaves these controls visible.
    for (Control* control : form.EditingControls()) {
        control->Visible = false;
    }
    return form;
}

// Element k belongs to element k of AnswerOptions. AccessibleNameOf repeats both lists, because a
// const method cannot call these two, so a change of order has to be made there as well.
std::array<Control*, kEditorAnswerCount> EditorForm::AnswerBoxes() {
    return {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
}

std::array<Control*, kEditorAnswerCount> EditorForm::AnswerOptions() {
    return {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6, &Option7, &Option8};
}

// The pointers lead into this object; a copy of the form needs a call of its own.
std::vector<Control*> EditorForm::AllControls() {
    std::vector<Control*> all;
    for (const Row& row : kLayout) {
        all.push_back(&(this->*row.member));
    }
    return all;
}

std::vector<Control*> EditorForm::EditingControls() {
    std::vector<Control*> editing;
    for (Control* control : AllControls()) {
        // Chosen by exclusion: a control newly added to the table counts as an editing control,
        // and starts hidden, unless it is named here.
        if (control != &Text10 && control != &Command2 && control != &Label5) {
            editing.push_back(control);
        }
    }
    return editing;
}

// Controls are recognised by address, so the argument must be a member of this very form; a copy
// of a control gets an empty name. Captions are read at the time of the call: with the designed
// ones Text3 is "Ответ Б", and a changed round button's caption changes the names of both the
// button and its box.
std::string EditorForm::AccessibleNameOf(const Control& control) const {
    if (&control == &Text10) {
        return Label5.Caption;
    }
    if (&control == &List1) {
        return Label1.Caption;
    }
    if (&control == &Text1) {
        return Label2.Caption;
    }
    if (&control == &Picture1) {
        return "Рисунок вопроса";
    }
    const std::array<const Control*, kEditorAnswerCount> boxes = {&Text2, &Text3, &Text4, &Text5,
                                                                  &Text6, &Text7, &Text8, &Text9};
    const std::array<const Control*, kEditorAnswerCount> options = {
        &Option1, &Option2, &Option3, &Option4, &Option5, &Option6, &Option7, &Option8};
    for (size_t k = 0; k < kEditorAnswerCount; ++k) {
        if (&control == boxes[k]) {
            return "Ответ " + options[k]->Caption;
        }
        if (&control == options[k]) {
            return "Правильный ответ " + options[k]->Caption;
        }
    }
    return "";
}
