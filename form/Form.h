#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Host.h"
#include "host/TestShape.h"
#include "host/TextLines.h"

// The window as data. Every control of the window is a Control with its designed name; the
// handlers change its run-time properties and the host draws the Form after every event.

// Colours as &H00BBGGRR&; a value whose highest byte is 0x80 is the system colour whose
// index is the lowest byte.
using VbColor = uint32_t;
inline constexpr VbColor kGreen = 0x00008000;
inline constexpr VbColor kRed = 0x000000FF;
inline constexpr VbColor kHighlightText = 0x8000000E;        // COLOR_HIGHLIGHTTEXT
inline constexpr VbColor kInactiveCaptionText = 0x80000013;  // COLOR_INACTIVECAPTIONTEXT

enum class ControlKind {
    Button,
    TextBox,
    Label,
    ListBox,
    PictureBox,
    Frame,
    Shape,
    Timer,
    ProgressBar,
    // A round button of a group of which one is chosen; Value 1 when chosen, 0 when not. A
    // click raises its Click with Value already 1; the handler clears the others.
    OptionButton
};

// Place and size in twips (15 to the pixel at 96 DPI), measured from the top-left corner of
// the container: the client area, the outer corner of Frame1, or the inside of Picture1.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// points == 0 means the window's font: the host's default dialog font, 8 pt regular.
struct FontSpec {
    double points = 0;
    bool bold = false;
};

// The lines of a list box, in the order added. Every change counts up Revision, so that a host
// can tell with one comparison whether the lines it shows are still the model's.
class ListLines {
  public:
    using const_iterator = TextLines::const_iterator;
    using iterator = const_iterator;

    ListLines() = default;
    ListLines(const ListLines& other) = default;
    // An assignment is a change, whichever lines the other held.
    ListLines& operator=(const ListLines& other) { return *this = other.lines_; }
    ListLines& operator=(TextLines lines) {
        lines_ = std::move(lines);
        ++revision_;
        return *this;
    }

    // Added after the lines already held.
    void Append(TextLines lines) {
        if (lines_.empty()) {
            lines_ = std::move(lines);
        } else {
            lines_.append(lines);
        }
        ++revision_;
    }
    void clear() {
        lines_.clear();
        ++revision_;
    }

    const TextLines& Lines() const { return lines_; }
    operator std::vector<std::string>() const { return lines_.Copy(); }
    size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](size_t i) const { return lines_[i]; }
    std::string_view front() const { return lines_.front(); }
    std::string_view back() const { return lines_.back(); }
    const_iterator begin() const { return lines_.begin(); }
    const_iterator end() const { return lines_.end(); }
    uint64_t Revision() const { return revision_; }

    friend bool operator==(const ListLines& a, const std::vector<std::string>& b) {
        return a.lines_ == b;
    }

  private:
    TextLines lines_;
    uint64_t revision_ = 0;
};

struct Control {
    // Designed and fixed for the run.
    std::string_view Name;
    ControlKind Kind = ControlKind::Label;
    std::string_view Container;  // "" for the window, else "Frame1" or "Picture1"
    TwipsRect Place;
    FontSpec Font;
    std::optional<VbColor> BackColor;  // nothing: the host's default for the kind
    std::optional<VbColor> ForeColor;
    int TabIndex = -1;              // -1: takes no focus by Tab (shapes, timer)
    int MaxLength = 0;              // text boxes: 0 for no limit
    std::string_view PasswordChar;  // text boxes: "*" or nothing
    bool MultiLine = false;         // text boxes: lines separated by "\n", Enter starts one
    bool Locked = false;            // text boxes: shown, read and selected, never edited by keys

    // Changed at run time by the handlers (and Text by the user's edits).
    bool Visible = true;
    bool Enabled = true;
    std::string Caption;  // buttons, labels, the frame
    std::string Text;     // text boxes
    ListLines Items;      // the list box's lines
    int ListIndex = -1;   // the list box's chosen line, -1 for none; a click sets it first
    double Value = 0;     // the progress bar; an option button: 1 when chosen
    int Min = 0;
    int Max = 0;
    int Interval = 0;       // the timer, in milliseconds; ticks when Enabled and > 0
    PictureHandle Picture;  // the picture box
};

// The run-time properties of a control as a host last drew them. A host keeps one beside each
// control and draws the control again only when the model's differ: one comparison per control
// and event, the list's lines by their revision alone.
struct DrawnControl {
    explicit DrawnControl(const Control& control)
        : Visible(control.Visible),
          Enabled(control.Enabled),
          Caption(control.Caption),
          Text(control.Text),
          ItemsRevision(control.Items.Revision()),
          ListIndex(control.ListIndex),
          Value(control.Value),
          Min(control.Min),
          Max(control.Max),
          Picture(control.Picture),
          BackColor(control.BackColor),
          ForeColor(control.ForeColor) {}

