/*
 * Builds the main window from two tables, one of controls and one of menu items, each row tying a
 * member of Form to its designed properties. DesignedForm copies the rows into a new Form, then
 * sets what the tables have no column for. Controls and Menu read the same tables, so the order of
 * rows is also the stacking order and the order of the menu bar. Command11, Command10 and Command9
 * share one place in front of Frame1, so that order decides which is seen while several are
 * visible. FormModel::Find serves any window through its AllControls.
 */
#include <string>

#include "form/Credits.h"
#include "form/Form.h"

namespace {

using K = ControlKind;

constexpr FontSpec kWindowFont{};
constexpr FontSpec kBig{13.5, true};
constexpr FontSpec kMediumBold{12, true};
constexpr FontSpec kMedium{12, false};
constexpr std::optional<VbColor> kDefault{};

// Designed looks for the fields container and visible by name at compile time. If either were
// renamed here, the code would still compile, but the column would be ignored and the controls
// would keep the defaults. The unnamed namespace keeps this type apart from the Row of the
// editor's table.
struct Row {
    Control Form::*member;
    std::string_view name;
    ControlKind kind;
    // Decides what place is measured from. Command1 at {360, 240} in Frame1, itself at {360,
    // 5520}, lies at about {720, 5760} in the window, where Command9 to Command11 begin.
    std::string_view container;
    TwipsRect place;
    const char* caption;  // caption, or the text of a text box
    FontSpec font;
    std::optional<VbColor> back;
    std::optional<VbColor> fore;
    bool visible;
    int tab;
};

// The designed window, in control order (first in front).
// clang-format off
const Row kLayout[] = {
    {&Form::Command18, "Command18", K::Button, "", {3600, 0, 375, 255}, "Ok", kWindowFont, kDefault, kDefault, false, 33},
    {&Form::Text6, "Text6", K::TextBox, "", {1560, 0, 1935, 285}, "", kMedium, kDefault, kDefault, false, 32},
    // Its designed black background never shows: buttons are drawn in the system's colours.
    {&Form::Command17, "Command17", K::Button, "", {6840, 5760, 2775, 495}, "Закрыть протокол", kMediumBold, kDefault, kDefault, false, 29},
    {&Form::Command16, "Command16", K::Button, "", {6840, 5760, 2775, 495}, "Протокол", kMediumBold, kDefault, kDefault, true, 28},
    {&Form::Command13, "Command13", K::Button, "", {11160, 0, 375, 255}, "Ok", kWindowFont, kDefault, kDefault, false, 27},
    {&Form::Text5, "Text5", K::TextBox, "", {9120, 0, 1935, 285}, "", kMedium, kDefault, kDefault, false, 26},
    {&Form::Command15, "Command15", K::Button, "", {7320, 0, 375, 255}, "Ok", kWindowFont, kDefault, kDefault, false, 24},
    {&Form::Text4, "Text4", K::TextBox, "", {5280, 0, 1935, 285}, "", kWindowFont, kDefault, kDefault, false, 23},
    {&Form::Command14, "Command14", K::Button, "", {3600, 0, 375, 255}, "Ok", kWindowFont, kDefault, kDefault, false, 21},
    {&Form::Text3, "Text3", K::TextBox, "", {1560, 0, 1935, 285}, "", kMedium, kDefault, kDefault, false, 20},
    {&Form::ProgressBar1, "ProgressBar1", K::ProgressBar, "", {1320, 7080, 8295, 375}, "", kWindowFont, kDefault, kDefault, true, 18},
    {&Form::Timer1, "Timer1", K::Timer, "", {}, "", kWindowFont, kDefault, kDefault, true, -1},
    {&Form::Text2, "Text2", K::TextBox, "", {1320, 6480, 735, 285}, "10", kWindowFont, kDefault, kDefault, true, 16},
    {&Form::Text1, "Text1", K::TextBox, "", {1320, 6720, 735, 285}, "", kWindowFont, kDefault, kDefault, false, 13},
    {&Form::Command11, "Command11", K::Button, "", {720, 5760, 5655, 495}, "Начать заново", kBig, kDefault, kDefault, true, 12},
    {&Form::Command10, "Command10", K::Button, "", {720, 5760, 5655, 495}, "Оценка", kBig, kDefault, kDefault, true, 11},
    // Its designed grey background never shows either.
    {&Form::Command9, "Command9", K::Button, "", {720, 5760, 5655, 495}, "Начать экзамен", kBig, kDefault, kDefault, true, 10},
    {&Form::Frame1, "Frame1", K::Frame, "", {360, 5520, 6255, 855}, "", kWindowFont, kGreen, kHighlightText, true, 1},
    {&Form::Command8, "Command8", K::Button, "Frame1", {5400, 240, 615, 495}, "З", kBig, kDefault, kDefault, true, 9},
    {&Form::Command7, "Command7", K::Button, "Frame1", {4680, 240, 615, 495}, "Ж", kBig, kDefault, kDefault, true, 8},
    {&Form::Command6, "Command6", K::Button, "Frame1", {3960, 240, 615, 495}, "Е", kBig, kDefault, kDefault, true, 7},
    {&Form::Command5, "Command5", K::Button, "Frame1", {3240, 240, 615, 495}, "Д", kBig, kDefault, kDefault, true, 6},
    {&Form::Command4, "Command4", K::Button, "Frame1", {2520, 240, 615, 495}, "Г", kBig, kDefault, kDefault, true, 5},
    {&Form::Command3, "Command3", K::Button, "Frame1", {1800, 240, 615, 495}, "В", kBig, kDefault, kDefault, true, 4},
    {&Form::Command2, "Command2", K::Button, "Frame1", {1080, 240, 615, 495}, "Б", kBig, kDefault, kDefault, true, 3},
    {&Form::Command1, "Command1", K::Button, "Frame1", {360, 240, 615, 495}, "А", kBig, kDefault, kDefault, true, 2},
    {&Form::Picture1, "Picture1", K::PictureBox, "", {360, 480, 9240, 5040}, "", kWindowFont, kInactiveCaptionText, kDefault, true, 0},
    {&Form::List1, "List1", K::ListBox, "Picture1", {120, 240, 8895, 4560}, "", kMediumBold, kDefault, kDefault, false, 30},
    {&Form::Label7, "Label7", K::Label, "", {240, 0, 1215, 255}, "Введите пароль", kWindowFont, kGreen, kDefault, false, 31},
    {&Form::Label6, "Label6", K::Label, "", {7800, 0, 1215, 255}, "Введите пароль", kWindowFont, kGreen, kDefault, false, 25},
    {&Form::Label5, "Label5", K::Label, "", {4080, 0, 1095, 255}, "Новый пароль", kWindowFont, kGreen, kDefault, false, 22},
    {&Form::Label3, "Label3", K::Label, "", {240, 0, 1215, 255}, "Старый пароль", kWindowFont, kGreen, kDefault, false, 19},
    {&Form::Shape2, "Shape2", K::Shape, "", {5400, 3960, 1215, 495}, "", kWindowFont, kDefault, kDefault, true, -1},
    {&Form::Shape1, "Shape1", K::Shape, "", {5400, 3960, 1215, 495}, "", kWindowFont, kDefault, kDefault, true, -1},
    {&Form::Label4, "Label4", K::Label, "", {360, 6480, 975, 255}, "Время(мин)", kWindowFont, kGreen, kHighlightText, true, 17},
    {&Form::Label2, "Label2", K::Label, "", {360, 7080, 855, 375}, "Пройдено", kWindowFont, kGreen, kHighlightText, true, 15},
    {&Form::Label1, "Label1", K::Label, "", {360, 6720, 855, 255}, "Вопрос №", kWindowFont, kGreen, kHighlightText, false, 14},
};
// clang-format on
static_assert(std::size(kLayout) == kControlCount);

// Has no columns for visibility or enabling: each item starts with both true, the defaults of
// MenuItem.
struct MenuRow {
    MenuItem Form::*member;
    std::string_view name;
    const char* caption;
};

const MenuRow kMenu[] = {
    {&Form::obuch, "obuch", "Обучающий режим"},
    {&Form::Password, "Password", "Создать пароль"},
    {&Form::New, "New", "Создать новый тест"},
    {&Form::calc, "calc", "Калькулятор"},
    {&Form::pai, "pai", "PAINT"},
    {&Form::avt, "avt", "Автор"},
    {&Form::wih, "wih", "Выход"},
};
// Checks only the number of rows. A member named twice would pass and leave another item without
// name and caption; the same holds for the check on kLayout.
static_assert(std::size(kMenu) == kMenuItemCount);

}  // namespace