    bool Visible;
    bool Enabled;
    std::string Caption;
    std::string Text;
    uint64_t ItemsRevision;
    int ListIndex;
    double Value;
    int Min;
    int Max;
    PictureHandle Picture;
    std::optional<VbColor> BackColor;
    std::optional<VbColor> ForeColor;
    friend bool operator==(const DrawnControl&, const DrawnControl&) = default;
};

// The control that a row of a designed layout table describes: its name, kind, place, caption
// (or a text box's text), font, colours and tab index, and where the row has them its
// container and its visibility. Each window's table (Layout.cpp, EditorLayout.cpp) is read
// through this one function.
template <typename Row>
Control Designed(const Row& row) {
    Control c;
    c.Name = row.name;
    c.Kind = row.kind;
    c.Place = row.place;
    c.Font = row.font;
    c.BackColor = row.back;
    c.ForeColor = row.fore;
    c.TabIndex = row.tab;
    if constexpr (requires { row.container; }) {
        c.Container = row.container;
    }
    if constexpr (requires { row.visible; }) {
        c.Visible = row.visible;
    }
    if (row.kind == ControlKind::TextBox) {
        c.Text = row.caption;
    } else {
        c.Caption = row.caption;
    }
    return c;
}

struct MenuItem {
    std::string_view Name;
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// What a host builds a window from and draws after every event. The main window is one; a
// second window (the test editor) is another, drawn by the same hosts with the same factories.
struct FormModel {
    virtual ~FormModel() = default;

    std::string Caption;
    VbColor BackColor = kGreen;
    TwipsRect ClientPlace;  // the client area, from the screen's top-left corner

    // The control that is to take the keyboard focus; the host moves the focus there at its
    // next rendering and clears this.
    std::string FocusRequest;

    // Every control, in control order (first in front); those outside the designed table last.
    virtual std::vector<Control*> AllControls() = 0;
    // The menu bar, left to right; none unless the window has one.
    virtual std::vector<MenuItem*> MenuBar() { return {}; }
    // The timer whose ticks the host raises as events; nullptr for none.
    virtual Control* TickingTimer() { return nullptr; }
    // What a screen reader calls the control; empty: the toolkit's own (see AccessibleName).
    virtual std::string AccessibleNameOf(const Control& /*control*/) const { return ""; }
    // What a screen reader reads of the control beyond its name; empty for nothing more.
    virtual std::string AccessibleDescriptionOf(const Control& /*control*/) const { return ""; }

    // nullptr when there is no such control.
    Control* Find(std::string_view name);

    void SetFocus(const Control& control) { FocusRequest = std::string(control.Name); }
};

inline constexpr size_t kControlCount = 37;
inline constexpr size_t kMenuItemCount = 7;

struct Form : FormModel {
    // In the window's control order, which is also the stacking order: first in front.
    // Labels and shapes lie behind every other control whatever their place here.
    Control Command18, Text6, Command17, Command16, Command13, Text5, Command15, Text4, Command14,
        Text3, ProgressBar1, Timer1, Text2, Text1, Command11, Command10, Command9, Frame1, Command8,
        Command7, Command6, Command5, Command4, Command3, Command2, Command1, Picture1, List1,
        Label7, Label6, Label5, Label3, Shape2, Shape1, Label4, Label2, Label1;

    // The training-mode element: not one of the designed controls, shown after a right
    // password in training mode.
    Control TrainingHint;

    // The answer buttons, Command1 to Command8, in the order of the caption sets.
    std::array<Control*, kAnswerCount> AnswerButtons() {
        return {&Command1, &Command2, &Command3, &Command4,
                &Command5, &Command6, &Command7, &Command8};
    }
    std::array<const Control*, kAnswerCount> AnswerButtons() const {
        return {&Command1, &Command2, &Command3, &Command4,
                &Command5, &Command6, &Command7, &Command8};
    }

    // The menu bar, left to right.
    MenuItem obuch, Password, New, calc, pai, avt, wih;

    // What assistive technology is told of the last answer («Верно», «Неверно»): the text,
    // empty while a question waits for its answer, and how many answers have been told, so that
    // a host tells each once, the same text twice in a row included. The screen shows nothing
    // of it.
    struct Announcement {
        std::string Text;
        uint64_t Count = 0;
    } AnswerResult;

    // The question on screen as its picture shows it, for a screen reader: the question's text
    // and its answers, each after its label ("А. 54"), one a line. Empty when the picture is
    // only a picture (a test drawn by the teacher, or no question on screen).
    std::string QuestionSaid;

    std::array<Control*, kControlCount> Controls();
    std::array<const Control*, kControlCount> Controls() const;
    std::array<MenuItem*, kMenuItemCount> Menu();
    std::array<const MenuItem*, kMenuItemCount> Menu() const;

    // The designed controls and the training hint last.
    std::vector<Control*> AllControls() override;
    std::vector<MenuItem*> MenuBar() override;
    Control* TickingTimer() override { return &Timer1; }
    std::string AccessibleNameOf(const Control& control) const override;
    std::string AccessibleDescriptionOf(const Control& control) const override;
};

// The window as designed, before its Load.
Form DesignedForm();

inline constexpr int kTwipsPerPixel = 15;