Form DesignedForm() {
    Form form;
    form.Caption = std::string(kProgramTitle) + "(" + std::string(kAuthorCredit) + ")";
    form.BackColor = kGreen;
    // In twips: 11880 by 8190 is 792 by 546 pixels at 15 twips to the pixel.
    form.ClientPlace = {45, 735, 11880, 8190};
    for (const Row& row : kLayout) {
        // Overwrites the whole control, so the settings that follow have to come after this loop.
        form.*row.member = Designed(row);
    }
    for (Control* box : {&form.Text3, &form.Text4, &form.Text5, &form.Text6}) {
        box->PasswordChar = "*";
    }
    // The question number only shows which question is on screen.
    form.Text1.Locked = true;
    form.Text3.MaxLength = 20;
    form.Text4.MaxLength = 20;
    form.ProgressBar1.Min = 0;
    // The table leaves Min and Max at 0, so without this the bar would have no range.
    form.ProgressBar1.Max = 10;
    form.Timer1.Interval = 0;  // enabled, but does not tick until an interval is set

    // Filled in by hand because it has no row in kLayout, whose length is tied to kControlCount.
    // It stands to the right of Picture1, which ends at 360 + 9240 = 9600, and itself ends at 9720
    // + 2040 = 11760, inside the client width of 11880. Its TabIndex stays -1, so Tab passes it
    // by.
    form.TrainingHint.Name = "TrainingHint";
    form.TrainingHint.Kind = K::Label;
    form.TrainingHint.Place = {9720, 480, 2040, 1035};
    form.TrainingHint.Font = kMediumBold;
    form.TrainingHint.BackColor = kGreen;
    form.TrainingHint.ForeColor = kHighlightText;
    form.TrainingHint.Visible = false;

    for (const MenuRow& row : kMenu) {
        MenuItem& item = form.*row.member;
        // Name is only a view. It stays valid because the row holds a view of a string literal,
        // which lives as long as the program; Caption is a copy that can be changed.
        item.Name = row.name;
        item.Caption = row.caption;
    }
    return form;
}

namespace {

// The members that a table names, in the table's order, from a Form or a const Form.
template <typename Self, typename RowType, size_t N>
auto Members(Self& form, const RowType (&rows)[N]) {
    // The element type follows the constness of form: Control* from a Form, const Control* from a
    // const Form. One body thus serves both versions of Controls and of Menu. N is the table's
    // length, so a table that no longer fits the declared return type fails to compile.
    std::array<decltype(&(form.*rows[0].member)), N> out{};
    for (size_t i = 0; i < N; ++i) {
        out[i] = &(form.*rows[i].member);
    }
    return out;
}

}  // namespace

// The addresses are worked out from this object at each call and not stored, so a copied Form
// gives pointers to its own controls.
std::array<Control*, kControlCount> Form::Controls() {
    return Members(*this, kLayout);
}
std::array<const Control*, kControlCount> Form::Controls() const {
    return Members(*this, kLayout);
}
std::array<MenuItem*, kMenuItemCount> Form::Menu() {
    return Members(*this, kMenu);
}
std::array<const MenuItem*, kMenuItemCount> Form::Menu() const {
    return Members(*this, kMenu);
}

// Controls leaves out TrainingHint; it is added here, as the 38th element, so that Find reaches it
// too.
std::vector<Control*> Form::AllControls() {
    const auto designed = Controls();
    std::vector<Control*> all(designed.begin(), designed.end());
    all.push_back(&TrainingHint);
    return all;
}

std::vector<MenuItem*> Form::MenuBar() {
    const auto items = Menu();
    return {items.begin(), items.end()};
}

// Compares names exactly, case included, and returns the first match. The list is built anew for
// each call, but the pointer returned leads to a member of the form and outlives it. The main
// window and the editor both have a Command1, so the result depends on the form asked.
Control* FormModel::Find(std::string_view name) {
    for (Control* control : AllControls()) {
        if (control->Name == name) {
            return control;
        }
    }
    return nullptr;
}
